/*
 * Numbers, moves and removes the lines of a contract and copies values down a column, working
 * directly on the table's rows. Finding the next number relies on the table being sorted by
 * LineNo, with the fee rows last. Changes that touch several rows run inside one batch update,
 * which lasts until the function returns.
 */
#include "sales/lines/contract_line.h"

#include "platform/core/errors.h"

namespace quvex::sales {

namespace {

/// Adds `step` to the numbers from `first` to `last`.
void shiftNumbers(MemoryTable &lines, int first, int last, int step)
{
    for (const DataRow &line : lines) {
        if (const int number = line.integer("LineNo"); number >= first && number <= last)
            line.set("LineNo", number + step);
    }
}

bool hasOwnValue(const DataRow &line, const QString &field, int placeholder)
{
    // With a placeholder of 1, the numbers 0 and 1 may be overwritten, while 2 and -3 stop a fill.
    // Types that are neither numeric nor text never do.
    const FieldType type = line.table()->field(field).type;
    if (isNumeric(type))
        return line.number(field) < 0 || line.number(field) > placeholder;
    return type == FieldType::Text && !line.text(field).isEmpty();
}

} // namespace

LineState stateOf(const DataRow &line)
{
    const auto state = LineState(line.integer("State"));
    return state == LineState::Free || state == LineState::InUse ? state : LineState::Locked;
}

bool isFeeRow(const DataRow &line)
{
    return line.integer("LineNo") >= FeeLineNo;
}

int nextLineNumber(const MemoryTable &lines)
{
    // From the end, past the fee rows and the row that is waiting for its number.
    for (int index = lines.rowCount() - 1; index >= 0; --index) {
        if (const int number = lines.row(index).integer("LineNo"); number > 0 && number < FeeLineNo)
            return number + 1;
    }
    return 1;
}

void requireRoomFor(const MemoryTable &lines, int count)
{
    // If the last line is 995, the next is 996 and three more fit: 996, 997 and 998.
    if (count > FeeLineNo - nextLineNumber(lines))
        throw Error(QString("一份合同最多%1行明细，请分单录入 ...").arg(FeeLineNo - 1));
}

void removeAndRenumber(MemoryTable &lines, const DataRow &line)
{
    const int number = line.integer("LineNo");
    const auto batch = lines.batchUpdate();
    lines.remove(line);
    // The range ends below FeeLineNo, so the fee rows keep their number.
    shiftNumbers(lines, number + 1, FeeLineNo - 1, -1);
}

void moveLine(MemoryTable &lines, const DataRow &line, const DataRow &target)
{
    const int from = line.integer("LineNo");
    const int to = target.integer("LineNo");
    const auto batch = lines.batchUpdate();
    if (to < from)
        shiftNumbers(lines, to, from - 1, +1);
    else
        shiftNumbers(lines, from + 1, to, -1);
    line.set("LineNo", to);
}

DataRow fillDown(const DataRow &from, const QString &field, int placeholder, const MemoryTable::RowPredicate &mayWrite,
                 const std::function<void(const DataRow &)> &written)
{
    MemoryTable &lines = *from.table();
    const QVariant value = from.value(field);
    const auto batch = lines.batchUpdate();
    for (int index = from.index() + 1; const DataRow line = lines.row(index); ++index) {
        // This test precedes mayWrite, so even a line that may not be written ends the fill if it
        // has a value. Fee rows never end it.
        if (isRealLine(line) && hasOwnValue(line, field, placeholder))
            return line;
        if (mayWrite(line)) {
            line.set(field, value);
            written(line);
        }
    }
    return {};
}

} // namespace quvex::sales
