#include "platform/ui/grid/column_setup.h"

#include "platform/data/memory_table.h"

namespace quvex {

namespace {
int decimalsOf(QStringView number)
{
    const qsizetype point = number.lastIndexOf(u'.');
    return point < 0 ? 0 : int(std::ranges::count_if(number.sliced(point), [](QChar c) { return c.isDigit(); }));
}
} // namespace

void ColumnSetup::bind(const MemoryTable *table)
{
    fieldIndex = table && !selector ? table->fieldIndex(field) : -1;
    if (!isBound())
        return;
    type = table->field(fieldIndex).type;
    fieldSize = table->field(fieldIndex).size;
}

Qt::Alignment ColumnSetup::cellAlignment() const
{
    if (alignment)
        return alignment;
    return isNumeric(type) && !lookup.table ? Qt::AlignRight : Qt::AlignLeft;
}

QString ColumnSetup::cellText(const DataRow &row) const
{
    if (!row)
        return {};
    if (text)
        return askQuietly(text, row);
    if (!isBound())
        return {};
    if (isCheckBox())
        return row.flag(fieldIndex) ? QStringLiteral("是") : QStringLiteral("否");
    if (row.isNull(fieldIndex))
        return {};
    if (lookup.table)
        return lookup.textOf(row.value(fieldIndex));
    if (isNumeric(type) && blankZero && row.number(fieldIndex) == 0)
        return {};
    if (isNumeric(type) && !format.isEmpty())
        return numberFormat.text(row.number(fieldIndex));
    if (isTemporal(type) && !format.isEmpty())
        return row.dateTime(fieldIndex).toString(format);
    return type == FieldType::Blob ? QString() : row.text(fieldIndex);
}

QString ColumnSetup::totalText(double total) const
{
    if (footer == Footer::None || footer == Footer::Text)
        return footerFormat;
    return footerFormat.isEmpty() ? numberFormat.text(total) : NumberFormat(footerFormat).text(total);
}

bool ColumnSetup::fitDecimals(const QString &number)
{
    constexpr int mostAligned = 4;
    const int shown = std::min(decimalsOf(number), mostAligned);
    return shown > std::exchange(fittedDecimals, std::max(fittedDecimals, shown));
}

int ColumnSetup::decimalGap(const QString &number, const QFontMetrics &metrics) const
{
    if (fittedDecimals == 0 || number.isEmpty())
        return 0;
    const int shown = decimalsOf(number);
    const int point = shown == 0 ? metrics.horizontalAdvance(u'.') : 0;
    const int missing = fittedDecimals - shown;
    return missing > 0 ? point + missing * metrics.horizontalAdvance(u'0') : point;
}

ColumnPtr ColumnList::find(const QString &name) const
{
    const auto found = std::ranges::find_if(
        *this, [&](const ColumnPtr &column) { return column->name.compare(name, Qt::CaseInsensitive) == 0; });
    return found == end() ? nullptr : *found;
}

int ColumnList::indexOf(const ColumnPtr &column) const
{
    const auto found = std::ranges::find(*this, column);
    return found == end() ? -1 : int(found - begin());
}

} // namespace quvex
