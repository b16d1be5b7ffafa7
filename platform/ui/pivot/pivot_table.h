#pragma once

#include <QList>
#include <QSet>
#include <QStringList>

namespace quvex {

class MemoryTable;

enum class PivotArea { None, Filter, Columns, Rows, Data };

struct PivotField
{
    QString field;
    QString caption;
    PivotArea area = PivotArea::None;
    QSet<QString> excluded = {}; ///< Case-folded texts whose rows are left out, while the field is in an area.
};
/// Within an area, in the order of the list.
using PivotFields = QList<PivotField>;

/// A column of sums in a pivot table.
struct PivotColumn
{
    QString field;
    QString caption;
    bool grandTotal = false;
    bool wholeNumbers = false;
};

/// The fields of a pivot table that are not sums.
namespace pivot {
inline const QString id = QStringLiteral("Id");
inline const QString parentId = QStringLiteral("ParentId"); ///< 0 for the first row field.
inline const QString title = QStringLiteral("Title");
inline const QString isTotal = QStringLiteral("IsTotal"); ///< Further rows hang under it.
} // namespace pivot

/// Opens `result` with one row for each value of each row field, parents first, and returns its columns of sums.
/// A data field that holds no numbers is counted. Fields that `source` lacks are left out.
QList<PivotColumn> buildPivotTable(const MemoryTable &source, const PivotFields &fields, MemoryTable &result);

/// The different texts of a field, in its order.
QStringList pivotValues(const MemoryTable &source, const QString &field);

} // namespace quvex
