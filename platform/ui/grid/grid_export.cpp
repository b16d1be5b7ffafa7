// A DataGrid as a workbook.

#include "platform/ui/grid/data_grid_p.h"
#include "platform/workbook/workbook_writer.h"

namespace quvex {

namespace {
constexpr quint32 bandColor = 0xEEF1F5;
// Turns the grid's pixels into the character units of a sheet's columns: 130 pixels become 20.
constexpr double pixelsPerCharacter = 6.5;
constexpr Qt::Edges allEdges = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;

/// The spreadsheet's format that shows a number as `shown` does: digits and commas, and maybe a point with decimals
/// after them. "0.##" itself would not do: it writes "5.". Empty when `shown` is more than a number.
QString formatShowing(QStringView shown)
{
    // The format needs no sign, since a spreadsheet puts the minus before a negative number by
    // itself.
    if (shown.startsWith(u'-'))
        shown = shown.sliced(1);
    const qsizetype point = shown.indexOf(u'.');
    const QStringView whole = point < 0 ? shown : shown.first(point);
    const QStringView decimals = point < 0 ? QStringView() : shown.sliced(point + 1);
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // "1,234.50" passes and gives "#,##0.00", "12.5" gives "0.0". "12 kg", "5." and an empty text
    // fail, and cellValue() then writes the text.
    const bool number = !whole.isEmpty() && std::ranges::all_of(whole, [&](QChar c) { return isDigit(c) || c == u','; })
                        && (point < 0 || (!decimals.isEmpty() && std::ranges::all_of(decimals, isDigit)));
    if (!number)
        return {};
    static const QString plain[] = {"0", "0.0", "0.00", "0.000", "0.0000"};
    const bool grouped = whole.contains(u',');
    if (!grouped && decimals.size() < std::ssize(plain))
        return plain[decimals.size()];
    return (grouped ? "#,##0" : "0") + (decimals.isEmpty() ? QString() : '.' + QString(decimals.size(), u'0'));
}

std::optional<quint32> rgbOf(const QColor &color)
{
    // An unset colour stays unset, so the sheet's own applies. The mask drops the alpha channel.
    return color.isValid() ? std::optional(color.rgb() & RGB_MASK) : std::nullopt;
}

// Writes what the grid shows, line by line: the header, then each node as a row or a group title
// with its sums, then the footer. Each cell starts from its text on screen, and cellValue()
// decides whether a number can stand in for it. The grid must be settled before, since order,
// widths and decimals are taken as they are.
class GridExport
{
public:
    GridExport(DataGrid::Private &grid, const QString &path) : m_grid(grid), m_book(path), m_columns(grid.shown)
    {
        // The selector column has no data to export. The list is a copy, so the grid keeps the
        // column.
        std::erase_if(m_columns, [](const ColumnPtr &column) { return column->selector; });
    }

    void write()
    {
        writeHeader();
        const GridRows &rows = m_grid.rows;
        for (int node = 0; node < int(rows.nodes().size()); ++node) {
            if (rows.node(node).isGroup)
                writeTotals(rows.rowsUnder(node), indentation(node) + rows.groupTitle(node));
            else
                writeRow(node);
        }
        // Asks whether the footer would show within the grid, which also holds while the grid's
        // window is hidden.
        if (m_grid.footer->isVisibleTo(m_grid.q))
            writeTotals(rows.order(), {});
        m_book.save();
    }

private:
    QString indentation(int node) const { return QString(m_grid.rows.node(node).depth, u'　'); }

    void writeHeader()
    {
        const auto style = m_book.addStyle(
            {.bold = true, .alignment = Qt::AlignCenter, .wrap = true, .borders = allEdges, .background = bandColor});
        for (int index = 0; const ColumnPtr &column : m_columns) {
            // The width is 0 for a column that fits its content, so the fitted width then decides.
            m_book.setColumnWidth(index, std::max(column->width, column->fittedWidth) / pixelsPerCharacter);
            m_book.write(0, index++, column->caption, style);
        }
        m_book.freezeRows(1);
    }

    void writeRow(int node)
    {
        ++m_row;
        const DataRow row = m_grid.rowOf(m_grid.rows.node(node).row);
        // The style of the row is asked once and handed to lookOf() for each of its cells.
        const CellLook rowLook = m_grid.rowStyle ? askQuietly(m_grid.rowStyle, row) : CellLook();
        for (int index = 0; const ColumnPtr &column : m_columns) {
            const QString text = column->cellText(row);
            const CellLook look = m_grid.lookOf(row, *column, rowLook);
            CellStyle style{.bold = look.bold, .background = rgbOf(look.background), .color = rgbOf(look.text)};
            QVariant value;
            // The cell that carries the tree's indentation has to be text, even over a number,
            // because the indentation is made of characters.
            if (m_grid.indentOf(node, column) > 0) {
                // Wide spaces, one for each level, show the depth.
                value = indentation(node) + text;
            } else if (column->showsField() && isTemporal(column->type) && !text.isEmpty()) {
                // A date is written as a date, so the sheet can sort and calculate with it; the
                // format makes it look as in the grid. An empty one falls through and leaves the
                // cell blank.
                value = row.dateTime(column->fieldIndex);
                style.numberFormat = dateFormat(*column, text);
            } else {
                value = cellValue(text, column->showsNumber() ? row.value(column->fieldIndex) : QVariant(), style);
            }
            writeCell(index++, value, style);
        }
    }

    void writeTotals(std::span<const RowId> ids, const QString &title)
    {
        ++m_row;
        for (int index = 0; const ColumnPtr &column : m_columns) {
            CellStyle style{.bold = true, .background = bandColor};
            QVariant value;
            // The title takes the first cell of a group's line, in place of a sum that column may
            // have.
            if (index == 0 && !title.isEmpty()) {
                value = title;
            } else if (title.isEmpty() || column->footer == ColumnSetup::Footer::Sum) {
                const double total = m_grid.total(*column, ids);
                const bool summed = column->footer != ColumnSetup::Footer::Text;
                value = cellValue(column->totalText(total), summed ? total : column->footerFormat.toDouble(), style);
            }
            writeCell(index++, value, style);
        }
    }

    /// A number stays a number, to be calculated with; all else is the text as shown.
    static QVariant cellValue(const QString &text, const QVariant &number, CellStyle &style)
    {
        constexpr int exactDigits = 15;
        // Spreadsheets keep 15 significant digits, so a longer whole number, such as a 16-digit
        // code, would lose its last ones and is written as text. The length also counts commas and
        // the sign, which errs towards text.
        const bool exact = number.isValid() && (number.typeId() != QMetaType::LongLong || text.size() <= exactDigits);
        style.numberFormat = exact ? formatShowing(text) : QString();
        if (!style.numberFormat.isEmpty())
            return number;
        return text.isEmpty() ? QVariant() : text;
    }

    static QString dateFormat(const ColumnSetup &column, const QString &shown)
    {
        // "yyyy-MM-dd HH:mm" becomes "yyyy-mm-dd hh:mm". Spreadsheets read mm as minutes when it
        // stands next to hours, and as months otherwise.
        if (!column.format.isEmpty())
            return column.format.toLower();
        if (column.type == FieldType::Time)
            return "hh:mm:ss";
        // Without a format the cell's own text tells whether a time is shown.
        return shown.contains(':') ? "yyyy-mm-dd hh:mm:ss" : "yyyy-mm-dd";
    }

    void writeCell(int column, const QVariant &value, CellStyle style)
    {
        style.borders = allEdges;
        m_book.write(m_row, column, value, m_book.addStyle(style));
    }

    DataGrid::Private &m_grid;
    WorkbookWriter m_book;
    ColumnList m_columns;
    int m_row = 0;
};
} // namespace

void DataGrid::exportToXlsx(const QString &path) const
{
    // Pending changes to rows, widths and decimals must be carried out first, because the export
    // reads their results.
    d->settle();
    GridExport(*d, path).write();
}

} // namespace quvex
