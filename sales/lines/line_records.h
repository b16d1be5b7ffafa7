#pragma once

#include "platform/data/dataset_stream.h"
#include "sales/lines/contract_line.h"

/// Which of a line's values each kind of contract stores.
namespace quvex::sales {

/// The columns of OP_Quotation_Line apart from HeadId and SteelId, and what a line stores in them.
class LineRecord
{
public:
    /// The values of columns that the line does not hold as they are stored.
    using Derive = QVariantList (*)(const DataRow &line, const ShownFields &shown);

    /// `ifShown` are stored empty while their columns are hidden; `derive` gives the values of `derived`.
    LineRecord(const QStringList &always, const QStringList &ifShown, const QStringList &openInUse,
               const QStringList &derived = {}, Derive derive = nullptr);

    /// Those that may still change once the line is in use.
    const QStringList openInUse;

    /// In the order in which whole() and Writer give them.
    QStringList columns() const { return m_stored + m_derived; }
    NamedValues whole(const DataRow &line, const ShownFields &shown) const;
    NamedValues inUse(const DataRow &line, const ShownFields &shown) const;

    /// Writes what whole() gives for lines of one table, as a cell for each of columns().
    class Writer
    {
    public:
        Writer(const LineRecord &record, const MemoryTable &lines, const ShownFields &shown);
        void write(DatasetWriter &cells, const DataRow &line) const;

    private:
        const LineRecord &m_record;
        const ShownFields &m_shown;
        /// Of each stored column: the line's field, or none where it is stored empty.
        std::vector<const DataColumn *> m_fields;
        std::vector<QVariant> m_empty;
    };

private:
    bool isStoredEmpty(qsizetype column, const ShownFields &shown) const
    {
        return column >= m_stored.size() - m_ifShown && !shown.contains(m_stored[column]);
    }

    /// Those always stored, then those stored only while their columns are shown: one list for every line, so that
    /// its names are looked up once.
    const QStringList m_stored;
    const qsizetype m_ifShown;
    const QStringList m_derived;
    const Derive m_derive;
};

/// The columns that a line of a heat-treatment contract stores as its fields imply, and their values.
extern const QStringList HeatDerived;
QVariantList heatDerived(const DataRow &line, const ShownFields &shown);

/// The HotProd of a heat-treated piece that is squared as well.
inline const QString Squaring = QStringLiteral("打直角");

} // namespace quvex::sales
