/*
 * Turns pasted text into typed values row by row, stopping at the first cell that has no column,
 * may not be written or has the wrong form. A cell passes those tests in that order before its
 * value joins the row. A fault goes out in a fresh block, which drops the rows read so far.
 */
#include "sales/import/pasted_block.h"

#include <QRegularExpression>

namespace quvex::sales {

namespace {

const QStringList Ticked = {"1", "Y", "true"};
const QStringList Unticked = {"0", "N", "false"};

QStringList rowsOf(QString text)
{
    // The pair \r\n is tried first, or it would split twice and add an empty row.
    static const QRegularExpression lineBreak(R"(\r\n|\r|\n)");
    // This strips tabs too, so empty cells at the very end of the block are not read.
    while (!text.isEmpty() && text.back() <= u' ')
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(lineBreak);
}

/// What the cell should have been; empty when it fits the type.
QString expectedForm(const QString &cell, FieldType type)
{
    static const QRegularExpression count(R"(^\d{1,5}$)");
    // 12.5 passes; 12.505, .5 and an empty cell do not.
    static const QRegularExpression number(R"(^\d+(\.\d{1,2})?$)");
    if (type == FieldType::Integer && !cell.contains(count))
        return "应为整数。";
    if (type == FieldType::Float && !cell.contains(number))
        return "应为整数或小数。";
    if (type == FieldType::Boolean && !Ticked.contains(cell) && !Unticked.contains(cell))
        return "应为[1/0/Y/N/true/false]。";
    return {};
}

} // namespace

PastedBlock PastedBlock::read(const QString &text, const std::vector<Column> &columns, const CellTest &mayWrite)
{
    PastedBlock block;
    for (const QString &row : rowsOf(text)) {
        NamedValues values;
        for (const QString &cell : row.split(u'\t')) {
            const size_t position = values.size() + 1;
            if (position > columns.size())
                return {.fault = QString("第%1列数据超出表格，不可粘贴！").arg(position)};
            const Column &column = columns[position - 1];
            // A row is stored only when complete, so the count of stored rows is this row's index.
            if (!mayWrite(int(block.rows.size()), column.field, values))
                return {.fault = "【" + column.caption + "】数据不可粘贴！"};
            if (const QString expected = expectedForm(cell, column.type); !expected.isEmpty())
                return {.fault = QString("第%1列数据不合法，").arg(position) + expected};
            // expectedForm has let through only the listed texts, so a cell that is not ticked is
            // false.
            values.emplace_back(column.field,
                                column.type == FieldType::Boolean ? QVariant(Ticked.contains(cell)) : cell);
        }
        block.rows.push_back(std::move(values));
    }
    return block;
}

} // namespace quvex::sales
