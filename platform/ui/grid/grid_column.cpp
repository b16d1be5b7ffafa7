#include "platform/ui/grid/grid_column.h"

#include "platform/ui/grid/column_spec.h"

namespace quvex {

CellLook CellLook::filled(const QColor &background)
{
    constexpr int lightestUnderWhite = 150;
    return {background, qGray(background.rgb()) > lightestUnderWhite ? Qt::black : Qt::white};
}

GridColumn col(const QString &field, const QString &caption)
{
    return {field, caption.isNull() ? field : caption};
}

GridColumn::GridColumn(const QString &field, const QString &caption) : m_spec(std::make_shared<ColumnSpec>())
{
    m_spec->name = m_spec->field = field;
    m_spec->caption = caption;
}

GridColumn::GridColumn(const GridColumn &other) : m_spec(std::make_shared<ColumnSpec>(*other.m_spec))
{
    m_spec->onChanged = {};
}

GridColumn &GridColumn::operator=(const GridColumn &other)
{
    auto onChanged = m_spec->onChanged;
    *m_spec = *other.m_spec;
    return set(&ColumnSpec::onChanged, std::move(onChanged));
}

GridColumn::~GridColumn() = default;

template <class Member, class Value>
GridColumn &GridColumn::set(Member member, Value &&value)
{
    (*m_spec).*member = std::forward<Value>(value);
    if (m_spec->onChanged)
        m_spec->onChanged();
    return *this;
}

QString GridColumn::name() const
{
    return m_spec->name;
}

QString GridColumn::field() const
{
    return m_spec->field;
}

QString GridColumn::caption() const
{
    return m_spec->caption;
}

bool GridColumn::isVisible() const
{
    return m_spec->visible;
}

GridColumn &GridColumn::named(const QString &name)
{
    return set(&ColumnSpec::name, name);
}

GridColumn &GridColumn::caption(const QString &caption)
{
    return set(&ColumnSpec::caption, caption);
}

GridColumn &GridColumn::width(int width)
{
    return set(&ColumnSpec::width, width);
}

GridColumn &GridColumn::leastWidth(int width)
{
    return set(&ColumnSpec::leastWidth, width);
}

GridColumn &GridColumn::visible(bool visible)
{
    if (m_spec->onChanged)
        m_spec->shownByProgram = true;
    return set(&ColumnSpec::visible, visible);
}

GridColumn &GridColumn::internal()
{
    return set(&ColumnSpec::internal, true).hidden();
}

GridColumn &GridColumn::format(const QString &format)
{
    return set(&ColumnSpec::format, format).set(&ColumnSpec::numberFormat, NumberFormat(format));
}

GridColumn &GridColumn::blankZero()
{
    return set(&ColumnSpec::blankZero, true);
}

GridColumn &GridColumn::align(Qt::Alignment alignment)
{
    return set(&ColumnSpec::alignment, alignment);
}

GridColumn &GridColumn::check()
{
    return set(&ColumnSpec::check, true);
}

GridColumn &GridColumn::link()
{
    return set(&ColumnSpec::link, true);
}

GridColumn &GridColumn::text(std::function<QString(const DataRow &)> text)
{
    return set(&ColumnSpec::text, std::move(text));
}

GridColumn &GridColumn::style(const CellLook &style)
{
    return this->style([style](const DataRow &) { return style; });
}

GridColumn &GridColumn::style(RowStyle style)
{
    return set(&ColumnSpec::style, std::move(style));
}

GridColumn &GridColumn::styleIf(RowTest test, const CellLook &style)
{
    return this->style([test, style, earlier = m_spec->style](const DataRow &row) {
        if (test(row))
            return style;
        return earlier ? earlier(row) : CellLook();
    });
}

GridColumn &GridColumn::sum(const QString &format)
{
    return set(&ColumnSpec::footer, ColumnSpec::Footer::Sum).set(&ColumnSpec::footerFormat, format);
}

GridColumn &GridColumn::sumIf(RowTest test, const QString &format)
{
    return set(&ColumnSpec::sumIf, std::move(test)).sum(format);
}

GridColumn &GridColumn::count(const QString &format)
{
    return set(&ColumnSpec::footer, ColumnSpec::Footer::Count).set(&ColumnSpec::footerFormat, format);
}

GridColumn &GridColumn::footerText(const QString &text)
{
    return set(&ColumnSpec::footer, ColumnSpec::Footer::Text).set(&ColumnSpec::footerFormat, text);
}

GridColumn &GridColumn::editable(bool editable)
{
    return set(&ColumnSpec::editable, editable);
}

GridColumn &GridColumn::editableIf(RowTest test)
{
    return set(&ColumnSpec::editableIf, std::move(test)).editable();
}

GridColumn &GridColumn::tick()
{
    return set(&ColumnSpec::tick, true).check().editable();
}

GridColumn &GridColumn::spin(int minimum, int maximum)
{
    return set(&ColumnSpec::button, ColumnSpec::Button::Spin).decimals(0).range(minimum, maximum).editable();
}

GridColumn &GridColumn::items(const QStringList &items)
{
    return itemsFrom([items](const DataRow &) { return items; });
}

GridColumn &GridColumn::itemsFrom(std::function<QStringList(const DataRow &)> items)
{
    return set(&ColumnSpec::items, std::move(items)).set(&ColumnSpec::button, ColumnSpec::Button::List).editable();
}

GridColumn &GridColumn::lookup(const LookupSource &source)
{
    return set(&ColumnSpec::lookup, source).set(&ColumnSpec::button, ColumnSpec::Button::List).listedOnly().editable();
}

GridColumn &GridColumn::button(RowAction action)
{
    return set(&ColumnSpec::onButton, std::move(action))
        .set(&ColumnSpec::button, ColumnSpec::Button::Action)
        .editable();
}

GridColumn &GridColumn::listedOnly(bool only)
{
    return set(&ColumnSpec::listedOnly, only);
}

GridColumn &GridColumn::decimals(int decimals)
{
    return set(&ColumnSpec::decimals, decimals);
}

GridColumn &GridColumn::range(double minimum, double maximum)
{
    return set(&ColumnSpec::range, std::pair(minimum, maximum));
}

GridColumn &GridColumn::maxLength(int length)
{
    return set(&ColumnSpec::maxLength, length);
}

GridColumn &GridColumn::upperCase()
{
    return set(&ColumnSpec::upperCase, true);
}

GridColumn &GridColumn::accept(std::function<bool(const DataRow &, const QVariant &)> test)
{
    return set(&ColumnSpec::accept, std::move(test));
}

GridColumn &GridColumn::onEdited(RowAction action)
{
    return set(&ColumnSpec::onEdited, std::move(action));
}

GridColumn &GridColumn::onAllTicked(std::function<void(bool)> action)
{
    return set(&ColumnSpec::onAllTicked, std::move(action));
}

GridColumn &GridColumn::onHeaderClick(std::function<void()> action)
{
    return set(&ColumnSpec::onHeaderClick, std::move(action));
}

GridColumn &GridColumn::onDoubleClick(RowAction action)
{
    return set(&ColumnSpec::onDoubleClick, std::move(action));
}

} // namespace quvex
