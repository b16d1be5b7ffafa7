// Where the columns, lines and bands of a DataGrid are.

#include "platform/ui/grid/data_grid_p.h"
#include "platform/ui/grid/grid_header.h"

#include <QCoreApplication>
#include <QScrollBar>

#include <list>
#include <optional>

namespace quvex {

namespace {
constexpr int narrowestColumn = 32;
constexpr int narrowestEditor = 46;
constexpr int narrowestTextEditor = 64;
constexpr int widestFittedColumn = 300;
constexpr size_t sampledRows = 40;
constexpr int findBoxMargin = 4;

constexpr int widthsKept = 20'000;

/// A font measures alike on screens of the same resolution only. The widths stay until the program ends, and are not
/// destroyed at its exit, when the fonts may be gone.
TextWidths::Known &knownWidths(TextWidths::Measure measure, const QWidget &widget)
{
    // A list, because TextWidths keeps a pointer to its entry: adding another font must not move
    // the entries already there.
    static auto *const all = new std::list<TextWidths::Known>;
    const int dpi = widget.logicalDpiY();
    const auto found = std::ranges::find_if(*all, [&](const TextWidths::Known &known) {
        return known.measure == measure && known.dpi == dpi && known.font == widget.font();
    });
    return found != all->end() ? *found : all->emplace_back(measure, widget.font(), dpi);
}
} // namespace

int TextWidths::of(const QWidget &widget, const QString &text) const
{
    // The search through the known fonts is needed only at first use and after a change of font;
    // otherwise the kept pointer serves.
    if (!m_known || m_font != widget.font()) {
        m_font = widget.font();
        m_known = &knownWidths(m_measure, widget);
    }
    QHash<QString, int> &widths = m_known->widths;
    // Bounds the memory for each font. Dropping everything costs only measuring again, and no
    // iterator into the hash is held at this point.
    if (widths.size() > widthsKept)
        widths.clear();
    auto known = widths.constFind(text);
    if (known == widths.cend())
        known = widths.insert(text, m_measure(widget.fontMetrics(), text));
    return *known;
}

int DataGrid::Private::textWidth(const ColumnSetup &column, const QString &text) const
{
    constexpr int margins = 2 * cellPadding + 2;
    // An empty text gets no margins either, so blank cells do not widen a column.
    if (text.isEmpty())
        return 0;
    // The decimal gap is the room by which a number moves over to line up with others that have
    // more decimals.
    return textWidths.of(*q, text) + column.decimalGap(text, q->fontMetrics()) + margins;
}

// Columns only ever grow, so that they hold still from one query or keystroke to the next.
void DataGrid::Private::fitColumns(bool toAllRows)
{
    for (const ColumnPtr &column : shown) {
        std::optional<std::vector<SampledCell>> cells;
        // Collects the texts on first use, at most once for each column. The decimals and the
        // widths share them, and a column that needs neither costs nothing.
        const RowSample sample = [&]() -> const std::vector<SampledCell> & {
            if (!cells) {
                cells.emplace();
                for (RowId id : widestRows(*column)) {
                    const DataRow row = rowOf(id);
                    cells->push_back({row, column->cellText(row)});
                }
            }
            return *cells;
        };
        // fitDecimals() stands first because it must run for each column, also those of fixed
        // width. When it moves the numbers their gaps change, so the sample has to be measured
        // again. Otherwise only a full fit or a column without a width measures it.
        const bool measureAll = fitDecimals(*column, toAllRows, sample) || toAllRows || column->fittedWidth == 0;
        if (column->width > 0)
            continue;
        // The focused row is measured each time, so the column grows with an edit at once, without
        // a pass over the other rows.
        int width = std::max({column->leastWidth, header->captionWidth(*column), contentWidth(column, current())});
        if (column->editable && !column->isCheckBox())
            width = std::max(width, isNumeric(column->type) ? narrowestEditor : narrowestTextEditor);
        if (column->footer != ColumnSetup::Footer::None)
            width = std::max(width, textWidth(*column, footerText(*column)) * 11 / 10); // the footer is bold
        if (measureAll) {
            for (const SampledCell &cell : sample())
                width = std::max(width, contentWidth(column, cell.row, cell.text));
        }
        // Content of 420 pixels gives 300, unless the column is already wider. The outer maximum
        // is what keeps a column from shrinking.
        column->fittedWidth = std::max(column->fittedWidth, std::clamp(width, narrowestColumn, widestFittedColumn));
    }
    // Notes what a full fit was based on, for fitStillHolds(). A partial fit may have changed
    // widths since, so it clears the note.
    if (toAllRows)
        fittedToAllRows = FullFit{q->font(), current()};
    else
        fittedToAllRows.reset();
}

/// True when fitting the columns to all rows again would find what the last fit found: nothing waits to be settled,
/// and the rows, the font and the focused row are those it measured.
bool DataGrid::Private::fitStillHolds() const
{
    return stale == 0 && fittedToAllRows && generation == (table ? table->generation() : -1)
           && fittedToAllRows->font == q->font() && fittedToAllRows->focused == current();
}

/// True when the column's numbers have to move over for more decimals.
bool DataGrid::Private::fitDecimals(ColumnSetup &column, bool toAllRows, const RowSample &sample)
{
    // A full fit counts the decimals afresh, so numbers can move back when the longest decimals
    // are gone, although the width stays.
    if (toAllRows)
        column.fittedDecimals = 0;
    // Only numbers aligned to the right have their points lined up.
    if (!column.showsNumber() || column.cellAlignment() != Qt::AlignRight)
        return false;
    bool moved = nodeOf(current()) >= 0 && column.fitDecimals(column.cellText(current()));
    // Joined with |= and not ||, because each call has to run for its effect on the column, even
    // when an earlier one has already moved it.
    if (column.footer == ColumnSetup::Footer::Sum)
        moved |= column.fitDecimals(footerText(column));
    if (toAllRows) {
        for (const SampledCell &cell : sample())
            moved |= column.fitDecimals(cell.text);
    }
    // The shift applies to the whole column, so rows whose values did not change must be painted
    // again too.
    allRowsLookStale |= moved;
    return moved;
}

/// Measuring text is slow, so only the first rows are measured, and those with the longest text or the extreme numbers.
/// Finding those is one pass over the cells.
std::vector<RowId> DataGrid::Private::widestRows(const ColumnSetup &column) const
{
    const std::vector<RowId> &order = rows.order();
    std::vector<RowId> widest(order.begin(), order.begin() + qsizetype(std::min(order.size(), sampledRows)));
    // Up to 40 rows are measured all together, so a search is only worth it beyond that; the
    // condition also means that there are rows to search. With 1000 rows, 42 are measured. A row
    // may be among them twice, which does no harm.
    if (order.size() > sampledRows && column.isBound()) {
        const auto [least, most] = table->column(column.fieldIndex).extremes(order, column.type == FieldType::Text);
        widest.insert(widest.end(), {least, most});
    }
    return widest;
}

int DataGrid::Private::contentWidth(const ColumnPtr &column, const DataRow &row) const
{
    return contentWidth(column, row, column->isCheckBox() ? QString() : column->cellText(row));
}

int DataGrid::Private::contentWidth(const ColumnPtr &column, const DataRow &row, const QString &text) const
{
    const int node = nodeOf(row);
    // A row that is not among the grid's nodes, or no row at all, asks for no width.
    if (node < 0)
        return 0;
    if (column->isCheckBox())
        return narrowestColumn + indentOf(node, column);
    const int button = column->editable && column->button != ColumnSetup::Button::None ? buttonWidth : 0;
    return textWidth(*column, text) + indentOf(node, column) + button;
}

void DataGrid::Private::layOutColumns()
{
    int used = 0;
    int stretchable = 0;
    for (const ColumnPtr &column : shown) {
        column->shownWidth = column->width > 0 ? column->width : std::max(column->fittedWidth, narrowestColumn);
        used += column->shownWidth;
        // Check box columns keep their width; the others share the spare room in proportion to
        // theirs.
        stretchable += column->isCheckBox() ? 0 : column->shownWidth;
    }
    const int room = q->viewport()->width();
    // Once the user has sized the columns the spare room stays empty, so that his widths hold.
    int spare = stretch && !userSized ? std::max(0, room - used) : 0;
    int left = 0;
    for (const ColumnPtr &column : shown) {
        if (!column->isCheckBox()) {
            // Each share is taken from what is left, so rounding loses no pixel. Widths 100, 200
            // and 100 with 50 to spare get 12, then 38 * 200 / 300 = 25, then the last 13. The
            // divisor is not 0, as it still contains this column's own width.
            const int share = spare * column->shownWidth / stretchable;
            // The old width has to be subtracted before the share is added to it.
            stretchable -= column->shownWidth;
            spare -= share;
            column->shownWidth += share;
        }
        // Each column takes its new place here; the rows need painting again only if one has
        // really moved.
        allRowsLookStale |= std::exchange(column->left, left) != left;
        left += column->shownWidth;
    }
    allRowsLookStale |= std::exchange(columnsWidth, left) != left;
    header->showColumns();

    q->horizontalScrollBar()->setRange(0, std::max(0, left - room));
    q->horizontalScrollBar()->setPageStep(room);
    q->horizontalScrollBar()->setSingleStep(3 * indent);
    // The vertical bar counts lines and the horizontal one pixels, which rectOf() and hitAt() rely
    // on.
    q->verticalScrollBar()->setRange(0, std::max(0, rows.lineCount() - pageLines()));
    q->verticalScrollBar()->setPageStep(pageLines());
}

void DataGrid::Private::layOutBands()
{
    footer->setVisible(std::ranges::any_of(
        shown, [](const ColumnPtr &column) { return column->footer != ColumnSetup::Footer::None; }));
    filterNote->setVisible(!rows.filters.isEmpty());
    filterNote->setText(filterSummary());

    // The header is as high as its tallest caption needs: two line breaks add two text heights to
    // the usual line.
    qsizetype captionBreaks = 0;
    for (const ColumnPtr &column : shown)
        captionBreaks = std::max(captionBreaks, column->caption.count('\n'));
    // A hidden band takes no room. isVisibleTo() also answers rightly before the grid itself is
    // shown.
    const auto heightOf = [this](const QWidget *band, int height) { return band->isVisibleTo(q) ? height : 0; };
    const int findHeight = heightOf(findBox, findBox->sizeHint().height() + 2 * findBoxMargin);
    const int headerHeight = heightOf(header, lineHeight + int(captionBreaks) * q->fontMetrics().height());
    const int footerHeight = heightOf(footer, lineHeight + 2);
    const int noteHeight = heightOf(filterNote, lineHeight);
    // New margins resize the viewport, which leads to another layout, so they are set only when
    // they differ.
    if (const QMargins margins(0, findHeight + headerHeight, 0, footerHeight + noteHeight);
        margins != q->viewportMargins())
        q->setViewportMargins(margins);

    // Read after the margins are set, since they move the viewport. From top to bottom come the
    // find box, the header, the viewport, the footer and the filter note.
    const QRect view = q->viewport()->geometry();
    const int findTop = view.top() - headerHeight - findHeight;
    findBox->setGeometry(QRect(view.left(), findTop, view.width(), findHeight) - (QMargins() + findBoxMargin));
    header->setGeometry(view.left(), view.top() - headerHeight, view.width(), headerHeight);
    // QRect's bottom() is the last row of pixels inside, hence the 1.
    footer->setGeometry(view.left(), view.bottom() + 1, view.width(), footerHeight);
    filterNote->setGeometry(view.left(), view.bottom() + 1 + footerHeight, view.width(), noteHeight);
}

/// True when a scroll bar had to come or go, and the viewport has its new size.
bool DataGrid::Private::placeScrollBars()
{
    const auto needed = [](const QScrollBar *bar, Qt::ScrollBarPolicy policy) {
        return policy == Qt::ScrollBarAlwaysOn || (policy == Qt::ScrollBarAsNeeded && bar->minimum() < bar->maximum());
    };
    const QScrollBar *across = q->horizontalScrollBar();
    const QScrollBar *down = q->verticalScrollBar();
    // Compares the bars wanted for the new ranges with those on show. If they agree nothing is
    // done, which lets a caller that repeats the layout come to an end.
    if (needed(across, q->horizontalScrollBarPolicy()) == across->isVisibleTo(q)
        && needed(down, q->verticalScrollBarPolicy()) == down->isVisibleTo(q))
        return false;
    // The scroll area shows and hides its bars on a layout request, which it otherwise only gets later.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(q, &request);
    return true;
}

/// The focused row stays in sight when a scroll bar appears or a splitter moves.
void DataGrid::Private::viewportResized(QSize before)
{
    // The scroll bar still has its old value here, so together with the old height it tells
    // whether the row was in sight before.
    const int linesAbove = lineOf(current()) - q->verticalScrollBar()->value();
    const bool wasInSight = lineOf(current()) >= 0 && linesAbove >= 0 && linesAbove < before.height() / lineHeight;
    // A row that the user had scrolled away from is not pulled back into sight.
    invalidate(wasInSight ? Cursor : Geometry);
    settle();
}

int DataGrid::Private::pageLines() const
{
    // Counts whole lines only, and at least one, so a very low viewport still scrolls.
    return std::max(1, q->viewport()->height() / lineHeight);
}

int DataGrid::Private::indentOf(int node, const ColumnPtr &column) const
{
    if (!rows.isTree())
        return 0;
    // Only the first column that is no check box shows the tree. Depth 0 is indented by one step,
    // depth 2 by three.
    const auto first = std::ranges::find_if(shown, [](const ColumnPtr &each) { return !each->isCheckBox(); });
    return first != shown.end() && *first == column ? (rows.node(node).depth + 1) * indent : 0;
}

QRect DataGrid::Private::rectOf(int line, const ColumnSetup &column) const
{
    // In the viewport's coordinates; the result lies outside it for a cell that is scrolled away.
    return {column.left - q->horizontalScrollBar()->value(), (line - q->verticalScrollBar()->value()) * lineHeight,
            column.shownWidth, lineHeight};
}

QRect DataGrid::Private::buttonRect() const
{
    const int line = lineOf(current());
    // The empty rectangle tells callers that there is no button; syncEditor() then gives the
    // editor the whole cell.
    if (line < 0 || !focusedColumn || focusedColumn->button == ColumnSetup::Button::None
        || !canEdit(current(), *focusedColumn))
        return {};
    const QRect cell = rectOf(line, *focusedColumn);
    return {cell.right() - buttonWidth, cell.top() + 1, buttonWidth - 1, cell.height() - 3};
}

DataGrid::Private::Hit DataGrid::Private::hitAt(QPoint position) const
{
    // Positions above the viewport are caught first, because integer division rounds towards 0 and
    // would take -5 for the first line.
    Hit hit{position.y() < 0 ? -1 : rows.nodeAt(q->verticalScrollBar()->value() + position.y() / lineHeight)};
    if (hit.node >= 0 && !rows.node(hit.node).isGroup)
        hit.row = rowOf(rows.node(hit.node).row);
    const int x = position.x() + q->horizontalScrollBar()->value();
    for (const ColumnPtr &column : shown) {
        // The right edge belongs to the next column, so a position hits at most one. Beyond the
        // last column none is set.
        if (x >= column->left && x < column->left + column->shownWidth)
            hit.column = column;
    }
    return hit;
}

void DataGrid::Private::scrollToLine(int line)
{
    // Until it is shown the grid does not know its height.
    if (line < 0 || !q->isVisible())
        return;
    int headings = 0;
    while (line - headings > 0 && rows.node(rows.nodeAt(line - headings - 1)).isGroup
           && rows.isExpanded(rows.nodeAt(line - headings - 1)))
        ++headings;
    QScrollBar *bar = q->verticalScrollBar();
    bar->setValue(std::max(std::min(bar->value(), line - headings), line - pageLines() + 1));
}

void DataGrid::Private::scrollToColumn(const ColumnPtr &column)
{
    if (!q->isVisible())
        return;
    QScrollBar *bar = q->horizontalScrollBar();
    const int rightmost = column->left + column->shownWidth - q->viewport()->width();
    // A column at 500, 100 wide, in a viewport of 400 moves the bar from 0 to 200. The left edge
    // is applied last and wins when the column is wider than the viewport.
    bar->setValue(std::min(std::max(bar->value(), rightmost), column->left));
}

} // namespace quvex
