#pragma once

#include "platform/data/memory_table.h"

#include <QSet>

/// The lines of a contract as the editors hold them: one table in the order of LineNo, with the contract's own fees
/// (freight and the like) as its last rows.
namespace quvex::sales {

/// The LineNo of every fee row. Real lines stay below it.
constexpr int FeeLineNo = 999;

/// What later documents leave of a line to change: the answers of Fn_Quotation_Used.
enum class LineState {
    Free = 0,
    InUse = 2, ///< The workshop knows its steel and sizes.
    Locked = 3 ///< Delivered or cancelled, or a fee row.
};

/// The values of a line's WtType.
namespace weighing {
inline const QString Theoretical = QStringLiteral("理论");
inline const QString Actual = QStringLiteral("实重");
inline const QString Gross = QStringLiteral("毛重");
inline const QStringList All = {Theoretical, Actual, Gross};
} // namespace weighing

/// The fields whose columns the line grid shows. A hidden one counts for nothing, in sums as in the saved line.
using ShownFields = QSet<QString>;

/// A state that is none of the three locks its line.
LineState stateOf(const DataRow &line);
bool isFeeRow(const DataRow &line);
inline bool isRealLine(const DataRow &line)
{
    return !isFeeRow(line);
}

// Numbering

/// One more than the highest number of a real line. Gaps are not filled: the workshop may know the numbers.
int nextLineNumber(const MemoryTable &lines);
/// Throws Error unless so many more lines can be numbered.
void requireRoomFor(const MemoryTable &lines, int count);
/// Removes a line, and the real lines after it move up by one.
void removeAndRenumber(MemoryTable &lines, const DataRow &line);
/// Gives `line` the number of `target`, and the lines between them make way.
void moveLine(MemoryTable &lines, const DataRow &line, const DataRow &target);

/// Copies a field of `from` into the lines below it that pass `mayWrite`, calling `written` for each, until it meets a
/// line that has a value of its own. Returns that line; no row when the fill reached the end.
/// A number up to `placeholder` is no value yet. Check boxes never stop the fill.
DataRow fillDown(const DataRow &from, const QString &field, int placeholder, const MemoryTable::RowPredicate &mayWrite,
                 const std::function<void(const DataRow &)> &written);

} // namespace quvex::sales
