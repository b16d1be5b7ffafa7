/*
 * Checks bill lines before a save and turns their empty cells into values that a NOT NULL column
 * takes. The checks of LineCheck end in requirePlainly(), which focuses the cell and refuses. The
 * number tests work on the typed text, not on a converted value. storedValues() and writeStored()
 * apply the same rule for empty cells on two ways to the database and must be changed together.
 */
#include "admin/bills/bill_lines.h"

#include "platform/data/memory_table.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/messages.h"

namespace quvex::admin {

void LineCheck::require(bool holds, const CheckText &text, const CheckText &column, const CheckText &caption) const
{
    // The text is built only on failure; for position 3 it starts with 第3行.
    if (!holds)
        requirePlainly(false, QString("第%1行").arg(m_position) + text.text(), column, caption);
}

void LineCheck::requirePlainly(bool holds, const CheckText &text, const CheckText &column,
                               const CheckText &caption) const
{
    if (holds)
        return;
    const QString field = column.text();
    // An omitted column gives an empty name, which the grid does not have, so the focus moves to
    // the line but keeps its present column.
    m_grid->focusCell(m_line, m_grid->hasColumn(field) ? field : m_grid->focusedColumn());
    refuseWithWarning(text.text(), m_grid, caption.text());
}

void LineCheck::requireSize(const QString &field, const CheckText &text) const
{
    require(isPlainNumber(m_line.text(field)), text, field);
}

void LineCheck::requireCount(const QString &field, const CheckText &text) const
{
    require(isCount(m_line.text(field)), text, field);
}

void LineCheck::requireNonZero(const QString &field, const CheckText &text) const
{
    // Only zero is refused; a negative number passes.
    require(m_line.number(field) != 0, text, field);
}

void LineCheck::zeroIfEmpty(const QStringList &fields) const
{
    for (const QString &field : fields)
        if (m_line.text(field).isEmpty())
            m_line.set(field, 0);
}

namespace {

/// Where the digits from `from` end. A full-width digit is none: the clerk must type it again.
qsizetype digitsEnd(QStringView text, qsizetype from)
{
    while (from < text.size() && text[from] >= u'0' && text[from] <= u'9')
        ++from;
    return from;
}

/// As a pattern's "$", the end allows one line break after it.
QStringView withoutFinalBreak(QStringView text)
{
    return text.endsWith(u'\n') ? text.chopped(1) : text;
}

} // namespace

bool isCount(const QString &text)
{
    // Empty text is refused, and so are a sign or a blank, since every character must be a digit.
    const QStringView digits = withoutFinalBreak(text);
    return !digits.isEmpty() && digitsEnd(digits, 0) == digits.size();
}

bool isPlainNumber(const QString &text)
{
    const QStringView number = withoutFinalBreak(text);
    const qsizetype whole = digitsEnd(number, 0);
    if (whole == 0)
        return false;
    if (whole == number.size())
        return true;
    // For "12.50" whole is 2 and decimals is 5 - 2 - 1 = 2, so it passes. "12." passes with 0
    // decimals, "12.345" fails with 3, and ".5" has already failed for want of a leading digit.
    // The sum of the lengths must reach the end, which refuses "12.5x".
    const qsizetype decimals = digitsEnd(number, whole + 1) - whole - 1;
    return number[whole] == u'.' && decimals <= 2 && whole + 1 + decimals == number.size();
}

QVariant emptyValue(FieldType type)
{
    return type == FieldType::Text ? QVariant(QString("")) : QVariant(0);
}

NamedValues storedValues(const DataRow &line, const QStringList &fields)
{
    NamedValues values = line.values(fields);
    // The indexes run parallel to the values: entry i of both belongs to fields[i].
    const std::vector<int> &indexes = line.table()->fieldIndexes(fields);
    for (size_t i = 0; i < values.size(); ++i) {
        const FieldType type = line.table()->fields()[indexes[i]].type;
        if (QVariant &value = values[i].second; !value.isValid() && !isTemporal(type))
            value = emptyValue(type);
    }
    return values;
}

void writeStored(DatasetWriter &cells, const DataColumn &column, RowId id)
{
    // An empty date goes through addCell as it is, because neither 0 nor "" could stand for a
    // missing date.
    if (!column.isNull(id) || isTemporal(column.type()))
        cells.addCell(column, id);
    else if (column.type() == FieldType::Text)
        cells.addUtf8("");
    else
        cells.addInteger(0);
}

} // namespace quvex::admin
