#pragma once

#include "platform/data/memory_table.h"
#include "platform/ui/grid/grid_column.h"

#include <QHash>

namespace quvex::basedata {

/// A steel grade as the bill editors need it.
struct TSteels
{
    qint64 SteelId = 0;
    QString SteelNo; ///< The short code that clerks type.
    QString SteelCode;
    double Density = 0; ///< In g/cm³.
    qint64 SteelTypeId = 0;
    QString SteelType = {};
};

enum class SteelOrder { ByCode, MostUsedFirst };

/// The grades that are on sale. Their use is counted in contract lines.
std::vector<TSteels> activeSteels(SteelOrder order = SteelOrder::ByCode);

/// The steels that an editor offers, and the two line columns that pick from them. It must outlive those columns.
///
///     SteelCatalogue m_steels{activeSteels()};
///     ...
///     m_steels.codeColumn().onEdited([this](const DataRow &line) { m_steels.completeFromCode(line); weigh(line); })
class SteelCatalogue
{
public:
    explicit SteelCatalogue(std::vector<TSteels> steels);

    const std::vector<TSteels> &steels() const { return m_steels; }
    QStringList codes() const;
    /// Letter case does not count. Null when the code is not listed.
    const TSteels *find(const QString &code) const;
    const TSteels *findByShortCode(const QString &shortCode) const;
    /// 0 when the code is not listed.
    qint64 idOf(const QString &code) const;

    /// Over the field SteelCode: nothing but the listed codes, narrowed down while typing.
    GridColumn codeColumn(const QString &caption = "钢种编码") const;
    /// Over the field SteelNo: a list of short codes and codes, which matches any part of either.
    GridColumn shortCodeColumn(const QString &caption = "钢种简码") const;

    /// Gives a line the listed spelling of its SteelCode and, if it has the field, the SteelNo that goes with it.
    /// False, and no change, when the code is not listed.
    bool completeFromCode(const DataRow &line) const;
    /// The same starting from the line's SteelNo.
    bool completeFromShortCode(const DataRow &line) const;

private:
    const TSteels *findIn(const QHash<QString, size_t> &index, const QString &text) const;

    std::vector<TSteels> m_steels;
    QHash<QString, size_t> m_byCode;
    QHash<QString, size_t> m_byShortCode;
    MemoryTable m_pickList;
};

} // namespace quvex::basedata
