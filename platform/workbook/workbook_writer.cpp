#include "platform/workbook/workbook_writer.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cmath>
#include <vector>

namespace quvex {

namespace {

constexpr int MaxCellCharacters = 32767;
constexpr int MaxPageBreaks = 1023;
constexpr uint8_t PaperA4 = 9;

void check(lxw_error result)
{
    if (result == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)
        throw Error("数据超出了电子表格的行数或列数上限！");
    if (result != LXW_NO_ERROR)
        throw Error(QString("无法生成电子表格：%1").arg(lxw_strerror(result)));
}

/// The library reads 0 as "not set", and has a value of its own for black.
lxw_color_t libraryColor(quint32 rgb)
{
    rgb &= 0xFFFFFF;
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(rgb);
}

void applyAlignment(lxw_format *format, Qt::Alignment alignment)
{
    static constexpr std::pair<Qt::AlignmentFlag, uint8_t> alignments[] = {
        {Qt::AlignLeft, LXW_ALIGN_LEFT},
        {Qt::AlignHCenter, LXW_ALIGN_CENTER},
        {Qt::AlignRight, LXW_ALIGN_RIGHT},
        {Qt::AlignTop, LXW_ALIGN_VERTICAL_TOP},
        {Qt::AlignVCenter, LXW_ALIGN_VERTICAL_CENTER},
        {Qt::AlignBottom, LXW_ALIGN_VERTICAL_BOTTOM},
    };
    for (const auto &[flag, value] : alignments) {
        if (alignment.testFlag(flag))
            format_set_align(format, value);
    }
}

void applyStyle(lxw_format *format, const CellStyle &style)
{
    if (!style.numberFormat.isEmpty())
        format_set_num_format(format, style.numberFormat.toUtf8().constData());
    if (style.bold)
        format_set_bold(format);
    if (style.wrap)
        format_set_text_wrap(format);
    if (style.background)
        format_set_bg_color(format, libraryColor(*style.background));
    if (style.color)
        format_set_font_color(format, libraryColor(*style.color));
    if (!style.fontName.isEmpty())
        format_set_font_name(format, style.fontName.toUtf8().constData());
    if (style.fontSize > 0)
        format_set_font_size(format, style.fontSize);
    applyAlignment(format, style.alignment);

    const auto line = [&](Qt::Edge edge) { return style.borders.testFlag(edge) ? LXW_BORDER_THIN : LXW_BORDER_NONE; };
    format_set_left(format, line(Qt::LeftEdge));
    format_set_top(format, line(Qt::TopEdge));
    format_set_right(format, line(Qt::RightEdge));
    format_set_bottom(format, line(Qt::BottomEdge));
}

/// Spreadsheets count days, and the time is the fraction.
double dayNumber(const QDateTime &moment)
{
    return double(QDate(1899, 12, 30).daysTo(moment.date())) + moment.time().msecsSinceStartOfDay() / 86'400'000.0;
}

} // namespace

struct WorkbookWriter::Private
{
    QString path;
    QTemporaryFile draft{QDir::temp().filePath("workbook-XXXXXX.xlsx")};
    lxw_workbook *workbook = nullptr;
    lxw_worksheet *sheet = nullptr;
    std::vector<CellStyle> styles{CellStyle{}};
    std::vector<lxw_format *> formats{nullptr};

    lxw_format *format(Style style) const { return formats.at(size_t(style)); }
};

WorkbookWriter::WorkbookWriter(const QString &path, Order order) : d(std::make_unique<Private>())
{
    d->path = path;
    lxw_workbook_options options{};
    options.constant_memory = order == Order::RowByRow;
    if (d->draft.open())
        d->workbook = workbook_new_opt(QFile::encodeName(d->draft.fileName()).constData(), &options);
    if (d->workbook)
        d->sheet = workbook_add_worksheet(d->workbook, nullptr);
    if (!d->sheet) {
        lxw_workbook_free(d->workbook);
        throw Error("无法生成电子表格：临时文件夹不可写！");
    }
}

WorkbookWriter::~WorkbookWriter()
{
    // Closing is the library's only way to release its scratch files.
    if (d->workbook)
        workbook_close(d->workbook);
}

WorkbookWriter::Style WorkbookWriter::addStyle(const CellStyle &style)
{
    const auto index = std::ranges::find(d->styles, style) - d->styles.begin();
    if (index == std::ssize(d->styles)) {
        d->styles.push_back(style);
        d->formats.push_back(workbook_add_format(d->workbook));
        applyStyle(d->formats.back(), style);
    }
    return Style(index);
}

void WorkbookWriter::write(int row, int column, const QVariant &value, Style style)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return check(worksheet_write_boolean(d->sheet, row, column, value.toBool(), d->format(style)));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        if (!std::isfinite(value.toDouble()))
            break;
        return check(worksheet_write_number(d->sheet, row, column, value.toDouble(), d->format(style)));
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        if (!moment.isValid())
            break;
        if (style == Style{})
            style = addStyle({.numberFormat = moment.time() == QTime(0, 0) ? "yyyy-mm-dd" : "yyyy-mm-dd hh:mm:ss"});
        return check(worksheet_write_number(d->sheet, row, column, dayNumber(moment), d->format(style)));
    }
    default:
        break;
    }
    const QByteArray text = value.toString().left(MaxCellCharacters).toUtf8();
    check(text.isEmpty() ? worksheet_write_blank(d->sheet, row, column, d->format(style))
                         : worksheet_write_string(d->sheet, row, column, text.constData(), d->format(style)));
}

void WorkbookWriter::writeMerged(int row, int column, int rowSpan, int columnSpan, const QVariant &value, Style style)
{
    if (rowSpan > 1 || columnSpan > 1) {
        check(worksheet_merge_range(d->sheet, row, column, row + rowSpan - 1, column + columnSpan - 1, "",
                                    d->format(style)));
    }
    write(row, column, value, style);
}

void WorkbookWriter::insertPicture(int row, int column, const QByteArray &png, double scale)
{
    lxw_image_options options{};
    options.x_scale = options.y_scale = scale;
    check(worksheet_insert_image_buffer_opt(
        d->sheet, row, column, reinterpret_cast<const unsigned char *>(png.constData()), size_t(png.size()), &options));
}

void WorkbookWriter::setColumnWidth(int column, double characters)
{
    check(worksheet_set_column(d->sheet, column, column, std::min(characters, 255.0), nullptr));
}

void WorkbookWriter::setRowHeight(int row, double points)
{
    check(worksheet_set_row(d->sheet, row, std::min(points, 409.0), nullptr));
}

void WorkbookWriter::freezeRows(int count)
{
    worksheet_freeze_panes(d->sheet, count, 0);
}

void WorkbookWriter::setPages(QSizeF paperMillimetres, const QList<int> &breakBeforeRows)
{
    worksheet_gridlines(d->sheet, LXW_HIDE_ALL_GRIDLINES);
    worksheet_set_paper(d->sheet, PaperA4);
    if (paperMillimetres.width() > paperMillimetres.height())
        worksheet_set_landscape(d->sheet);
    worksheet_set_margins(d->sheet, 0.4, 0.4, 0.4, 0.4);
    worksheet_fit_to_pages(d->sheet, 1, 0);

    const QList<int> rows = breakBeforeRows.mid(0, MaxPageBreaks);
    std::vector<lxw_row_t> breaks(rows.begin(), rows.end());
    breaks.push_back(0);
    if (!rows.isEmpty())
        check(worksheet_set_h_pagebreaks(d->sheet, breaks.data()));
}

void WorkbookWriter::save()
{
    check(workbook_close(std::exchange(d->workbook, nullptr)));
    writeFile(d->path, readFile(d->draft.fileName()));
}

} // namespace quvex
