/*
 * Builds column declarations and changes columns at run time through the same calls. Each setter
 * hands its value to set(), which writes it into the ColumnSetup behind the column, calls
 * onChanged if one is attached, and returns the column so that calls chain. Setters with a wider
 * effect are chains of simpler ones, so onChanged can run several times for one call, and a later
 * call in a declaration overrides what an earlier one stored. Copies get a setup of their own
 * without the callback.
 */
#include "platform/ui/grid/grid_column.h"

#include "platform/ui/grid/column_setup.h"

namespace quvex {

CellLook CellLook::filled(const QColor &background)
{
    constexpr int lightestUnderWhite = 150;
    // The switch to black lies above 150 of 255: yellow() has a grey value of 231 and gets black
    // text, teal() has 93 and gets white.
    return {background, qGray(background.rgb()) > lightestUnderWhite ? Qt::black : Qt::white};
}

GridColumn col(const QString &field, const QString &caption)
{
    // Only a null caption falls back to the field's name. An empty one that is not null stays,
    // which gives a column without a heading.
    return {field, caption.isNull() ? field : caption};
}

GridColumn::GridColumn(const QString &field, const QString &caption) : m_spec(std::make_shared<ColumnSetup>())
{
    m_spec->name = m_spec->field = field;
    m_spec->caption = caption;
}

GridColumn::GridColumn(const GridColumn &other) : m_spec(std::make_shared<ColumnSetup>(*other.m_spec))
{
    // The callback belongs to whoever holds the original. Changes to the copy must not be reported
    // as changes to that column.
    m_spec->onChanged = {};
}

GridColumn &GridColumn::operator=(const GridColumn &other)
{
    // Set aside because the next line overwrites the whole setup, callback included. Putting it
    // back through set() also reports the assignment, once, after all the values are in place.
    auto onChanged = m_spec->onChanged;
    *m_spec = *other.m_spec;
    return set(&ColumnSetup::onChanged, std::move(onChanged));
}

GridColumn::~GridColumn() = default;

template <class Member, class Value>
GridColumn &GridColumn::set(Member member, Value &&value)
{
    (*m_spec).*member = std::forward<Value>(value);
    // A column still being declared has no callback, so its calls just store.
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
    return set(&ColumnSetup::name, name);
}

GridColumn &GridColumn::caption(const QString &caption)
{
    return set(&ColumnSetup::caption, caption);
}

GridColumn &GridColumn::width(int width)
{
    return set(&ColumnSetup::width, width);
}

GridColumn &GridColumn::leastWidth(int width)
{
    return set(&ColumnSetup::leastWidth, width);
}

GridColumn &GridColumn::visible(bool visible)
{
    // A callback means that the column is already in use, so this is the program's decision and
    // not a default. The mark is set first, so that onChanged already sees it.
    if (m_spec->onChanged)
        m_spec->shownByProgram = true;
    return set(&ColumnSetup::visible, visible);
}

GridColumn &GridColumn::internal()
{
    return set(&ColumnSetup::internal, true).hidden();
}

GridColumn &GridColumn::format(const QString &format)
{
    // The pattern is kept as text and also parsed once here, so that cells need not parse it
    // again.
    return set(&ColumnSetup::format, format).set(&ColumnSetup::numberFormat, NumberFormat(format));
}

GridColumn &GridColumn::blankZero()
{
    return set(&ColumnSetup::blankZero, true);
}

GridColumn &GridColumn::align(Qt::Alignment alignment)
{
    return set(&ColumnSetup::alignment, alignment);
}

GridColumn &GridColumn::check()
{
    return set(&ColumnSetup::check, true);
}

GridColumn &GridColumn::link()
{
    return set(&ColumnSetup::link, true);
}

GridColumn &GridColumn::text(std::function<QString(const DataRow &)> text)
{
    return set(&ColumnSetup::text, std::move(text));
}

GridColumn &GridColumn::style(const CellLook &style)
{
    // Replaces the styles set before, those of styleIf() included, so a plain style belongs ahead
    // of the conditions.
    return this->style([style](const DataRow &) { return style; });
}

GridColumn &GridColumn::style(RowStyle style)
{
    return set(&ColumnSetup::style, std::move(style));
}

GridColumn &GridColumn::styleIf(RowTest test, const CellLook &style)
{
    // Captures the style so far by value and asks it only when the new test fails. The last
    // condition added wins: after styleIf(a, red).styleIf(b, green), a row that passes both is
    // wholly green.
    return this->style([test, style, earlier = m_spec->style](const DataRow &row) {
        if (test(row))
            return style;
        return earlier ? earlier(row) : CellLook();
    });
}

GridColumn &GridColumn::sum(const QString &format)
{
    return set(&ColumnSetup::footer, ColumnSetup::Footer::Sum).set(&ColumnSetup::footerFormat, format);
}

GridColumn &GridColumn::sumIf(RowTest test, const QString &format)
{
    // The test stays in the setup, so a later sum() changes the format and still sums only these
    // rows.
    return set(&ColumnSetup::sumIf, std::move(test)).sum(format);
}

GridColumn &GridColumn::count(const QString &format)
{
    return set(&ColumnSetup::footer, ColumnSetup::Footer::Count).set(&ColumnSetup::footerFormat, format);
}

GridColumn &GridColumn::footerText(const QString &text)
{
    return set(&ColumnSetup::footer, ColumnSetup::Footer::Text).set(&ColumnSetup::footerFormat, text);
}

GridColumn &GridColumn::editable(bool editable)
{
    return set(&ColumnSetup::editable, editable);
}

GridColumn &GridColumn::editableIf(RowTest test)
{
    // Both parts are needed: canEdit() requires the editable flag and lets the test only narrow it
    // down.
    return set(&ColumnSetup::editableIf, std::move(test)).editable();
}

GridColumn &GridColumn::tick()
{
    return set(&ColumnSetup::tick, true).check().editable();
}

GridColumn &GridColumn::spin(int minimum, int maximum)
{
    return set(&ColumnSetup::button, ColumnSetup::Button::Spin).decimals(0).range(minimum, maximum).editable();
}

GridColumn &GridColumn::items(const QStringList &items)
{
    return itemsFrom([items](const DataRow &) { return items; });
}

GridColumn &GridColumn::itemsFrom(std::function<QStringList(const DataRow &)> items)
{
    return set(&ColumnSetup::items, std::move(items)).set(&ColumnSetup::button, ColumnSetup::Button::List).editable();
}

GridColumn &GridColumn::lookup(const LookupSource &source)
{
    return set(&ColumnSetup::lookup, source)
        .set(&ColumnSetup::button, ColumnSetup::Button::List)
        .listedOnly()
        .editable();
}

GridColumn &GridColumn::button(RowAction action)
{
    return set(&ColumnSetup::onButton, std::move(action))
        .set(&ColumnSetup::button, ColumnSetup::Button::Action)
        .editable();
}

GridColumn &GridColumn::listedOnly(bool only)
{
    return set(&ColumnSetup::listedOnly, only);
}

GridColumn &GridColumn::decimals(int decimals)
{
    return set(&ColumnSetup::decimals, decimals);
}

GridColumn &GridColumn::range(double minimum, double maximum)
{
    return set(&ColumnSetup::range, std::pair(minimum, maximum));
}

GridColumn &GridColumn::maxLength(int length)
{
    return set(&ColumnSetup::maxLength, length);
}

GridColumn &GridColumn::upperCase()
{
    return set(&ColumnSetup::upperCase, true);
}

GridColumn &GridColumn::accept(std::function<bool(const DataRow &, const QVariant &)> test)
{
    return set(&ColumnSetup::accept, std::move(test));
}

GridColumn &GridColumn::onEdited(RowAction action)
{
    return set(&ColumnSetup::onEdited, std::move(action));
}

GridColumn &GridColumn::onAllTicked(std::function<void(bool)> action)
{
    return set(&ColumnSetup::onAllTicked, std::move(action));
}

GridColumn &GridColumn::onHeaderClick(std::function<void()> action)
{
    return set(&ColumnSetup::onHeaderClick, std::move(action));
}

GridColumn &GridColumn::onDoubleClick(RowAction action)
{
    return set(&ColumnSetup::onDoubleClick, std::move(action));
}

} // namespace quvex
