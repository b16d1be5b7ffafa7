/*
 * Turns a contract line into the values its record stores, either as named values or as cells of a
 * dataset stream. A LineRecord keeps the plain columns in one list, with the conditional ones at
 * its end, and the derived columns follow. whole() and Writer::write() must both keep to the order
 * of columns(). inUse() filters the result of whole(), while Writer settles the column lookups
 * once and reuses them for each row.
 */
#include "sales/lines/line_records.h"

#include "admin/bills/bill_lines.h"
#include "platform/data/memory_table.h"
#include "sales/lines/charges.h"
#include "sales/lines/sales_types.h"
#include "shell/helpers/sql_text.h"

namespace quvex::sales {

// These names pair by position with the values that heatDerived() returns, so an entry added,
// removed or moved here needs the same change there.
const QStringList HeatDerived = {"SalesType", "WtType", "HotProd", "MUnit", "PUnit", "HUnit"};

// With IsHandWt ticked, IsProd unticked and both unit columns hidden, the line stores theoretical
// weighing, an empty HotProd, pieces for PUnit and kilograms for HUnit.
QVariantList heatDerived(const DataRow &line, const ShownFields &shown)
{
    // A weight that was not taken by hand is left to the workshop's scales.
    return {HeatTreatmentType,
            line.flag("IsHandWt") ? weighing::Theoretical : weighing::Actual,
            line.flag("IsProd") ? Squaring : QString(""),
            unit::Kilogram,
            shown.contains("PUnit") ? line.text("PUnit") : unit::Piece,
            shown.contains("HUnit") ? line.text("HUnit") : unit::Kilogram};
}

// Only the number of conditional columns is kept, since they form the tail of m_stored: with 5 in
// `always` and 3 in `ifShown`, columns 5 to 7 are stored empty while hidden.
LineRecord::LineRecord(const QStringList &always, const QStringList &ifShown, const QStringList &openInUse,
                       const QStringList &derived, Derive derive)
    : openInUse(openInUse), m_stored(always + ifShown), m_ifShown(ifShown.size()), m_derived(derived), m_derive(derive)
{
}

NamedValues LineRecord::whole(const DataRow &line, const ShownFields &shown) const
{
    NamedValues values = admin::storedValues(line, m_stored);
    const std::vector<int> &indexes = line.table()->fieldIndexes(m_stored);
    // Positions in `values`, `indexes` and m_stored must match, so this has to run before derived
    // values are added.
    for (qsizetype column = 0; column < m_stored.size(); ++column) {
        if (isStoredEmpty(column, shown))
            values[size_t(column)].second = admin::emptyValue(line.table()->fields()[indexes[size_t(column)]].type);
    }
    if (m_derive) {
        const QVariantList derived = m_derive(line, shown);
        for (qsizetype column = 0; column < m_derived.size(); ++column)
            values.emplace_back(m_derived[column], derived[column]);
    }
    return values;
}

// Derived columns pass through the same filter and are left out unless openInUse names them.
NamedValues LineRecord::inUse(const DataRow &line, const ShownFields &shown) const
{
    NamedValues values = whole(line, shown);
    std::erase_if(values, [this](const NamedValue &value) { return !openInUse.contains(value.first); });
    return values;
}

// The writer keeps references to the record and the shown fields and pointers to the table's
// columns, so all of them must outlive it.
LineRecord::Writer::Writer(const LineRecord &record, const MemoryTable &lines, const ShownFields &shown)
    : m_record(record), m_shown(shown)
{
    const std::vector<int> &indexes = lines.fieldIndexes(record.m_stored);
    for (qsizetype column = 0; column < record.m_stored.size(); ++column) {
        const DataColumn &field = lines.column(indexes[size_t(column)]);
        const bool isEmpty = record.isStoredEmpty(column, shown);
        m_fields.push_back(isEmpty ? nullptr : &field);
        m_empty.push_back(isEmpty ? admin::emptyValue(field.type()) : QVariant());
    }
}

// `line` must belong to the table given to the constructor, because only its row number is used to
// read the stored columns.
void LineRecord::Writer::write(DatasetWriter &cells, const DataRow &line) const
{
    for (size_t column = 0; column < m_fields.size(); ++column) {
        if (m_fields[column])
            admin::writeStored(cells, *m_fields[column], line.rowId());
        else
            cells.add(m_empty[column]);
    }
    if (m_record.m_derive) {
        for (const QVariant &value : m_record.m_derive(line, m_shown))
            cells.add(value);
    }
}

} // namespace quvex::sales
