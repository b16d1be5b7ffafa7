#include "admin/bills/bill_lines.h"

#include "platform/data/memory_table.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/messages.h"

#include <QRegularExpression>

namespace quvex::admin {

void LineCheck::require(bool holds, const QString &text, const QString &column, const QString &caption) const
{
    if (!holds)
        requirePlainly(false, QString("第%1行").arg(m_position) + text, column, caption);
}

void LineCheck::requirePlainly(bool holds, const QString &text, const QString &column, const QString &caption) const
{
    if (holds)
        return;
    m_grid->focusCell(m_line, m_grid->hasColumn(column) ? column : m_grid->focusedColumn());
    refuseWithWarning(text, m_grid, caption);
}

void LineCheck::requireSize(const QString &field, const QString &text) const
{
    require(isPlainNumber(m_line.text(field)), text, field);
}

void LineCheck::requireCount(const QString &field, const QString &text) const
{
    static const QRegularExpression count(R"(^\d+$)");
    require(m_line.text(field).contains(count), text, field);
}

void LineCheck::requireNonZero(const QString &field, const QString &text) const
{
    require(m_line.number(field) != 0, text, field);
}

void LineCheck::zeroIfEmpty(const QStringList &fields) const
{
    for (const QString &field : fields)
        if (m_line.text(field).isEmpty())
            m_line.set(field, 0);
}

bool isPlainNumber(const QString &text)
{
    static const QRegularExpression number(R"(^\d+(\.\d{0,2})?$)");
    return text.contains(number);
}

NamedValues storedValues(const DataRow &line, const QStringList &fields)
{
    NamedValues values = line.values(fields);
    const std::vector<int> &indexes = line.table()->fieldIndexes(fields);
    for (size_t i = 0; i < values.size(); ++i) {
        const FieldType type = line.table()->fields()[indexes[i]].type;
        if (QVariant &value = values[i].second; !value.isValid() && !isTemporal(type))
            value = type == FieldType::Text ? QVariant(QString("")) : QVariant(0);
    }
    return values;
}

} // namespace quvex::admin
