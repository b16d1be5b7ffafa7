// How a DataGrid draws the lines that are on screen, and its footer.

#include "platform/ui/grid/cell_editor.h"
#include "platform/ui/grid/data_grid_p.h"
#include "platform/ui/grid/glyphs.h"
#include "platform/ui/grid/grid_header.h"
#include "platform/ui/kept_picture.h"
#include "platform/ui/skin.h"

#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStaticText>

namespace quvex {

namespace {
constexpr int padding = DataGrid::Private::cellPadding;

// Partly transparent, so a coloured or tinted row shows through its lines. Where two such lines
// overlap they come out darker, which paintRow() avoids.
QColor gridLineColor()
{
    QColor line = currentSkin().line;
    line.setAlphaF(0.55F);
    return line;
}

/// Shaping a text costs far more than drawing it, and every keystroke repaints a screen of cells that have not changed.
const QStaticText &shapedText(const QPainter &painter, const QString &text, int width)
{
    constexpr int mostTexts = 4000;
    // Never destroyed: it holds fonts, which must not be released after the application has gone.
    static auto &shaped = *new QHash<std::pair<QFont, std::pair<QString, int>>, QStaticText>;
    // The whole cache is dropped when full, before the new entry goes in, so the entry returned
    // below is never among those cleared by its own call.
    if (shaped.size() >= mostTexts)
        shaped.clear();
    // The reference holds only until the next call, since an insertion may move or clear the
    // entries. The font is part of the key, so bold and normal forms of one text are kept apart.
    QStaticText &entry = shaped[{painter.font(), {text, width}}];
    // A text that was elided to nothing looks like a new entry and is simply shaped again.
    if (entry.text().isEmpty()) {
        // A cell is one line high, so line breaks become spaces before the text is cut to the
        // width.
        const QString oneLine = QString(text).replace('\n', ' ').remove('\r');
        // Without this a value that looks like markup would be drawn as markup.
        entry.setTextFormat(Qt::PlainText);
        entry.setText(painter.fontMetrics().elidedText(oneLine, Qt::ElideRight, width));
        // Lays the text out in the painter's font now. drawText() asks for size() before anything
        // is drawn, and would otherwise get the size in the default font.
        entry.prepare(QTransform(), painter.font());
    }
    return entry;
}

/// Returns where the text stands. The `gap` after it gives way in a narrow cell.
QRectF drawText(QPainter &painter, const QRect &cell, const QString &text, Qt::Alignment alignment, int gap = 0)
{
    if (text.isEmpty())
        return {};
    // The bottom pixel is left to the grid line.
    const QRect box = cell.adjusted(padding, 0, -padding, -1);
    // One pixel to spare, since the measured width is rounded.
    const QStaticText &shaped = shapedText(painter, text, box.width() + 1);
    const QSizeF spare = QSizeF(box.size()) - shaped.size();
    const double share = alignment & Qt::AlignRight ? 1 : alignment & Qt::AlignHCenter ? 0.5 : 0;
    // In a box of 100 a right-aligned text of 60 with a gap of 8 starts at 40 - 8 = 32. With only
    // 5 to spare it starts at 0, as does every left-aligned text, so the gap never pushes a text
    // out of its cell.
    const QPointF corner = box.topLeft() + QPointF(std::max(0.0, spare.width() * share - gap), spare.height() / 2);
    painter.drawStaticText(corner, shaped);
    return {corner, shaped.size()};
}

// The gap is measured in the painter's current font, so setBold() has to come first.
QRectF drawValue(QPainter &painter, const QRect &cell, const ColumnSetup &column, const QString &text,
                 Qt::Alignment alignment)
{
    return drawText(painter, cell, text, alignment, column.decimalGap(text, painter.fontMetrics()));
}

// One painter serves many cells and keeps its font between them, so callers state bold or not
// before each text instead of only switching it on.
void setBold(QPainter &painter, bool bold)
{
    QFont font = painter.font();
    if (font.bold() == bold)
        return;
    font.setBold(bold);
    painter.setFont(font);
}
} // namespace

/// While a line is being typed only that line is painted again, so that a full screen is no slower than an empty one.
/// Groups and trees are painted whole: a value shows in its group's totals too, and the cursor may unfold a branch.
void DataGrid::Private::schedulePainting()
{
    const bool isTyping =
        editor->isOpen() && editor->row() == current() && focusedColumn && rows.groups.isEmpty() && !rows.isTree();
    // The flag stands first in the condition so that it is read and cleared on every call, typing
    // or not.
    if (std::exchange(allRowsLookStale, false) || !isTyping)
        q->viewport()->update();
    else
        q->viewport()->update(0, rectOf(lineOf(current()), *focusedColumn).top(), q->viewport()->width(), lineHeight);
    // Painted whole even while typing, as the totals in the footer may follow the value.
    header->viewport()->update();
    footer->update();
}

// The flag is set only while settle() runs and gets its former value back on return. Painting that
// asks for lines or rectangles comes after this call.
void DataGrid::Private::settleToPaint()
{
    // Nothing moves while a part of the grid is painted.
    const QScopedValueRollback keepPlaces(painting, true);
    settle();
}

void DataGrid::Private::paintRows(const QRect &exposed)
{
    settleToPaint();
    QPainter painter(q->viewport());
    // The active colour is used in an inactive window too, so the background does not change with
    // the focus.
    painter.fillRect(exposed, q->palette().color(QPalette::Active, QPalette::Base));
    // The scroll bar counts lines, not pixels.
    const int top = q->verticalScrollBar()->value();
    const int last = std::min(top + exposed.bottom() / lineHeight, rows.lineCount() - 1);
    for (int line = top + exposed.top() / lineHeight; line <= last; ++line) {
        if (rows.node(rows.nodeAt(line)).isGroup)
            paintGroup(painter, line);
        else
            paintRow(painter, line);
    }
    // Both frames come after all the lines, or the background of a line painted later could cover
    // them.
    paintCurrentRow(painter);
    paintFocusedCell(painter);

    if (dragging && dragging->dragged && dragging->target) {
        const int target = lineOf(dragging->target);
        const int edge = target - top + (target > lineOf(dragging->dragged) ? 1 : 0);
        painter.fillRect(0, edge * lineHeight - 1, q->viewport()->width(), 2, currentSkin().accent);
    }
}

void DataGrid::Private::paintRow(QPainter &painter, int line)
{
    const DataRow row = rowOf(rows.node(rows.nodeAt(line)).row);
    if (!row)
        return;
    // The row's style is asked for once and handed to lookOf() for each cell.
    const CellLook rowLook = rowStyle ? askQuietly(rowStyle, row) : CellLook();
    // With MultiRow the strong tint goes to every selected row. Otherwise it goes to the current
    // row, and other selected rows get the weak one.
    const bool focused = selection == Selection::MultiRow ? q->isSelected(row) : row == current();
    const bool marked = focused || q->isSelected(row);
    const QColor mark = currentSkin().tint(focused ? 0.17 : 0.07);
    const QColor gridLine = gridLineColor();
    for (const ColumnPtr &column : shown) {
        const QRect cell = rectOf(line, *column);
        if (!cell.intersects(q->viewport()->rect()))
            continue;
        const CellLook look = lookOf(row, *column, rowLook);
        // A colour of the cell's own replaces the tint, so on a focused row it is darkened to
        // still stand out.
        if (look.background.isValid())
            painter.fillRect(cell, focused ? look.background.darker(112) : look.background);
        else if (marked)
            painter.fillRect(cell, mark);
        glyphs::rule(painter, {cell.left(), cell.bottom(), cell.width(), 1}, gridLine);
        // One pixel shorter than the cell, because the rule above already covers the corner and
        // the colour is translucent.
        glyphs::rule(painter, {cell.right(), cell.top(), 1, cell.height() - 1}, gridLine);
        paintCell(painter, line, column, look);
    }
}

// Relies on paintRow() having filled the background and drawn the lines, and draws only the
// content over them.
void DataGrid::Private::paintCell(QPainter &painter, int line, const ColumnPtr &column, const CellLook &look)
{
    const int node = rows.nodeAt(line);
    const DataRow row = rowOf(rows.node(node).row);
    QRect cell = rectOf(line, *column);
    if (column->isCheckBox()) {
        // A check box column that is neither bound nor the selector stays blank.
        if (column->isBound() || column->selector)
            glyphs::checkBox(painter, cell, isTicked(row, *column) ? Qt::Checked : Qt::Unchecked,
                             canEdit(row, *column));
        return;
    }
    // The chevron takes the last step of the inset and the text follows it. With an indent of 18
    // and an inset of 36, the chevron's box starts at 21 and the text's cell at 34.
    if (const int inset = indentOf(node, column); inset > 0) {
        if (rows.hasChildren(node))
            glyphs::chevron(painter, QRect(cell.left() + inset - indent + 3, cell.top(), indent, cell.height()),
                            rows.isExpanded(node) ? Qt::DownArrow : Qt::RightArrow, colors::muted);
        cell.setLeft(cell.left() + inset - 2);
    }
    // The text must not run under the button. drawText() takes the padding off again, so adding it
    // here ends the text 2 pixels before the button.
    if (column == focusedColumn && row == current() && q->containsFocus() && buttonRect().isValid())
        cell.setRight(buttonRect().left() + padding - 2);
    const QColor usual = column->link ? colors::note : q->palette().color(QPalette::Text);
    // A colour from the style wins over the link colour, and the underline below takes whichever
    // was used.
    painter.setPen(look.text.isValid() ? look.text : usual);
    setBold(painter, look.bold);
    // Indented cells are aligned left whatever the column says, since the depth would not show
    // otherwise.
    const Qt::Alignment alignment = indentOf(node, column) > 0 ? Qt::AlignLeft : column->cellAlignment();
    const QRect text = drawValue(painter, cell, *column, column->cellText(row), alignment).toRect();
    // Qt draws a font's own underline beside a static text instead of under it.
    if (column->link)
        glyphs::rule(painter, {text.left(), text.bottom() - 1, text.width(), 1}, painter.pen().color());
}

void DataGrid::Private::paintGroup(QPainter &painter, int line)
{
    const int node = rows.nodeAt(line);
    // Spans the viewport instead of the columns, so the title stays in place when the columns
    // scroll sideways.
    const QRect band(0, (line - q->verticalScrollBar()->value()) * lineHeight, q->viewport()->width(), lineHeight);
    painter.fillRect(band, currentSkin().band);
    glyphs::rule(painter, {band.left(), band.bottom(), band.width(), 1}, gridLineColor());
    const int inset = rows.node(node).depth * indent;
    glyphs::chevron(painter, QRect(inset + 3, band.top(), indent, band.height()),
                    rows.isExpanded(node) ? Qt::DownArrow : Qt::RightArrow, colors::muted);

    const QString title = rows.groupTitle(node);
    const QRect titleBox = band.adjusted(inset + indent - 2, 0, 0, 0);
    painter.setPen(q->palette().color(QPalette::Text));
    setBold(painter, true);
    drawText(painter, titleBox, title, Qt::AlignLeft);
    // Measured after setBold(), as the title is drawn bold. A total whose cell starts before this
    // point is left out: if the title ends at 260, a sum at 200 is skipped and one at 300 is
    // drawn.
    const int titleEnd = titleBox.left() + painter.fontMetrics().horizontalAdvance(title) + padding;
    for (const ColumnPtr &column : shown) {
        const QRect cell = rectOf(line, *column);
        if (column->footer == ColumnSetup::Footer::Sum && cell.left() >= titleEnd && cell.intersects(band))
            drawValue(painter, cell, *column, column->totalText(total(*column, rows.rowsUnder(node))), Qt::AlignRight);
    }
}

/// A row's own colour may be anything, the accent included, so the current row is told by its shape: a dark frame
/// around the whole line with a light one inside it, which reads on white, on the tint and on a coloured row alike.
void DataGrid::Private::paintCurrentRow(QPainter &painter)
{
    const int line = lineOf(current());
    // Group lines get no frame, nor does a current row that has no line.
    if (line < 0 || shown.empty() || rows.node(rows.nodeAt(line)).isGroup)
        return;
    const QRect first = rectOf(line, *shown.front());
    // Runs from the first shown column to the last, so its ends may lie outside the viewport.
    const QRect band(first.left(), first.top(), rectOf(line, *shown.back()).right() + 1 - first.left(), lineHeight);
    if (!band.intersects(q->viewport()->rect()))
        return;
    const QColor inner(255, 255, 255, 200);
    if (landsOnWholePixels(painter, band.topLeft())) {
        // The same two lines as strokes give, which cost far more on a wide grid.
        const auto outline = [&](const QRect &box, int width, const QColor &color) {
            painter.fillRect(box.left(), box.top(), box.width(), width, color);
            painter.fillRect(box.left(), box.bottom() - width + 1, box.width(), width, color);
            // The sides start below the top strip and end above the bottom one. The inner colour
            // is translucent and would show brighter corners if the strips overlapped.
            painter.fillRect(box.left(), box.top() + width, width, box.height() - 2 * width, color);
            painter.fillRect(box.right() - width + 1, box.top() + width, width, box.height() - 2 * width, color);
        };
        outline(band, 2, colors::currentRow);
        outline(band.adjusted(2, 2, -2, -2), 1, inner);
        return;
    }
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colors::currentRow, 2));
    // A stroke lies half on each side of its path. The pen of 2 at an inset of 1 covers pixels 0
    // to 2, and the pen of 1 at 2.5 covers 2 to 3, so the two frames touch without overlapping.
    painter.drawRect(QRectF(band).adjusted(1, 1, -1, -1));
    painter.setPen(QPen(inner, 1));
    painter.drawRect(QRectF(band).adjusted(2.5, 2.5, -2.5, -2.5));
    painter.restore();
}

void DataGrid::Private::paintFocusedCell(QPainter &painter)
{
    const int line = lineOf(current());
    // Where whole rows are selected, a single cell is framed only while it is being edited.
    if (line < 0 || !focusedColumn || !q->containsFocus() || (selection == Selection::Row && !editor->isOpen()))
        return;
    const QRect cell = rectOf(line, *focusedColumn);
    const QRectF button = buttonRect();
    if (editor->isOpen() && button.isValid()) {
        // Clears what the row has painted there before the symbol is drawn.
        painter.fillRect(button, q->palette().color(QPalette::Base));
        painter.setPen(colors::muted);
        if (focusedColumn->button == ColumnSetup::Button::Action) {
            painter.drawText(button, Qt::AlignCenter, QStringLiteral("…"));
        } else if (focusedColumn->button == ColumnSetup::Button::List) {
            glyphs::chevron(painter, button, Qt::DownArrow, colors::muted);
        } else {
            // Two arrows, 4 pixels above and below the middle, for a button that is neither an
            // action nor a list.
            glyphs::chevron(painter, button.translated(0, -4), Qt::UpArrow, colors::muted);
            glyphs::chevron(painter, button.translated(0, 4), Qt::DownArrow, colors::muted);
        }
    }
    painter.setPen(currentSkin().accent);
    painter.setBrush(Qt::NoBrush);
    // An outline reaches one pixel beyond its rectangle's width. For a cell 100 wide from x 0, the
    // right edge falls on 98, beside the grid line on 99.
    painter.drawRect(cell.adjusted(0, 0, -2, -2));
}

void DataGrid::Private::paintFooter()
{
    settleToPaint();
    QPainter painter(footer);
    painter.fillRect(footer->rect(), currentSkin().band);
    painter.fillRect(0, 0, footer->width(), 1, currentSkin().line);
    painter.setPen(q->palette().color(QPalette::Text));
    setBold(painter, true);
    for (const ColumnPtr &column : shown) {
        const QRect cell(rectOf(0, *column).left(), 1, column->shownWidth, footer->height());
        if (column->footer != ColumnSetup::Footer::None && cell.intersects(footer->rect()))
            drawValue(painter, cell, *column, footerText(*column),
                      column->footer == ColumnSetup::Footer::Sum ? Qt::AlignRight : column->cellAlignment());
    }
}

} // namespace quvex
