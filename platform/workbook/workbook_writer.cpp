/*
 * Builds an .xlsx with libxlsxwriter in a temporary draft and copies it to its target only in
 * save(). A value becomes a PendingCell; in row order these gather in batches that SheetFeeder
 * writes on a second thread, otherwise each goes straight to the library. Whatever else touches
 * the library first calls settle(), which empties the queue and leaves the second thread idle. A
 * failure on that thread is kept and thrown by a later call on the caller's thread.
 */
#include "platform/workbook/workbook_writer.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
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
    // The mask drops the alpha byte, so opaque black, 0xFF000000, also becomes 0 and needs the
    // special value.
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
    // One horizontal and one vertical flag can both apply, as the library keeps the two directions
    // apart.
    for (const auto &[flag, value] : alignments) {
        if (alignment.testFlag(flag))
            format_set_align(format, value);
    }
}

// Fields left empty are not passed on, so the library's defaults hold for them.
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
    // 2026-03-09 08:30 is day 46090 plus 30600000 / 86400000, about 46090.354.
    return double(QDate(1899, 12, 30).daysTo(moment.date())) + moment.time().msecsSinceStartOfDay() / 86'400'000.0;
}

/// A value as the library takes it, on its way into the sheet.
struct PendingCell
{
    enum class Kind : quint8 { Blank, Number, Text, Boolean };

    lxw_row_t row = 0;
    lxw_col_t column = 0;
    Kind kind = Kind::Blank;
    // An index into Private::formats, where 0 means no format.
    size_t style = 0;
    // A Boolean travels here too, as 1 or 0.
    double number = 0;
    // Owned by the cell, since it is written long after the caller's value may be gone.
    QByteArray text{};
};

using Batch = std::vector<PendingCell>;

/// Hands the cells to the library on a thread of its own, in the order they came, so that the library turns one batch
/// into XML while the caller makes the next. The library is called by one thread at a time: the caller waits with
/// drain() before it calls the library itself.
class SheetFeeder
{
public:
    static constexpr size_t CellsPerBatch = 4096;

    template <typename Write>
    explicit SheetFeeder(Write write) : m_thread([this, write] { run(write); })
    {
    }

    // Batches still waiting are written before the thread ends, because run() returns only once
    // the queue is empty.
    ~SheetFeeder()
    {
        {
            // Set under the lock, or the thread could test the flag, miss the change and then
            // sleep through the notification.
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    /// Waits while enough batches are waiting. Returns the first failure so far.
    lxw_error push(Batch batch)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_waiting.size() < MostWaiting; });
        m_waiting.push_back(std::move(batch));
        m_changed.notify_all();
        return m_failure;
    }

    /// Waits until all that was handed over is in the sheet. Returns the first failure.
    lxw_error drain()
    {
        // An empty queue is not enough: the last batch leaves it before its cells are written,
        // hence m_writing.
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_waiting.empty() && !m_writing; });
        return m_failure;
    }

private:
    // Bounds the memory when the caller is faster than the library: four batches waiting and one
    // in work are 20480 cells.
    static constexpr size_t MostWaiting = 4;

    template <typename Write>
    void run(const Write &write)
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
            if (m_waiting.empty())
                return;
            Batch batch = std::move(m_waiting.front());
            m_waiting.pop_front();
            m_writing = true;
            // After a failure the remaining batches are taken and dropped, so that push() and
            // drain() do not wait forever.
            const bool failed = m_failure != LXW_NO_ERROR;
            // The queue has just become shorter, which may let a waiting push() go on.
            m_changed.notify_all();
            // Writing happens without the lock, so the caller can hand over more meanwhile.
            lock.unlock();
            lxw_error result = LXW_NO_ERROR;
            for (auto cell = batch.begin(); !failed && result == LXW_NO_ERROR && cell != batch.end(); ++cell)
                result = write(*cell);
            // Frees the cells before the lock is taken again, so the caller does not wait for
            // that.
            batch = {};
            lock.lock();
            // Only the first failure is kept; it is the one that explains the rest.
            if (m_failure == LXW_NO_ERROR)
                m_failure = result;
            m_writing = false;
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_waiting;
    bool m_writing = false;
    bool m_stopping = false;
    lxw_error m_failure = LXW_NO_ERROR;
    // Declared last, so that the mutex, queue and flags exist before the thread starts to use
    // them.
    std::thread m_thread;
};

} // namespace

struct WorkbookWriter::Private
{
    QString path;
    QTemporaryFile draft{QDir::temp().filePath("workbook-XXXXXX.xlsx")};
    lxw_workbook *workbook = nullptr;
    lxw_worksheet *sheet = nullptr;
    // Runs parallel to `formats`: a Style is an index into both. Entry 0 is the default style,
    // whose null format leaves the choice to the library.
    std::vector<CellStyle> styles{CellStyle{}};
    std::vector<lxw_format *> formats{nullptr};
    /// Rows in order are gathered into batches and written meanwhile; the first full batch starts the feeder.
    bool batched = false;
    Batch pending;
    std::unique_ptr<SheetFeeder> feeder;

    lxw_format *format(Style style) const { return formats.at(size_t(style)); }

    // Runs on the feeder's thread once there is one, and reads `formats` without a lock. That
    // holds only because addStyle() settles before it adds to them.
    lxw_error writeCell(const PendingCell &cell) const
    {
        lxw_format *format = formats[cell.style];
        switch (cell.kind) {
        case PendingCell::Kind::Blank:
            return worksheet_write_blank(sheet, cell.row, cell.column, format);
        case PendingCell::Kind::Number:
            return worksheet_write_number(sheet, cell.row, cell.column, cell.number, format);
        case PendingCell::Kind::Text:
            return worksheet_write_string(sheet, cell.row, cell.column, cell.text.constData(), format);
        case PendingCell::Kind::Boolean:
            return worksheet_write_boolean(sheet, cell.row, cell.column, cell.number != 0, format);
        }
        return LXW_NO_ERROR;
    }

    void add(PendingCell cell)
    {
        if (!batched)
            return check(writeCell(cell));
        pending.push_back(std::move(cell));
        if (pending.size() < SheetFeeder::CellsPerBatch)
            return;
        // Started on the first full batch, so a sheet with fewer than 4096 cells never needs a
        // thread.
        if (!feeder)
            feeder = std::make_unique<SheetFeeder>([this](const PendingCell &cell) { return writeCell(cell); });
        // The failure returned may come from an earlier batch; one in this batch shows in a later
        // push() or drain().
        check(feeder->push(std::exchange(pending, {})));
    }

    /// Makes the sheet hold every cell written so far, so that this thread may call the library.
    void settle()
    {
        if (feeder) {
            // The rest goes through the feeder as well, to stay behind the batches before it. The
            // result of push() can be ignored because drain() returns the same failure.
            if (!pending.empty())
                feeder->push(std::exchange(pending, {}));
            check(feeder->drain());
        }
        // Has cells to write only when no feeder was started.
        for (const PendingCell &cell : std::exchange(pending, {}))
            check(writeCell(cell));
    }
};

WorkbookWriter::WorkbookWriter(const QString &path, Order order) : d(std::make_unique<Private>())
{
    d->path = path;
    d->batched = order == Order::RowByRow;
    lxw_workbook_options options{};
    // In this mode the library writes out each row as it moves on and keeps no earlier ones, which
    // is why a row before the current one is refused.
    options.constant_memory = order == Order::RowByRow;
    if (d->draft.open())
        d->workbook = workbook_new_opt(QFile::encodeName(d->draft.fileName()).constData(), &options);
    if (d->workbook)
        d->sheet = workbook_add_worksheet(d->workbook, nullptr);
    // A null sheet covers all three failures: the draft, the workbook and the sheet itself.
    if (!d->sheet) {
        // The destructor does not run when a constructor throws, so the workbook is released here.
        lxw_workbook_free(d->workbook);
        throw Error("无法生成电子表格：临时文件夹不可写！");
    }
}

WorkbookWriter::~WorkbookWriter()
{
    // The feeder's thread uses the workbook, so it has to end before the workbook is closed.
    d->feeder.reset();
    // Closing is the library's only way to release its scratch files.
    if (d->workbook)
        workbook_close(d->workbook);
}

// Equal styles share one handle, so callers may pass the same style for every cell without filling
// the workbook with formats. Only a new style has to wait for the feeder, whose thread reads the
// vector that grows here.
WorkbookWriter::Style WorkbookWriter::addStyle(const CellStyle &style)
{
    const auto index = std::ranges::find(d->styles, style) - d->styles.begin();
    if (index == std::ssize(d->styles)) {
        d->settle();
        d->styles.push_back(style);
        d->formats.push_back(workbook_add_format(d->workbook));
        applyStyle(d->formats.back(), style);
    }
    return Style(index);
}

void WorkbookWriter::write(int row, int column, const QVariant &value, Style style)
{
    // Checked before the casts below, which would turn a negative index into a large unsigned one.
    if (row < 0 || column < 0 || row >= int(LXW_ROW_MAX) || column >= int(LXW_COL_MAX))
        check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    PendingCell cell{.row = lxw_row_t(row), .column = lxw_col_t(column)};
    switch (value.typeId()) {
    case QMetaType::Bool:
        cell.kind = PendingCell::Kind::Boolean;
        cell.number = value.toBool() ? 1 : 0;
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        cell.number = value.toDouble();
        // A cell cannot hold NaN or infinity as a number, so they are written as words.
        cell.kind = std::isfinite(cell.number) ? PendingCell::Kind::Number : PendingCell::Kind::Text;
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        if (!moment.isValid()) {
            cell.kind = PendingCell::Kind::Text;
            break;
        }
        // A bare day number would show as something like 46090, so a date without a style gets a
        // format, with the time only if it is not midnight. A style from the caller is left as it
        // is.
        if (style == Style{})
            style = addStyle({.numberFormat = moment.time() == QTime(0, 0) ? "yyyy-mm-dd" : "yyyy-mm-dd hh:mm:ss"});
        cell.kind = PendingCell::Kind::Number;
        cell.number = dayNumber(moment);
        break;
    }
    default:
        cell.kind = PendingCell::Kind::Text;
        break;
    }
    if (cell.kind == PendingCell::Kind::Text) {
        // The limit counts UTF-16 characters, so the text is cut before it becomes UTF-8.
        cell.text = value.toString().left(MaxCellCharacters).toUtf8();
        // An empty text or a null value becomes a blank, which still shows its style.
        if (cell.text.isEmpty())
            cell.kind = PendingCell::Kind::Blank;
    }
    if (size_t(style) >= d->formats.size())
        throw std::out_of_range("The style is of another workbook");
    cell.style = size_t(style);
    d->add(std::move(cell));
}

void WorkbookWriter::writeMerged(int row, int column, int rowSpan, int columnSpan, const QVariant &value, Style style)
{
    d->settle();
    // The merge fills the range with an empty text and the style, and write() then puts the value
    // in its first cell; the other way round the value would be lost. Last cells are inclusive:
    // row 2 with a span of 3 ends at row 4.
    if (rowSpan > 1 || columnSpan > 1) {
        check(worksheet_merge_range(d->sheet, row, column, row + rowSpan - 1, column + columnSpan - 1, "",
                                    d->format(style)));
    }
    write(row, column, value, style);
}

void WorkbookWriter::insertPicture(int row, int column, const QByteArray &png, double scale)
{
    d->settle();
    lxw_image_options options{};
    options.x_scale = options.y_scale = scale;
    check(worksheet_insert_image_buffer_opt(
        d->sheet, row, column, reinterpret_cast<const unsigned char *>(png.constData()), size_t(png.size()), &options));
}

void WorkbookWriter::setColumnWidth(int column, double characters)
{
    d->settle();
    // 255 characters is the widest column that a spreadsheet accepts; 409 points is the same limit
    // for a row.
    check(worksheet_set_column(d->sheet, column, column, std::min(characters, 255.0), nullptr));
}

void WorkbookWriter::setRowHeight(int row, double points)
{
    d->settle();
    check(worksheet_set_row(d->sheet, row, std::min(points, 409.0), nullptr));
}

void WorkbookWriter::freezeRows(int count)
{
    d->settle();
    worksheet_freeze_panes(d->sheet, count, 0);
}

void WorkbookWriter::setPages(QSizeF paperMillimetres, const QList<int> &breakBeforeRows)
{
    d->settle();
    worksheet_gridlines(d->sheet, LXW_HIDE_ALL_GRIDLINES);
    worksheet_set_paper(d->sheet, PaperA4);
    if (paperMillimetres.width() > paperMillimetres.height())
        worksheet_set_landscape(d->sheet);
    worksheet_set_margins(d->sheet, 0.4, 0.4, 0.4, 0.4);
    // One page wide and, with 0, as many pages long as the rows need.
    worksheet_fit_to_pages(d->sheet, 1, 0);

    const QList<int> rows = breakBeforeRows.mid(0, MaxPageBreaks);
    std::vector<lxw_row_t> breaks(rows.begin(), rows.end());
    // The library reads the breaks up to a zero, so the list must end with one.
    breaks.push_back(0);
    if (!rows.isEmpty())
        check(worksheet_set_h_pagebreaks(d->sheet, breaks.data()));
}

void WorkbookWriter::save()
{
    d->settle();
    d->feeder.reset();
    // The pointer is cleared before the result is checked, so the destructor does not close the
    // workbook again even when closing fails.
    check(workbook_close(std::exchange(d->workbook, nullptr)));
    // The draft is complete only after closing. Any failure before this line leaves the target as
    // it was.
    writeFile(d->path, readFile(d->draft.fileName()));
}

} // namespace quvex
