// What the user does to the view of a DataGrid: through its header, its menus and its find box.

#include "platform/ui/grid/check_list_popup.h"
#include "platform/ui/grid/data_grid_p.h"
#include "platform/ui/grid/grid_header.h"
#include "platform/ui/guard.h"

namespace quvex {

namespace {
/// Above this many rows the find box waits for a pause in the typing.
constexpr int rowsFoundAtOnce = 5000;
constexpr int typingPauseMs = 250;

// Keeps nothing to draw from: paintFooter() creates its own painter on this widget and reads
// columns and totals from the grid at each repaint.
class Footer : public QWidget
{
public:
    explicit Footer(DataGrid::Private &grid) : QWidget(grid.q), m_grid(grid) {}

protected:
    void paintEvent(QPaintEvent *) override { m_grid.paintFooter(); }

private:
    DataGrid::Private &m_grid;
};

// Typing, Enter and Down all end in find(), which hands the whole text to setFindText(). Only the
// moment differs: at once, or after the timer.
class FindBox : public QLineEdit
{
public:
    explicit FindBox(DataGrid::Private &grid) : QLineEdit(grid.q), m_grid(grid)
    {
        setObjectName("findBox");
        setPlaceholderText("输入关键字");
        setClearButtonEnabled(true);
        // Each start() begins the pause anew, so a quickly typed word is searched once, 250 ms
        // after its last letter. A table of exactly 5000 rows is still searched on every letter.
        m_pause.setSingleShot(true);
        connect(&m_pause, &QTimer::timeout, this, &FindBox::find);
        connect(this, &QLineEdit::textEdited, this, [this] {
            if (m_grid.table && m_grid.table->rowCount() > rowsFoundAtOnce)
                m_pause.start(typingPauseMs);
            else
                find();
        });
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const int key = event->key();
        // In a box that stays open, Escape is taken only while there is text to clear. With an
        // empty box it goes on to QLineEdit like any other key.
        if (key == Qt::Key_Escape && (!text().isEmpty() || !m_grid.findStaysOpen)) {
            m_grid.q->setFindText({});
            m_grid.q->setFocus();
            setVisible(m_grid.findStaysOpen);
            // Showing or hiding the box changes the room left for the rows, as in openFindBox().
            m_grid.invalidate(DataGrid::Private::Geometry);
        } else if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Searches without waiting for the pause, so the rows already match the text when the
            // keyboard moves to them.
            find();
            m_grid.q->setFocus();
        } else {
            QLineEdit::keyPressEvent(event);
        }
    }

private:
    void find() { m_grid.q->setFindText(text()); }

    DataGrid::Private &m_grid;
    QTimer m_pause;
};
} // namespace

void DataGrid::Private::createBands()
{
    header = new GridHeader(*this);
    footer = new Footer(*this);
    findBox = new FindBox(*this);
    filterNote = new QLabel(q);
    filterNote->setIndent(cellPadding);
    // filterSummary() returns markup with a link, which is why it must escape the captions it puts
    // in.
    filterNote->setTextFormat(Qt::RichText);
    connect(filterNote, &QLabel::linkActivated, q, &DataGrid::clearFilters);
    for (QWidget *band : std::initializer_list<QWidget *>{footer, findBox, filterNote})
        band->hide();
}

// The first rule that fits wins: the column's own handler, then ticking all, then sorting. A
// failed commit() stops all three, so rows are not rearranged under an entry that was refused.
void DataGrid::Private::headerClicked(const ColumnPtr &column, Qt::KeyboardModifiers modifiers)
{
    if (!commit())
        return;
    settle();
    if (column->onHeaderClick)
        return (void)guarded(column->onHeaderClick);
    if (column->tick)
        return toggleAllTicks(column);
    if (!features.testFlag(Sorting))
        return;

    // A click sorts by the column alone, Shift adds it to the others, and Ctrl takes it out.
    QList<GridRows::SortColumn> sorting = rows.sorting;
    // The clicked column's own entry is kept, so that a second click finds it and turns it round.
    // Sorted by A and B ascending, a plain click on B leaves B alone, now descending.
    if (!modifiers)
        sorting.removeIf([&](const GridRows::SortColumn &other) { return other.name != column->name; });
    const auto sorted = std::ranges::find(sorting, column->name, &GridRows::SortColumn::name);
    if (sorted == sorting.end())
        sorting.append({column->name});
    else if (modifiers.testFlag(Qt::ControlModifier))
        sorting.erase(sorted);
    else
        sorted->descending = !sorted->descending;
    userSorted(sorting, rows.groups);
}

// Sorting and grouping from the header and its menu all pass through here. The arguments may be
// rows.sorting and rows.groups themselves, which survive being assigned to themselves. The layout
// is saved before the signal, so a slot finds userLayout up to date.
void DataGrid::Private::userSorted(const QList<GridRows::SortColumn> &sorting, const QStringList &groups)
{
    rows.sorting = sorting;
    rows.groups = groups;
    viewChanged();
    userLayout = q->saveLayout();
    guarded([this] { emit q->sortingChanged(); });
}

// Changes widths only; saving the layout and emitting layoutChanged is left to
// userChangedLayout().
void DataGrid::Private::userResized(const ColumnPtr &column, int width)
{
    // Stretched columns stay as they look, or they would all jump at the first touch.
    for (const ColumnPtr &other : shown) {
        // A width of 0 means that the column follows its fittedWidth. One fitted at 80 but
        // stretched to 120 gets the width 120 here, while one shown at its fitted 80 keeps 0 and
        // stays automatic.
        if (other->shownWidth != (other->width > 0 ? other->width : other->fittedWidth))
            other->width = other->shownWidth;
    }
    userSized = true;
    column->width = width;
    invalidate(Columns);
}

// With a null column, or a selector on either side, nothing moves, but the layout is still saved
// and announced. Otherwise both columns must be in `columns`.
void DataGrid::Private::userMoved(const ColumnPtr &column, const ColumnPtr &onto)
{
    if (column && onto && !column->selector && !onto->selector) {
        // The place is taken before the column is removed, so it lands after a target to its right
        // and before one to its left. In A B C D, moving A onto C gives B C A D, and moving D onto
        // B gives A D B C.
        const int place = columns.indexOf(onto);
        std::erase(columns, column);
        columns.insert(columns.begin() + place, column);
    }
    userChangedLayout();
}

// Called once the columns have already changed, so unlike headerClicked() it goes on whatever
// commit() returns.
void DataGrid::Private::userChangedLayout()
{
    commit();
    invalidate(Columns | Rows);
    userLayout = q->saveLayout();
    guarded([this] { emit q->layoutChanged(); });
}

// `column` may be null, which leaves only the entries that concern the whole grid. The actions run
// after this function has returned, so they capture the name, column and position by value.
void DataGrid::Private::showHeaderMenu(const ColumnPtr &column, QPoint position)
{
    auto *actions = new QMenu(q);
    actions->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [&](bool offered, const QString &text, std::function<void()> action) {
        if (offered)
            actions->addAction(text, q, std::move(action));
    };
    const bool onColumn = column && !column->selector;
    const QString name = onColumn ? column->name : QString();
    const bool sorts = features.testFlag(Sorting);
    // A tree is never grouped: arrange() ignores the group names while isTree() holds.
    const bool groups = features.testFlag(Grouping) && !rows.isTree();
    const bool chooses = features.testFlag(ColumnChooser);

    add(sorts && onColumn, "升序排列", [this, name] { userSorted({{name, false}}, rows.groups); });
    add(sorts && onColumn, "降序排列", [this, name] { userSorted({{name, true}}, rows.groups); });
    add(sorts && !rows.sorting.isEmpty(), "取消排序", [this] { userSorted({}, rows.groups); });
    actions->addSeparator();
    // The new group is appended and so becomes the innermost level.
    add(groups && onColumn && !rows.groups.contains(name), "按此列分组",
        [this, name] { userSorted(rows.sorting, rows.groups + QStringList{name}); });
    add(groups && !rows.groups.isEmpty(), "取消分组", [this] { userSorted(rows.sorting, {}); });
    add(rows.isTree() || !rows.groups.isEmpty(), "全部展开", [this] { q->expandAll(); });
    add(rows.isTree() || !rows.groups.isEmpty(), "全部折叠", [this] { q->collapseAll(); });
    actions->addSeparator();
    add(features.testFlag(Filtering) && onColumn, "筛选 ...", [this, column] { showFilterList(column); });
    add(features.testFlag(Filtering), "查找\tCtrl+F", [this] { openFindBox(); });
    actions->addSeparator();
    // The last column still shown cannot be hidden.
    add(chooses && onColumn && shown.size() > 1, "隐藏此列", [this, column] {
        column->visible = false;
        userChangedLayout();
    });
    add(chooses, "选择列 ...", [this, position] { showColumnChooser(position); });
    add(chooses, "自动列宽", [this] {
        for (const ColumnPtr &each : columns)
            each->width = each->fittedWidth = 0;
        userSized = false;
        userChangedLayout();
    });
    // Separators do not count as entries here. A menu that is never shown is never closed either,
    // so WA_DeleteOnClose would not free it.
    if (actions->isEmpty())
        delete actions;
    else
        actions->popup(position);
}

void DataGrid::Private::showFilterList(const ColumnPtr &column)
{
    if (!commit())
        return;
    const QString name = column->name;
    const QStringList texts = q->filterChoices(name);
    const auto filter = rows.filters.constFind(name);
    QList<CheckListItem> items;
    // Filters hold case-folded texts, the form in which passing() compares them. A column without
    // a filter shows every choice ticked.
    for (const QString &text : texts)
        items.append({text, filter == rows.filters.cend() || filter->contains(text.toCaseFolded())});

    showCheckListPopup(q, q->headerRect(name).translated(header->pos()), items, true,
                       [this, name, texts](const QList<int> &ticked) {
                           // The ticked numbers are indexes into `texts`, hence the captured copy.
                           QStringList chosen;
                           for (int index : ticked)
                               chosen.append(texts[index]);
                           // Only a real choice becomes a filter. Of 5 texts, ticking 2 sets one,
                           // while ticking none or all 5 removes it.
                           if (!chosen.isEmpty() && chosen.size() < texts.size())
                               return q->setColumnFilter(name, chosen);
                           rows.filters.remove(name);
                           viewChanged();
                       });
}

void DataGrid::Private::showColumnChooser(QPoint position)
{
    // The popup answers with indexes into this filtered copy, not into `columns`. The copy holds
    // pointers, so setting `visible` below reaches the grid's own columns.
    ColumnList offered = columns;
    std::erase_if(offered, [](const ColumnPtr &column) { return column->internal; });
    QList<CheckListItem> items;
    for (const ColumnPtr &column : offered)
        items.append({column->caption, column->visible});
    showCheckListPopup(q, QRect(q->mapFromGlobal(position), QSize(1, 1)), items, false,
                       [this, offered](const QList<int> &ticked) {
                           // An empty choice is ignored, so the chooser cannot hide every column
                           // it offers.
                           if (ticked.isEmpty())
                               return;
                           for (int index = 0; index < int(offered.size()); ++index)
                               offered[size_t(index)]->visible = ticked.contains(index);
                           userChangedLayout();
                       });
}

void DataGrid::Private::showContextMenu(QContextMenuEvent *event)
{
    // commit() comes last, so a grid without a menu does not end an edit for nothing.
    if (!menu || menu->isEmpty() || !commit())
        return;
    QPoint position = event->globalPos();
    // From the keyboard the menu opens at the middle of the focused cell. Without a visible
    // focused cell it falls back to the position in the event.
    if (const int line = lineOf(q->focusedRow());
        event->reason() == QContextMenuEvent::Keyboard && line >= 0 && focusedColumn)
        position = q->viewport()->mapToGlobal(rectOf(line, *focusedColumn).center());
    menu->popup(position);
}

void DataGrid::Private::openFindBox()
{
    findBox->show();
    findBox->setFocus();
    // With the old text selected, the next letter replaces it.
    findBox->selectAll();
    invalidate(Geometry);
}

QString DataGrid::Private::filterSummary() const
{
    QStringList captions;
    // Captions follow the order of the columns, not that in which the filters were set.
    for (const ColumnPtr &column : columns) {
        if (rows.filters.contains(column->name))
            captions.append(column->caption.toHtmlEscaped());
    }
    if (rows.filters.isEmpty())
        return {};
    // All three values go into one arg() call, which replaces the places in a single pass. Chained
    // calls would also fill a "%2" that happened to stand in a caption.
    return QString("已按 %1 筛选，显示 %2 / %3 行　<a href='clear'>清除筛选</a>")
        .arg(captions.join("、"), QString::number(rows.order().size()), QString::number(table ? table->rowCount() : 0));
}

} // namespace quvex
