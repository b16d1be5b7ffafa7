#pragma once

#include <QList>
#include <QString>

#include <initializer_list>
#include <vector>

class QWidget;

namespace quvex {

class Editor;

/// A layout is a nested declaration that looks like the screen:
///
///     setContent(Column{ToolBar{btnNew, btnSave, Stretch{}, btnClose},
///                       FieldGrid{Row{edtCode, edtName, chkActive},
///                              Row{edtRemark}},
///                       grid});
///
/// An item is a widget (an editor brings its label), a text, or one of the types below. Null widgets are skipped.
/// Spare room goes to what can use it (grids, memos, tabs, splitters); otherwise items keep to the top left.
struct LayoutItem
{
    enum class Kind {
        Widget,
        Text,
        Stretch,
        Space,
        Separator,
        Row,
        Column,
        Flow,
        ToolBar,
        FieldGrid,
        Group,
        Tabs,
        Page,
        SplitRow,
        SplitColumn,
    };
    using List = std::initializer_list<LayoutItem>;

    LayoutItem(QWidget *widget) : widget(widget) {}
    LayoutItem(const char *text) : kind(Kind::Text), text(text) {}
    LayoutItem(const QString &text) : kind(Kind::Text), text(text) {}

    /// For layouts that are put together step by step.
    LayoutItem &add(LayoutItem child);

    Kind kind = Kind::Widget;
    QWidget *widget = nullptr;
    QString text;
    std::vector<LayoutItem> children;
    int stretch = 0;
    int size = 0;
    int span = 0;

protected:
    LayoutItem(Kind kind, List children, QString text = {}, QWidget *widget = nullptr);
};

struct Row : LayoutItem
{
    Row(List items = {}) : LayoutItem(Kind::Row, items) {}
};

struct Column : LayoutItem
{
    Column(List items = {}) : LayoutItem(Kind::Column, items) {}
};

/// A row that wraps when the window is narrow: for filter bars.
struct Flow : LayoutItem
{
    Flow(List items = {}) : LayoutItem(Kind::Flow, items) {}
};

/// A row on a band of its own, for a window's buttons.
struct ToolBar : LayoutItem
{
    ToolBar(List items = {}) : LayoutItem(Kind::ToolBar, items) {}
};

/// Rows of labelled editors whose columns line up. An item alone in its row takes the whole width; a Row inside a
/// row shares one cell, under the label of its first editor; "" leaves a cell empty.
struct FieldGrid : LayoutItem
{
    FieldGrid(List rows = {}) : LayoutItem(Kind::FieldGrid, rows) {}
};

/// A titled frame around a column of items. The frame may be a control of the form, such as a `CheckGroup`.
struct Group : LayoutItem
{
    Group(const QString &title, List items) : LayoutItem(Kind::Group, items, title) {}
    Group(QWidget *groupBox, List items) : LayoutItem(Kind::Group, items, {}, groupBox) {}
};

struct Page : LayoutItem
{
    Page(const QString &title, List items) : LayoutItem(Kind::Page, items, title) {}
};

/// Pages under tabs. Pass `Form::tabs` first when the window needs to know or to choose the page.
struct Tabs : LayoutItem
{
    Tabs(List pages) : LayoutItem(Kind::Tabs, pages) {}
    Tabs(QWidget *tabWidget, List pages) : LayoutItem(Kind::Tabs, pages, {}, tabWidget) {}
};

/// Items side by side, or one above the other, with a handle between them. `Sized` and `Grow` give the first sizes.
struct SplitRow : LayoutItem
{
    SplitRow(List items) : LayoutItem(Kind::SplitRow, items) {}
};

struct SplitColumn : LayoutItem
{
    SplitColumn(List items) : LayoutItem(Kind::SplitColumn, items) {}
};

/// Empty room that pushes its neighbours apart.
struct Stretch : LayoutItem
{
    Stretch() : LayoutItem(Kind::Stretch, {}) {}
};

struct Space : LayoutItem
{
    explicit Space(int pixels = 12) : LayoutItem(Kind::Space, {}) { size = pixels; }
};

/// A thin line across the row or column.
struct Separator : LayoutItem
{
    Separator() : LayoutItem(Kind::Separator, {}) {}
};

/// Gives an item a share of the spare room of its row, column or splitter.
struct Grow : LayoutItem
{
    explicit Grow(const LayoutItem &item, int share = 1) : LayoutItem(item) { stretch = share; }
};

/// Gives an item its width in a row or its height in a column.
struct Sized : LayoutItem
{
    Sized(int pixels, const LayoutItem &item) : LayoutItem(item) { size = pixels; }
};

/// Lets an item of `FieldGrid` take several columns.
struct Span : LayoutItem
{
    Span(int columns, const LayoutItem &item) : LayoutItem(item) { span = columns; }
};

constexpr int layoutSpacing = 8;
constexpr int windowMargin = 10;

/// Lays `content` out inside `host`, which has no layout yet.
void layOut(QWidget *host, const LayoutItem &content, int margin = 0);

/// The editors of a layout, those of its panels too, in reading order.
QList<Editor *> editorsIn(const LayoutItem &content);

/// Makes Tab follow the reading order of the layout. Forms do this when they are first shown.
void orderTabsByLayout(QWidget *host);

} // namespace quvex
