#pragma once

#include "platform/data/data_column.h"

#include <QDateTime>

#include <memory>

namespace quvex {

class MemoryTable;

/// A handle on one row of a MemoryTable. It is cheap to copy, stays with its row through sorting, filtering and
/// the removal of others, and does not move the table's cursor. It ends when the row is removed or the table is closed,
/// emptied or loaded anew; from then on, like the handle of "no row", it is false and reads as NULL.
///
/// NULL reads as "", 0, false or an invalid date. A field that the open table lacks raises Error.
/// A table that a shared_ptr owns, such as the result of a query, lives as long as any handle on its rows.
class DataRow
{
public:
    DataRow() = default;

    explicit operator bool() const;
    bool operator==(const DataRow &) const = default;
    RowId rowId() const { return m_id; }
    /// The position among the table's visible rows; -1 when it is filtered out or removed.
    int index() const;
    MemoryTable *table() const { return m_table; }

    QVariant value(FieldKey field) const;
    bool isNull(FieldKey field) const;
    QString text(FieldKey field) const;
    int integer(FieldKey field) const;
    /// A 64-bit integer, as keys are: `row.id()`, `row.id("CustId")`.
    qint64 id(FieldKey field = "Id") const;
    double number(FieldKey field) const;
    bool flag(FieldKey field) const;
    QDate date(FieldKey field) const;
    QDateTime dateTime(FieldKey field) const;
    QByteArray bytes(FieldKey field) const;
    /// Every field with its value.
    NamedValues values() const;
    /// The named fields with their values, ready for a statement or another table.
    NamedValues values(const QStringList &fields) const;

    /// Writes at once. Unless the row is being edited, this is an edit and a post of its own.
    void set(FieldKey field, const QVariant &value) const;
    void set(const NamedValues &values) const;
    /// Takes the value of every field that `source` has too.
    void copyFrom(const DataRow &source) const;

private:
    friend class MemoryTable;
    DataRow(MemoryTable *table, RowId id, int generation) : m_table(table), m_id(id), m_generation(generation) {}
    const DataColumn *columnOf(FieldKey field) const;

    MemoryTable *m_table = nullptr;
    RowId m_id = -1;
    int m_generation = 0;
    std::shared_ptr<const MemoryTable> m_sharedTable;
};

} // namespace quvex
