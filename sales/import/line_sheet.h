#pragma once

#include "platform/data/field.h"
#include "platform/workbook/sheet_import.h"

#include <QHash>

namespace quvex::sales {

/// How a size text such as "300*100*20" lists its three dimensions.
enum class SizeOrder {
    Auto, ///< The smaller of the outer two is the thickness.
    ThickFirst,
    LengthFirst
};

/// Thick, Width and Length of a valid size text. "Φ50*1000" is a round bar.
NamedValues splitSize(QString text, SizeOrder order);

/// A workbook of contract lines: its columns are known by their headings, and its faults are written into it.
class LineSheet
{
public:
    enum class Kind { Sales, HeatTreatment };

    /// What the rows may name, in any letter case.
    struct Lists
    {
        QStringList steelCodes;
        QStringList salesTypes = {};
    };

    /// Reads the file. Throws Error.
    LineSheet(const QString &path, Kind kind, Lists lists);

    /// Why the headings do not make a list of lines; empty when they do.
    QString faultOfHeadings() const;
    /// Whether the three dimensions share one column.
    bool hasSizeText() const;

    /// Notes each row's last fault for `writeBack`. True when there is none.
    bool checkRows();
    /// The fields of each row, once all have passed. What the file does not say is left out, and so is an empty price.
    std::vector<NamedValues> lines(SizeOrder order) const;
    /// See `SheetImport::writeBack`.
    [[nodiscard]] QString writeBack() const { return m_sheet.writeBack(); }

private:
    bool has(const QString &field) const { return m_columns.contains(field); }
    QString cell(int row, const QString &field) const { return m_sheet.text(row, m_columns.value(field)); }
    QString faultOfCell(const QString &field, const QString &text) const;
    NamedValues valuesOfCell(const QString &field, const QString &text, SizeOrder order) const;

    SheetImport m_sheet;
    Kind m_kind;
    Lists m_lists;
    QHash<QString, SheetImport::Column> m_columns;
};

} // namespace quvex::sales
