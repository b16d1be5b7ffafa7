#pragma once

#include "platform/data/field.h"

namespace quvex {

class TRFCustomDataSet;

/// The dataset's pending changes as SQL text, for a person to read; it is never sent. Rows are identified by their old
/// values: all of them, or those of the ";"-separated key fields (the dataset's own when empty).
QString GenerateDeltaSQL(const TRFCustomDataSet &dataSet, const QString &keyFields, bool allColumns);

/// A value of a field of this type, written as SQL.
QString sqlLiteral(FieldType type, const QVariant &value);

/// The names of a ";"-separated list of key fields.
QStringList keyFieldNames(const QString &keyFields);

} // namespace quvex
