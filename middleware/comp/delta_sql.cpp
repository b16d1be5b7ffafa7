/*
 * Writes the pending changes of a dataset as readable SQL. GenerateDeltaSQL takes the delta, turns
 * each changed row into one INSERT, UPDATE or DELETE, and passes every value through sqlLiteral,
 * which also decides whether a field counts as changed. New values go into the assignments and old
 * ones into the WHERE, so a row is named by what it held before the edit.
 */
#include "middleware/comp/delta_sql.h"

#include "middleware/comp/rf_custom_dataset.h"
#include "platform/data/dataset_stream.h"
#include "platform/data/value.h"

namespace quvex {
namespace {

QString quoted(QString text)
{
    // Doubling the quotes keeps the text in one literal: O'Neil becomes 'O''Neil'.
    return "'" + text.replace("'", "''") + "'";
}

/// The row number that paging adds is no column of the table.
bool isRowNumber(const Field &field)
{
    return field.name == "rn";
}

QString condition(const Fields &fields, const QVariantList &oldValues, const QStringList &keys)
{
    QStringList terms;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const Field &field = fields[i];
        // Floats may differ from the stored value in their last digits and blobs are too bulky to
        // compare, so neither helps to name a row.
        const bool isComparable = field.type != FieldType::Float && field.type != FieldType::Blob;
        const bool isWanted = keys.isEmpty() || keys.contains(field.name, Qt::CaseInsensitive);
        // Nulls are left out because a comparison with NULL by = is not true for any row. An empty
        // key list means that every column is wanted.
        if (isComparable && isWanted && oldValues[i].isValid() && !isRowNumber(field))
            terms << field.name + "=" + sqlLiteral(field.type, oldValues[i]);
    }
    return " WHERE " + terms.join(" AND ");
}

QString insertStatement(const QString &table, const Fields &fields, const RowChange &change)
{
    QStringList columns;
    QStringList values;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (!isRowNumber(fields[i])) {
            columns << fields[i].name;
            values << sqlLiteral(fields[i].type, change.newValues[i]);
        }
    }
    // One arg() call with all three texts replaces the markers in a single pass, so a %1 inside a
    // value is left alone.
    return QString("INSERT INTO %1(%2) VALUES(%3)").arg(table, columns.join(','), values.join(','));
}

QString assignments(const Fields &fields, const RowChange &change)
{
    QStringList terms;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString literal = sqlLiteral(fields[i].type, change.newValues[i]);
        // Compares the written forms, so a difference that the text can't show is no change:
        // trailing blanks in a string, or milliseconds in a time.
        if (literal != sqlLiteral(fields[i].type, change.oldValues[i]))
            terms << fields[i].name + "=" + literal;
    }
    return terms.join(',');
}

} // namespace

QString sqlLiteral(FieldType type, const QVariant &value)
{
    if (!value.isValid())
        return "NULL";
    switch (type) {
    case FieldType::Boolean:
        return value.toBool() ? "1" : "0";
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
        return asText(value);
    case FieldType::DateTime:
        return quoted(value.toDateTime().toString("yyyy-MM-dd HH:mm:ss"));
    case FieldType::Date:
        return quoted(value.toDateTime().toString("yyyy-MM-dd"));
    case FieldType::Time:
        return quoted(value.toDateTime().toString("HH:mm:ss"));
    case FieldType::Blob:
        // Only the digits are put in upper case, before the prefix is added: the bytes 10 and 255
        // give 0x0AFF.
        return value.toByteArray().isEmpty() ? QString() : "0x" + QString(value.toByteArray().toHex().toUpper());
    default:
        return quoted(asText(value).trimmed());
    }
}

QStringList keyFieldNames(const QString &keyFields)
{
    QStringList names;
    for (const QString &name : keyFields.split(';')) {
        // Blank parts are dropped, so "Id; Code;" gives Id and Code.
        if (!name.trimmed().isEmpty())
            names << name.trimmed();
    }
    return names;
}

QString GenerateDeltaSQL(const TRFCustomDataSet &dataSet, const QString &keyFields, bool allColumns)
{
    const QString table = dataSet.UpdateOptions.UpdateTableName;
    // allColumns outranks any key list. If the argument and the dataset's own key fields are both
    // empty, the list is empty too and all columns are used.
    const QStringList keys =
        allColumns ? QStringList() : keyFieldNames(keyFields.isEmpty() ? dataSet.UpdateOptions.KeyFields : keyFields);
    const auto [fields, changes] = deltaOf(dataSet);

    QString text;
    for (const RowChange &change : changes) {
        // A modified row whose literals are all unchanged adds nothing to the text.
        if (change.kind == RowChange::Inserted)
            text += insertStatement(table, fields, change) + ";";
        else if (change.kind == RowChange::Deleted)
            text += "DELETE FROM " + table + condition(fields, change.oldValues, keys) + ";";
        else if (const QString changed = assignments(fields, change); !changed.isEmpty())
            text += "UPDATE " + table + " SET " + changed + condition(fields, change.oldValues, keys) + ";";
    }
    return text;
}

} // namespace quvex
