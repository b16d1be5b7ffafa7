/*
 * Builds Qt widgets and layouts from a tree of LayoutItem descriptions. layOut() passes the items
 * to boxFor(), which puts each into a box through place(); where an item needs a widget of its
 * own, widgetFor() makes it and turns to the boxes, grids or flows again for the children.
 * expands() and shareOf() work out from the descriptions who gets spare room. editorsIn() reads
 * the descriptions too, but orderTabsByLayout() walks the finished layouts, so it has to come
 * after layOut().
 */
#include "platform/ui/layout.h"

#include "platform/ui/displays.h"
#include "platform/ui/editor.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/skin.h"
#include "platform/ui/style.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>

namespace quvex {

LayoutItem::LayoutItem(Kind kind, List children, QString text, QWidget *widget)
    : kind(kind), widget(widget), text(std::move(text))
{
    // Goes through add(), so that its check holds for listed children too.
    for (const LayoutItem &child : children)
        add(child);
}

LayoutItem &LayoutItem::add(LayoutItem child)
{
    // A widget item whose widget is null is left out, so an optional field can be listed without a
    // test around it.
    if (child.kind != Kind::Widget || child.widget)
        children.push_back(std::move(child));
    return *this;
}

namespace {

using Kind = LayoutItem::Kind;
using Items = std::vector<LayoutItem>;

constexpr int labelGap = 6;
/// A column of fields grows no wider than this: an editor as wide as the screen is hard to read along.
constexpr int widestFieldColumn = 330;

// Declared ahead because the builders call each other in a circle: place(), widgetFor(), boxFor()
// and place() again.
QWidget *widgetFor(const LayoutItem &item, int margin = 0);

// The backing of a tool bar. The colour is read at each paint, so a new skin shows at the next
// one.
class Band : public QWidget
{
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(currentSkin().band);
        painter.drawRoundedRect(rect(), 6, 6);
    }
};

class Rule : public QWidget
{
public:
    // `along` is the direction of the box that holds the rule, and the line runs across it: in a
    // horizontal box it is 1 pixel wide and as tall as the box.
    explicit Rule(Qt::Orientation along)
    {
        if (along == Qt::Horizontal)
            setFixedWidth(1);
        else
            setFixedHeight(1);
    }

private:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), currentSkin().line); }
};

Editor *editorOf(const LayoutItem &item)
{
    return item.kind == Kind::Widget ? Editor::of(item.widget) : nullptr;
}

/// The label in front of an item: its own, or that of the first editor of a row.
QLabel *labelOf(const LayoutItem &item)
{
    if (item.kind == Kind::Row && !item.children.empty())
        return labelOf(item.children.front());
    Editor *editor = editorOf(item);
    return editor ? editor->label() : nullptr;
}

Qt::Orientation orientationOf(Kind kind)
{
    // Every other kind counts as vertical, groups and field grids included.
    const bool isRow = kind == Kind::Row || kind == Kind::ToolBar || kind == Kind::Flow || kind == Kind::SplitRow;
    return isRow ? Qt::Horizontal : Qt::Vertical;
}

/// Whether an item can use spare room in that direction.
bool expands(const LayoutItem &item, Qt::Orientation direction)
{
    switch (item.kind) {
    case Kind::Widget:
        return item.widget && item.widget->sizePolicy().expandingDirections().testFlag(direction);
    case Kind::SplitRow:
    case Kind::SplitColumn:
        return true;
    case Kind::Flow:
    case Kind::FieldGrid:
    case Kind::ToolBar:
        // These always take spare width; whether they can use height depends on their children.
        if (direction == Qt::Horizontal)
            return true;
        break;
    default:
        break;
    }
    const bool isOwnDirection = orientationOf(item.kind) == direction;
    return std::ranges::any_of(item.children, [&](const LayoutItem &child) {
        // Along the item's own direction, a stretch or a child with a share is enough.
        if (isOwnDirection && (child.kind == Kind::Stretch || child.stretch > 0))
            return true;
        // A child of fixed size cannot grow along the box but may across it: in a row, an item of
        // size 120 adds no use for width, yet may still ask for height.
        return !(isOwnDirection && child.size > 0) && expands(child, direction);
    });
}

/// An item's share of the spare room of the box or splitter that holds it.
int shareOf(const LayoutItem &item, Qt::Orientation direction)
{
    // A share that is set wins. Otherwise a stretch, or an item without a fixed size that can
    // grow, gets 1 and the rest get 0.
    if (item.stretch > 0)
        return item.stretch;
    return item.kind == Kind::Stretch || (item.size == 0 && expands(item, direction)) ? 1 : 0;
}

QBoxLayout *newBox(Qt::Orientation direction, int spacing = layoutSpacing)
{
    auto *box = new QBoxLayout(direction == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    box->setContentsMargins({});
    box->setSpacing(spacing);
    return box;
}

QWidget *install(QWidget *host, QLayout *layout, int margin = 0)
{
    // The host takes over the layout and the widgets in it. It must not have a layout yet, since
    // Qt does not replace one.
    layout->setContentsMargins(margin, margin, margin, margin);
    host->setLayout(layout);
    return host;
}

/// An editor between its label and its unit.
QBoxLayout *fieldBox(Editor &editor, bool withLabel)
{
    QBoxLayout *box = newBox(Qt::Horizontal, labelGap);
    // Left out when the label already stands elsewhere, as in a field grid.
    if (withLabel && editor.label())
        box->addWidget(editor.label());
    // Only the editor stretches; label and unit keep their natural width.
    box->addWidget(editor.widget(), 1);
    if (!editor.traits.unit.isEmpty())
        box->addWidget(new Label(editor.traits.unit));
    return box;
}

QBoxLayout *boxFor(const Items &items, Qt::Orientation direction, bool withFirstLabel = true);

void place(QBoxLayout &box, const LayoutItem &item, Qt::Orientation direction, bool withLabel)
{
    const int share = shareOf(item, direction);
    if (item.kind == Kind::Stretch) {
        box.addStretch(share);
    } else if (item.kind == Kind::Space) {
        box.addSpacing(item.size);
    } else if (item.kind == Kind::Separator) {
        box.addWidget(new Rule(direction));
    } else if (item.size > 0) {
        // A layout cannot be given a fixed width or height, so a sized item is put in a widget.
        // This test comes before those for editors and rows, which would add bare layouts.
        QWidget *widget = widgetFor(item);
        direction == Qt::Horizontal ? widget->setFixedWidth(item.size) : widget->setFixedHeight(item.size);
        box.addWidget(widget);
    } else if (Editor *editor = editorOf(item)) {
        box.addLayout(fieldBox(*editor, withLabel), share);
    } else if (item.kind == Kind::Row || item.kind == Kind::Column) {
        // Nested rows and columns need no widget. `withLabel` is passed down because the first
        // item inside may be the one whose label is already placed.
        box.addLayout(boxFor(item.children, orientationOf(item.kind), withLabel), share);
    } else {
        box.addWidget(widgetFor(item), share);
    }
}

QBoxLayout *boxFor(const Items &items, Qt::Orientation direction, bool withFirstLabel)
{
    QBoxLayout *box = newBox(direction);
    // Only the first item can lose its label. It is known by its address, so the loop must go by
    // reference.
    for (const LayoutItem &item : items)
        place(*box, item, direction, withFirstLabel || &item != &items.front());
    // When no item takes spare room, an empty stretch at the end does, and the items stay together
    // at the top or left.
    if (std::ranges::none_of(items, [&](const LayoutItem &item) { return shareOf(item, direction) > 0; }))
        box->addStretch(1);
    return box;
}

Items cellsOf(const LayoutItem &row)
{
    // An item that is not a Row stands for a row with one cell.
    return row.kind == Kind::Row ? row.children : Items{row};
}

/// Each column of fields is two of the grid: labels and editors.
void placeField(QGridLayout &grid, const LayoutItem &cell, int row, int column, int span)
{
    if (QLabel *label = labelOf(cell)) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMinimumHeight(metrics::controlHeight);
        // From the second column of fields on, a margin sets the label off from the editor before
        // it.
        label->setContentsMargins(column > 0 ? layoutSpacing : 0, 0, 0, 0);
        // Kept at the top and at least as high as a control, so that the label of a tall editor
        // stands beside its first line.
        grid.addWidget(label, row, 2 * column, Qt::AlignTop);
    }
    QBoxLayout *box = newBox(Qt::Vertical);
    LayoutItem content = cell;
    if (content.kind == Kind::Row) {
        // Editors that share a cell fill it, so that it ends where those above and below do.
        for (LayoutItem &part : content.children) {
            const Editor *editor = editorOf(part);
            // Editors with a share or a width in characters keep it, and check boxes and radio
            // buttons stay at their own size.
            if (editor && part.stretch == 0 && editor->traits.chars == 0 && editor->kind() != Editor::Kind::Check
                && editor->kind() != Editor::Kind::Radio)
                part.stretch = 1;
        }
    }
    place(*box, content, Qt::Vertical, false);
    // A span of 2 at column 1 starts at grid column 3 and covers 3, 4 and 5: its own editor
    // column, then the label and editor columns of the next field.
    grid.addLayout(box, row, 2 * column + 1, 1, 2 * span - 1);
    if (expands(cell, Qt::Vertical))
        grid.setRowStretch(row, 1);
}

QLayout *fieldGridFor(const Items &rows)
{
    int columns = 1;
    for (const LayoutItem &row : rows) {
        int taken = 0;
        for (const LayoutItem &cell : cellsOf(row))
            taken += qMax(1, cell.span);
        // The row that takes the most columns sets the number for the whole grid.
        columns = qMax(columns, taken);
    }

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(labelGap);
    grid->setVerticalSpacing(labelGap);
    for (int row = 0; row < int(rows.size()); ++row) {
        const Items cells = cellsOf(rows[row]);
        int column = 0;
        for (const LayoutItem &cell : cells) {
            // A cell alone in its row fills it unless it has a span: below a row of three fields
            // it spans 3.
            const int span = cell.span > 0 ? cell.span : cells.size() == 1 ? columns : 1;
            placeField(*grid, cell, row, column, span);
            column += span;
        }
    }
    // Editor columns share the spare width equally; label columns stay as wide as their longest
    // label.
    for (int column = 0; column < columns; ++column)
        grid->setColumnStretch(2 * column + 1, 1);

    QWidget *fields = install(new QWidget, grid);
    // Three columns may grow to 990 pixels; a single one is counted as two and may reach 660. The
    // limit never falls below what the fields ask for, and room beyond it goes to the stretch
    // after them.
    fields->setMaximumWidth(qMax(fields->sizeHint().width(), qMax(2, columns) * widestFieldColumn));
    QBoxLayout *box = newBox(Qt::Horizontal);
    box->addWidget(fields, 1);
    box->addStretch();
    return box;
}

QLayout *flowFor(const Items &items)
{
    auto *flow = new FlowLayout({layoutSpacing + 2, labelGap});
    for (const LayoutItem &item : items) {
        // Stretches, spaces and rules are left out of a flow; everything else goes in as a widget.
        if (item.kind != Kind::Stretch && item.kind != Kind::Space && item.kind != Kind::Separator)
            flow->addWidget(widgetFor(item));
    }
    return flow;
}

QWidget *tabsFor(const LayoutItem &item)
{
    // A widget given for tabs must be a QTabWidget, as the cast does not check it.
    auto *tabs = item.widget ? static_cast<QTabWidget *>(item.widget) : new QTabWidget;
    // Adding the first page makes it current, which would otherwise emit currentChanged() as if
    // someone had switched pages.
    const QSignalBlocker notTheUser(tabs);
    for (const LayoutItem &page : item.children)
        tabs->addTab(widgetFor(page, layoutSpacing), page.text);
    return tabs;
}

QWidget *splitterFor(const LayoutItem &item)
{
    constexpr int pixelsPerShare = 1000;
    const Qt::Orientation direction = orientationOf(item.kind);
    auto *splitter = new QSplitter(direction);
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(layoutSpacing);
    QList<int> sizes;
    for (const LayoutItem &part : item.children) {
        QWidget *widget = widgetFor(part);
        const int share = shareOf(part, direction);
        const int natural = direction == Qt::Horizontal ? widget->sizeHint().width() : widget->sizeHint().height();
        splitter->addWidget(widget);
        splitter->setStretchFactor(splitter->count() - 1, share);
        // Sizes weigh against each other: shares of 1 and 2 give 1000 and 2000, so a third and two
        // thirds. A part without a share starts at its set or natural size, and its stretch factor
        // of 0 leaves later growth to the others.
        sizes << (share > 0 ? share * pixelsPerShare : part.size > 0 ? part.size : natural);
    }
    splitter->setSizes(sizes);
    return splitter;
}

QWidget *widgetFor(const LayoutItem &item, int margin)
{
    switch (item.kind) {
    case Kind::Widget:
        // Only an editor with a label or a unit needs a box round it; any other widget is returned
        // as it is, without the margin.
        if (Editor *editor = editorOf(item); editor && (editor->label() || !editor->traits.unit.isEmpty()))
            return install(new QWidget, fieldBox(*editor, true), margin);
        return item.widget;
    case Kind::Text:
        return new Label(item.text);
    case Kind::Flow:
        return install(new QWidget, flowFor(item.children), margin);
    case Kind::ToolBar:
        return install(new Band, boxFor(item.children, Qt::Horizontal), labelGap);
    case Kind::FieldGrid:
        return install(new QWidget, fieldGridFor(item.children), margin);
    case Kind::Group:
        // A widget that is given becomes the frame of the group, and `text` is then not used.
        return install(item.widget ? item.widget : new QGroupBox(item.text), boxFor(item.children, Qt::Vertical),
                       layoutSpacing);
    case Kind::Tabs:
        return tabsFor(item);
    case Kind::SplitRow:
    case Kind::SplitColumn:
        return splitterFor(item);
    default:
        return install(new QWidget, boxFor(item.children, orientationOf(item.kind)), margin);
    }
}

void collectTabStops(QWidget *widget, QWidgetList &stops);

void collectTabStops(QLayout *layout, QWidgetList &stops)
{
    // A null layout ends the walk: it comes from a widget that has none and from a spacer, which
    // is neither widget nor layout.
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget())
            collectTabStops(item->widget(), stops);
        else
            collectTabStops(item->layout(), stops);
    }
}

void collectTabStops(QWidget *widget, QWidgetList &stops)
{
    // The parts of a splitter and the pages of a tab widget do not stand in the layout() of their
    // owner, so they are asked for one by one.
    if (auto *splitter = qobject_cast<QSplitter *>(widget)) {
        for (int i = 0; i < splitter->count(); ++i)
            collectTabStops(splitter->widget(i), stops);
    } else if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
        // The tab bar comes before the pages, and hidden pages take their places too.
        stops << tabs->tabBar();
        for (int i = 0; i < tabs->count(); ++i)
            collectTabStops(tabs->widget(i), stops);
    } else if (auto *area = qobject_cast<QScrollArea *>(widget); area && area->widget()) {
        collectTabStops(area->widget(), stops);
    } else {
        // A read-only field keeps its place, for when it can be typed into again.
        const bool isStop = (widget->focusPolicy() & Qt::TabFocus) || widget->property(writableFocusProperty).isValid();
        // A widget with a focus proxy hands the focus on, so it is no stop itself; its layout is
        // still searched.
        if (isStop && !widget->focusProxy())
            stops << widget;
        collectTabStops(widget->layout(), stops);
    }
}

} // namespace

void layOut(QWidget *host, const LayoutItem &content, int margin)
{
    // The children of a column go straight into the host's own box, which saves one level of
    // nesting.
    Items items = content.kind == Kind::Column ? content.children : Items{content};
    if (content.kind == Kind::Widget)
        items.front().stretch = 1; // A widget that is all there is fills its host.
    install(host, boxFor(items, Qt::Vertical), margin);
    // So that a panel asks for spare room exactly when its content would.
    const auto policy = [&](Qt::Orientation direction) {
        return expands(content, direction) ? QSizePolicy::Expanding : QSizePolicy::Preferred;
    };
    host->setSizePolicy(policy(Qt::Horizontal), policy(Qt::Vertical));
}

QList<Editor *> editorsIn(const LayoutItem &content)
{
    QList<Editor *> editors;
    // Tested for every kind, since `widget` may also be the frame of a group or the tab widget.
    if (Editor *editor = Editor::of(content.widget)) {
        editors << editor;
    } else if (content.kind == Kind::Widget && content.widget) {
        // A widget that is no editor may be a panel with editors at any depth inside.
        for (QWidget *inner : content.widget->findChildren<QWidget *>()) {
            if (Editor *found = Editor::of(inner))
                editors << found;
        }
    }
    for (const LayoutItem &child : content.children)
        editors += editorsIn(child);
    return editors;
}

void orderTabsByLayout(QWidget *host)
{
    QWidgetList stops;
    collectTabStops(host->layout(), stops);
    // Each call puts one stop behind the one before it; in order from the front, the pairs form a
    // single chain.
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);

    // isVisibleTo() asks whether the stop would show once the host does, so this also works before
    // the window is shown.
    const auto first =
        std::ranges::find_if(stops, [&](QWidget *stop) { return stop->isEnabled() && stop->isVisibleTo(host); });
    // A focus that was set earlier is kept, and a panel inside a window never takes it.
    if (host->isWindow() && !host->focusWidget() && first != stops.end())
        (*first)->setFocus(Qt::TabFocusReason);
}

} // namespace quvex
