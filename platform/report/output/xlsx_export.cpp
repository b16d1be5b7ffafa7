/*
 * Turns a document into one worksheet by laying a grid through the edges of its items and writing
 * each item as a merged cell. Column lines are collected from all pages first, because the pages
 * stand one below the other and share the columns; row lines are collected page by page. Texts
 * claim their cells before frames and blanks, and what no longer finds free cells is left out.
 * Drawings are inserted as pictures, except check boxes, which become text.
 */
#include "platform/core/numbers.h"
#include "platform/report/output/exports.h"
#include "platform/report/output/painting.h"
#include "platform/workbook/workbook_writer.h"

#include <QBuffer>
#include <QRegion>

#include <set>

namespace quvex::report {

namespace {

/// The lines of a grid in which every item begins and ends on a line.
class GridLines
{
public:
    void add(double from, double to) { m_lines.insert({snapped(from), snapped(to)}); }
    // The position must have been added before; otherwise the result is the number of lines.
    int indexOf(double position) const { return int(std::distance(m_lines.begin(), m_lines.find(snapped(position)))); }

    /// Between neighbouring lines, in millimetres.
    QList<double> gaps() const
    {
        QList<double> gaps;
        for (auto line = m_lines.begin(); line != m_lines.end() && std::next(line) != m_lines.end(); ++line)
            gaps << (*std::next(line) - *line) * Step;
        return gaps;
    }

private:
    static constexpr double Step = 0.5;
    // The offset keeps the usual round measures away from the point where rounding could go either way.
    static int snapped(double position) { return qRound(position / Step + 0.013); }

    std::set<int> m_lines;
};

CellStyle styleOf(const Item &item)
{
    const Look &look = *item.look;
    CellStyle style{.bold = look.bold,
                    .alignment = item.alignment(),
                    .wrap = item.lines.contains('\n'),
                    .borders = look.border,
                    .color = look.color.rgb(),
                    .fontName = look.font,
                    .fontSize = std::floor(look.size * item.scale * 2) / 2};
    if (look.background.isValid())
        style.background = look.background.rgb();
    return style;
}

// Good for one write(), because the column lines and the first free row build up in it.
class SheetExport
{
public:
    // Cells do not arrive from top to bottom, as writePage() takes the texts first.
    explicit SheetExport(const QString &path) : m_writer(path, WorkbookWriter::Order::Any) {}

    void write(const Document &document)
    {
        for (const Page &page : document.pages) {
            for (const Item &item : page.items)
                m_columns.add(item.rect.left(), item.rect.right());
        }
        int column = 0;
        for (const double width : m_columns.gaps())
            m_writer.setColumnWidth(column++, charactersIn(width));

        QList<int> pageStarts;
        for (const Page &page : document.pages) {
            pageStarts << m_firstRow;
            writePage(page);
        }
        // The first page starts the sheet anyway, so just the later starts are passed. The
        // document needs at least one page.
        m_writer.setPages(document.pages.front().size, pageStarts.mid(1));
        m_writer.save();
    }

private:
    /// A character of the default font is 7 pixels wide, and a column has 5 more for its edges.
    static double charactersIn(double millimetres)
    {
        const double pixels = millimetres / MillimetresPerInch * 96;
        // Both formulas give 1 at 12 pixels, so widths do not jump there. 25.4 mm are 96 pixels,
        // or 13 characters.
        return pixels > 12 ? (pixels - 5) / 7 : pixels / 12;
    }

    void writePage(const Page &page)
    {
        GridLines rows;
        for (const Item &item : page.items)
            rows.add(item.rect.top(), item.rect.bottom());

        // Cells cannot overlap as items can, so those that say something come before frames and blanks.
        std::vector<const Item *> items;
        for (const Item &item : page.items)
            items.push_back(&item);
        // Stable, so items of the same kind keep their order on the page, and the earlier one wins
        // a contested cell.
        std::ranges::stable_partition(items, [](const Item *item) { return !item->lines.isEmpty(); });
        QRegion taken;
        for (const Item *item : items) {
            QRect cells(
                QPoint(m_columns.indexOf(item->rect.left()), m_firstRow + rows.indexOf(item->rect.top())),
                QPoint(m_columns.indexOf(item->rect.right()) - 1, m_firstRow + rows.indexOf(item->rect.bottom()) - 1));
            // Before the test for taken cells, so a picture appears even where a text already has
            // the place.
            if (item->drawing && !isCheckBox(*item))
                writeDrawing(*item->drawing, cells.topLeft());
            // A text moves into the first free rectangle of its area: if columns 0 and 1 of 0 to 5
            // are taken, it gets 2 to 5.
            if (taken.intersects(cells) && !item->lines.isEmpty())
                cells = (QRegion(cells) - taken).isEmpty() ? QRect() : *(QRegion(cells) - taken).begin();
            if (cells.isEmpty() || taken.intersects(cells))
                continue;
            taken += cells;
            writeCell(*item, cells);
        }
        // Moves m_firstRow past this page, so it has to come after the cells, whose rows are
        // counted from it.
        for (const double height : rows.gaps())
            m_writer.setRowHeight(m_firstRow++, height / MillimetresPerPoint);
    }

    static bool isCheckBox(const Item &item) { return item.text.startsWith(u'☑') || item.text.startsWith(u'☐'); }

    void writeCell(const Item &item, const QRect &cells)
    {
        CellStyle style = styleOf(item);
        QVariant value = item.drawing && !isCheckBox(item) ? QString() : item.text;
        // "1,234.50" is stored as the number 1234.5 with the format "#,##0.00", so it looks the
        // same and can be calculated with. A text that does not parse stays text.
        if (const auto number = item.isNumber ? parseNumber(QString(item.text).remove(',')) : std::nullopt) {
            const qsizetype decimals = item.text.section('.', 1).size();
            style.numberFormat =
                (item.text.contains(',') ? "#,##0" : "0") + (decimals ? '.' + QString(decimals, '0') : "");
            value = *number;
        }
        m_writer.writeMerged(cells.top(), cells.left(), cells.height(), cells.width(), value, m_writer.addStyle(style));
    }

    void writeDrawing(const Drawing &drawing, QPoint cell)
    {
        // The picture carries its resolution, and the spreadsheet sizes it by that.
        QBuffer png;
        renderImage(drawing.size, 288, [&](QPainter &painter) { paintDrawing(painter, drawing); }).save(&png, "PNG");
        m_writer.insertPicture(cell.y(), cell.x(), png.data());
    }

    WorkbookWriter m_writer;
    GridLines m_columns;
    int m_firstRow = 0;
};

} // namespace

void exportXlsx(const Document &document, const QString &path)
{
    SheetExport(path).write(document);
}

} // namespace quvex::report
