#pragma once

#include "platform/core/number_format.h"
#include "platform/data/data_row.h"

#include <QColor>
#include <QStringList>

#include <functional>
#include <memory>

namespace quvex {

/// How a cell or a row stands out. What is left unset follows the skin.
struct CellLook
{
    QColor background = {};
    QColor text = {};
    bool bold = false;

    /// A filled cell whose text is white or black, whichever reads better.
    static CellLook filled(const QColor &background);
    static CellLook inked(const QColor &text) { return {.text = text}; }

    static CellLook teal() { return filled(QColor(0x12, 0x85, 0x85)); }
    static CellLook red() { return filled(QColor(0xd1, 0x3b, 0x3b)); }
    static CellLook green() { return filled(QColor(0x2e, 0x8b, 0x4f)); }
    static CellLook yellow() { return filled(QColor(0xff, 0xec, 0xa8)); }
    static CellLook grey() { return filled(QColor(0xd0, 0xd3, 0xd8)); }
    static CellLook redText() { return inked(QColor(0xd1, 0x2f, 0x2f)); }
    static CellLook blueText() { return inked(QColor(0x1f, 0x6f, 0xd6)); }
};

using RowTest = std::function<bool(const DataRow &)>;
using RowAction = std::function<void(const DataRow &)>;
using RowStyle = std::function<CellLook(const DataRow &)>;

struct ColumnSetup;
struct LookupSource;

/// One column of a DataGrid, declared in a line:
///
///     col("Weight", "重量").format("0.###").sum().editable().onEdited([this](const DataRow &line) { reprice(line); })
///
/// Alignment, check boxes, the editor and its length follow the field's type; the width follows the content. A column
/// whose field the table lacks shows empty. The same calls change a column at run time:
/// `grid->column("Attribute1").caption(text).visible(!text.isEmpty())`.
class GridColumn
{
public:
    GridColumn(const QString &field, const QString &caption);
    GridColumn(const GridColumn &other);
    GridColumn &operator=(const GridColumn &other);
    ~GridColumn();

    /// What the grid and its stored layouts call the column: its field, unless `named()`.
    QString name() const;
    QString field() const;
    QString caption() const;
    bool isVisible() const;

    // Look

    /// For a second column over the same field.
    GridColumn &named(const QString &name);
    GridColumn &caption(const QString &caption);
    /// In pixels. Seldom needed: without it the column fits its caption and content.
    GridColumn &width(int width);
    /// Fits its content, but is never narrower than this.
    GridColumn &leastWidth(int width);
    /// Once this is called on a column of a grid, stored layouts leave its visibility alone.
    GridColumn &visible(bool visible);
    /// Hidden until the user picks it in the column chooser.
    GridColumn &hidden() { return visible(false); }
    /// Hidden, and not offered by the column chooser: only the program shows it, as for prices that need a right.
    GridColumn &internal();
    /// Of numbers "0.##", ",0.00;-,0.00" and their like; of dates "yyyy-MM-dd HH:mm" and its like.
    GridColumn &format(const QString &format);
    /// The day alone, of a field that also holds the time.
    GridColumn &date() { return format(QStringLiteral("yyyy-MM-dd")); }
    /// Money as it looks everywhere: thousands grouped, two decimals (see `looks`).
    GridColumn &money() { return format(looks::amount); }
    /// A unit price as it looks everywhere.
    GridColumn &price() { return format(looks::price); }
    GridColumn &blankZero();
    GridColumn &align(Qt::Alignment alignment);
    GridColumn &centered() { return align(Qt::AlignHCenter); }
    /// A check box over a field that holds 0 and 1. A Boolean field needs no telling.
    GridColumn &check();
    /// Drawn as a link; see onDoubleClick().
    GridColumn &link();
    /// Replaces the shown text. Sorting and sums still go by the field.
    GridColumn &text(std::function<QString(const DataRow &)> text);
    GridColumn &style(const CellLook &style);
    GridColumn &style(RowStyle style);
    GridColumn &styleIf(RowTest test, const CellLook &style);

    // Footer

    /// Without a format, the column's own.
    GridColumn &sum(const QString &format = {});
    /// Sums only the rows that pass `test`.
    GridColumn &sumIf(RowTest test, const QString &format = {});
    /// The number of rows: `count("共0行数据")`.
    GridColumn &count(const QString &format = QStringLiteral("0"));
    GridColumn &footerText(const QString &text);

    // Editing. A column is read-only until one of the following calls makes it editable.

    GridColumn &editable(bool editable = true);
    GridColumn &editableIf(RowTest test);
    /// A check box that the user ticks, with a box in the header for all rows.
    GridColumn &tick();
    /// Whole numbers, with step buttons.
    GridColumn &spin(int minimum = 0, int maximum = 999999);
    /// A drop-down list that also takes any other text.
    GridColumn &items(const QStringList &items);
    /// The same with a list that depends on the row.
    GridColumn &itemsFrom(std::function<QStringList(const DataRow &)> items);
    /// A drop-down list that takes nothing but its items.
    GridColumn &choices(const QStringList &items) { return this->items(items).listedOnly(); }
    /// Picks a row of `source` by any part of its listed columns, stores its key and shows its display field.
    GridColumn &lookup(const LookupSource &source);
    /// A "…" button in the cell (also F4).
    GridColumn &button(RowAction action);

    // Limits of the editor

    GridColumn &listedOnly(bool only = true);
    /// The most decimals that can be typed.
    GridColumn &decimals(int decimals);
    GridColumn &range(double minimum, double maximum);
    /// Without it, the size of the field.
    GridColumn &maxLength(int length);
    GridColumn &upperCase();

    // Handlers. They may show messages and throw; the grid reports the error and stays on the cell.

    /// Sees the new value while the row still holds the old one; false drops it.
    GridColumn &accept(std::function<bool(const DataRow &, const QVariant &value)> test);
    /// The user changed the cell, and the row holds the new value.
    GridColumn &onEdited(RowAction action);
    /// Runs once, in place of onEdited() for each row, after the header's box has ticked or cleared all rows.
    GridColumn &onAllTicked(std::function<void(bool ticked)> action);
    /// Takes the place of whatever a click on the header would do.
    GridColumn &onHeaderClick(std::function<void()> action);
    /// Also Enter, or Ctrl+Enter in a grid that is being edited.
    GridColumn &onDoubleClick(RowAction action);

    /// For the grid itself.
    const std::shared_ptr<ColumnSetup> &spec() const { return m_spec; }

private:
    template <class Member, class Value>
    GridColumn &set(Member member, Value &&value);

    std::shared_ptr<ColumnSetup> m_spec;
};

using GridColumns = std::vector<GridColumn>;

/// Starts the declaration of a column. Without a caption it is headed by the field's name.
GridColumn col(const QString &field, const QString &caption = {});

} // namespace quvex
