#pragma once

#include <QList>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace quvex {

/// How a cell looks. Colours are 0xRRGGBB.
struct CellStyle
{
    /// In the spreadsheet's notation: "0.00", "#,##0.##", "yyyy-mm-dd", or "@" for text.
    QString numberFormat{};
    bool bold = false;
    Qt::Alignment alignment{};
    bool wrap = false;
    Qt::Edges borders{};
    std::optional<quint32> background{};
    std::optional<quint32> color{};
    QString fontName{};
    double fontSize = 0;

    bool operator==(const CellStyle &) const = default;
};

/// Writes a new .xlsx file. Rows and columns count from 0. The file is not touched before save() succeeds.
class WorkbookWriter
{
public:
    enum class Order {
        RowByRow, ///< Rows come in ascending order and take no memory.
        Any,      ///< The sheet is held in memory, which merged cells need.
    };

    /// A style that was added to the workbook; `Style{}` is the default look.
    enum class Style {};

    explicit WorkbookWriter(const QString &path, Order order = Order::RowByRow);
    ~WorkbookWriter();

    /// Equal styles give the same result. Add them before the loop over the rows.
    Style addStyle(const CellStyle &style);

    /// Numbers and dates keep their type, and text stays text whatever it looks like. NULL leaves the cell blank.
    /// A date without a style is shown as "yyyy-mm-dd", with its time when it has one.
    void write(int row, int column, const QVariant &value, Style style = {});
    void writeMerged(int row, int column, int rowSpan, int columnSpan, const QVariant &value, Style style = {});
    void insertPicture(int row, int column, const QByteArray &png, double scale = 1);

    /// The width is in characters, as the spreadsheet counts them: a Chinese character takes two.
    void setColumnWidth(int column, double characters);
    void setRowHeight(int row, double points);
    /// Keeps the first rows in sight while the rest scrolls.
    void freezeRows(int count);
    /// Makes the sheet look and print like a document: no grid lines, one page wide, a new page before the given rows.
    void setPages(QSizeF paperMillimetres, const QList<int> &breakBeforeRows);

    /// Puts the finished workbook in the place of the file. Throws Error when it cannot.
    void save();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace quvex
