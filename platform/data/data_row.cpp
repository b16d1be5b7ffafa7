/*
 * Gives access to one row of a MemoryTable through a light handle of table, generation and row id.
 * Each access first checks that the row is still there. Reading a row that is gone yields empty
 * values, while writing to it throws. Reads go to the table's columns and are converted on the way
 * out; writes are gathered by field index and handed to the table's write(), apart from the direct
 * cell copy in copyFrom().
 */
#include "platform/data/data_row.h"

#include "platform/core/errors.h"
#include "platform/data/memory_table_p.h"
#include "platform/data/value.h"

namespace quvex {
namespace {

MemoryTable &tableToWrite(const DataRow &row)
{
    if (!row)
        throw Error("没有可修改的记录");
    return *row.table();
}

} // namespace

DataRow::operator bool() const
{
    // The order matters: the generation must match before the id means anything in this table, and
    // the id must be in range before its flag is read.
    return m_table && m_table->d->generation == m_generation && size_t(m_id) < m_table->d->alive.size()
           && m_table->d->alive[size_t(m_id)];
}

int DataRow::index() const
{
    return *this ? m_table->indexOf(m_id) : -1;
}

const DataColumn *DataRow::columnOf(FieldKey field) const
{
    return *this ? &m_table->column(field) : nullptr;
}

QVariant DataRow::value(FieldKey field) const
{
    const DataColumn *column = columnOf(field);
    return column ? column->value(m_id) : QVariant();
}

bool DataRow::isNull(FieldKey field) const
{
    const DataColumn *column = columnOf(field);
    // A row that is gone counts as NULL in every field.
    return !column || column->isNull(m_id);
}

QString DataRow::text(FieldKey field) const
{
    const DataColumn *column = columnOf(field);
    return column ? column->text(m_id) : QString();
}

int DataRow::integer(FieldKey field) const
{
    return int(id(field));
}

qint64 DataRow::id(FieldKey field) const
{
    return asInteger(value(field));
}

double DataRow::number(FieldKey field) const
{
    return asNumber(value(field));
}

bool DataRow::flag(FieldKey field) const
{
    return asFlag(value(field));
}

QDate DataRow::date(FieldKey field) const
{
    return dateTime(field).date();
}

QDateTime DataRow::dateTime(FieldKey field) const
{
    return asDateTime(value(field));
}

QByteArray DataRow::bytes(FieldKey field) const
{
    return value(field).toByteArray();
}

NamedValues DataRow::values() const
{
    NamedValues result;
    // The row is tested before the table is touched, so a row that is gone gives an empty list.
    for (int i = 0; *this && i < m_table->fieldCount(); ++i)
        result.emplace_back(m_table->field(i).name, value(i));
    return result;
}

NamedValues DataRow::values(const QStringList &fields) const
{
    NamedValues result;
    result.reserve(size_t(fields.size()));
    // Here the caller named the fields, so each still gets its entry, with an invalid value.
    if (!*this) {
        for (const QString &field : fields)
            result.emplace_back(field, value(field));
        return result;
    }
    // The names are looked up once, together, and the cells are then read by index.
    const std::vector<int> &indexes = m_table->fieldIndexes(fields);
    for (qsizetype i = 0; i < fields.size(); ++i)
        result.emplace_back(fields[i], value(indexes[size_t(i)]));
    return result;
}

void DataRow::set(FieldKey field, const QVariant &value) const
{
    MemoryTable &table = tableToWrite(*this);
    table.d->write(*this, {{table.requireField(field), value}});
}

void DataRow::set(const NamedValues &values) const
{
    MemoryTable &table = tableToWrite(*this);
    MemoryTable::Private::FieldValues byIndex;
    // Collected first, so that all the changes reach the table in a single write().
    for (const auto &[field, value] : values)
        byIndex.emplace_back(table.requireField(field), value);
    table.d->write(*this, byIndex);
}

void DataRow::copyFrom(const DataRow &source) const
{
    MemoryTable &table = tableToWrite(*this);
    MemoryTable::Private::FieldValues shared;
    if (source) {
        // Indexed by the source's fields; a negative target means the field has no counterpart
        // here and is skipped.
        const std::vector<int> &targets = table.d->copyPlan(source.table()->fields()).targets;
        // A row that is being appended without events takes the cells as they are, without converting each.
        const bool mayCopyCells = table.d->isFreshSilentInsert(m_id);
        for (int field = 0; field < int(targets.size()); ++field) {
            const int target = targets[size_t(field)];
            if (target < 0)
                continue;
            DataColumn &into = table.d->columns[size_t(target)];
            const DataColumn &from = source.table()->column(field);
            // Decided for each cell, so one row may have some fields copied directly and the rest
            // sent through write().
            if (mayCopyCells && into.copiesUnchanged(from, source.m_id))
                into.copy(m_id, from, source.m_id);
            else
                shared.emplace_back(target, source.value(field));
        }
        // The direct copies bypassed write(), so the table is told of them here.
        if (mayCopyCells)
            table.d->announceValues(m_id);
    }
    table.d->write(*this, shared);
}

} // namespace quvex
