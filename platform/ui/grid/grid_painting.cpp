// How a DataGrid draws the lines that are on screen, and its footer.

#include "platform/ui/grid/cell_editor.h"
#include "platform/ui/grid/data_grid_p.h"
#include "platform/ui/grid/glyphs.h"
#include "platform/ui/skin.h"

#include <QScrollBar>
#include <QStaticText>

namespace quvex {

namespace {
constexpr int padding = DataGrid::Private::cellPadding;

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
    if (shaped.size() >= mostTexts)
        shaped.clear();
    QStaticText &entry = shaped[{painter.font(), {text, width}}];
    if (entry.text().isEmpty()) {
        const QString oneLine = QString(text).replace('\n', ' ').remove('\r');
        entry.setTextFormat(Qt::PlainText);
        entry.setText(painter.fontMetrics().elidedText(oneLine, Qt::ElideRight, width));
        entry.prepare(QTransform(), painter.font());
    }
    return entry;
}

void drawText(QPainter &painter, const QRect &cell, const QString &text, Qt::Alignment alignment)
{
    if (text.isEmpty())
        return;
    const QRect box = cell.adjusted(padding, 0, -padding, -1);
    // One pixel to spare, since the measured width is rounded.
    const QStaticText &shaped = shapedText(painter, text, box.width() + 1);
    const QSizeF spare = QSizeF(box.size()) - shaped.size();
    const double share = alignment & Qt::AlignRight ? 1 : alignment & Qt::AlignHCenter ? 0.5 : 0;
    painter.drawStaticText(box.topLeft() + QPointF(spare.width() * share, spare.height() / 2), shaped);
}

void setFontStyle(QPainter &painter, bool bold, bool underline = false)
{
    QFont font = painter.font();
    if (font.bold() == bold && font.underline() == underline)
        return;
    font.setBold(bold);
    font.setUnderline(underline);
    painter.setFont(font);
}
} // namespace

void DataGrid::Private::paintRows()
{
    settle();
    QPainter painter(q->viewport());
    painter.fillRect(q->viewport()->rect(), q->palette().color(QPalette::Active, QPalette::Base));
    const int top = q->verticalScrollBar()->value();
    for (int line = top; line < rows.lineCount() && line <= top + pageLines(); ++line) {
        if (rows.node(rows.nodeAt(line)).isGroup)
            paintGroup(painter, line);
        else
            paintRow(painter, line);
    }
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
    const CellLook rowLook = rowStyle ? askQuietly(rowStyle, row) : CellLook();
    const bool focused = selection == Selection::MultiRow ? q->isSelected(row) : row == current();
    const bool marked = focused || q->isSelected(row);
    const QColor mark = currentSkin().tint(focused ? 0.17 : 0.07);
    const QColor gridLine = gridLineColor();
    for (const ColumnPtr &column : shown) {
        const QRect cell = rectOf(line, *column);
        if (!cell.intersects(q->viewport()->rect()))
            continue;
        const CellLook look = lookOf(row, *column, rowLook);
        if (look.background.isValid())
            painter.fillRect(cell, focused ? look.background.darker(112) : look.background);
        else if (marked)
            painter.fillRect(cell, mark);
        painter.fillRect(cell.left(), cell.bottom(), cell.width(), 1, gridLine);
        painter.fillRect(cell.right(), cell.top(), 1, cell.height() - 1, gridLine);
        paintCell(painter, line, column, look);
    }
}

void DataGrid::Private::paintCell(QPainter &painter, int line, const ColumnPtr &column, const CellLook &look)
{
    const int node = rows.nodeAt(line);
    const DataRow row = rowOf(rows.node(node).row);
    QRect cell = rectOf(line, *column);
    if (column->isCheckBox()) {
        if (column->isBound() || column->selector)
            glyphs::checkBox(painter, cell, isTicked(row, *column) ? Qt::Checked : Qt::Unchecked,
                             canEdit(row, *column));
        return;
    }
    if (const int inset = indentOf(node, column); inset > 0) {
        if (rows.hasChildren(node))
            glyphs::chevron(painter, QRect(cell.left() + inset - indent + 3, cell.top(), indent, cell.height()),
                            rows.isExpanded(node) ? Qt::DownArrow : Qt::RightArrow, colors::muted);
        cell.setLeft(cell.left() + inset - 2);
    }
    if (column == focusedColumn && row == current() && q->containsFocus() && buttonRect().isValid())
        cell.setRight(buttonRect().left() + padding - 2);
    const QColor usual = column->link ? colors::note : q->palette().color(QPalette::Text);
    painter.setPen(look.text.isValid() ? look.text : usual);
    setFontStyle(painter, look.bold, column->link);
    drawText(painter, cell, column->cellText(row),
             indentOf(node, column) > 0 ? Qt::AlignLeft : column->cellAlignment());
}

void DataGrid::Private::paintGroup(QPainter &painter, int line)
{
    const int node = rows.nodeAt(line);
    const QRect band(0, (line - q->verticalScrollBar()->value()) * lineHeight, q->viewport()->width(), lineHeight);
    painter.fillRect(band, currentSkin().band);
    painter.fillRect(band.left(), band.bottom(), band.width(), 1, gridLineColor());
    const int inset = rows.node(node).depth * indent;
    glyphs::chevron(painter, QRect(inset + 3, band.top(), indent, band.height()),
                    rows.isExpanded(node) ? Qt::DownArrow : Qt::RightArrow, colors::muted);

    const QString title = rows.groupTitle(node);
    const QRect titleBox = band.adjusted(inset + indent - 2, 0, 0, 0);
    painter.setPen(q->palette().color(QPalette::Text));
    setFontStyle(painter, true);
    drawText(painter, titleBox, title, Qt::AlignLeft);
    const int titleEnd = titleBox.left() + painter.fontMetrics().horizontalAdvance(title) + padding;
    for (const ColumnPtr &column : shown) {
        const QRect cell = rectOf(line, *column);
        if (column->footer == ColumnSpec::Footer::Sum && cell.left() >= titleEnd && cell.intersects(band))
            drawText(painter, cell, column->totalText(total(*column, rows.rowsUnder(node))), Qt::AlignRight);
    }
}

void DataGrid::Private::paintFocusedCell(QPainter &painter)
{
    const int line = lineOf(current());
    if (line < 0 || !focusedColumn || !q->containsFocus() || (selection == Selection::Row && !editor->isOpen()))
        return;
    const QRect cell = rectOf(line, *focusedColumn);
    const QRectF button = buttonRect();
    if (editor->isOpen() && button.isValid()) {
        painter.fillRect(button, q->palette().color(QPalette::Base));
        painter.setPen(colors::muted);
        if (focusedColumn->button == ColumnSpec::Button::Action) {
            painter.drawText(button, Qt::AlignCenter, QStringLiteral("…"));
        } else if (focusedColumn->button == ColumnSpec::Button::List) {
            glyphs::chevron(painter, button, Qt::DownArrow, colors::muted);
        } else {
            glyphs::chevron(painter, button.translated(0, -4), Qt::UpArrow, colors::muted);
            glyphs::chevron(painter, button.translated(0, 4), Qt::DownArrow, colors::muted);
        }
    }
    painter.setPen(currentSkin().accent);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cell.adjusted(0, 0, -2, -2));
}

void DataGrid::Private::paintFooter()
{
    settle();
    QPainter painter(footer);
    painter.fillRect(footer->rect(), currentSkin().band);
    painter.fillRect(0, 0, footer->width(), 1, currentSkin().line);
    painter.setPen(q->palette().color(QPalette::Text));
    setFontStyle(painter, true);
    for (const ColumnPtr &column : shown) {
        const QRect cell(rectOf(0, *column).left(), 1, column->shownWidth, footer->height());
        if (column->footer != ColumnSpec::Footer::None && cell.intersects(footer->rect()))
            drawText(painter, cell, footerText(*column),
                     column->footer == ColumnSpec::Footer::Sum ? Qt::AlignRight : column->cellAlignment());
    }
}

} // namespace quvex
