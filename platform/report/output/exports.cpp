#include "platform/report/output/exports.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/report/layout/typeface.h"
#include "platform/report/output/painting.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>

namespace quvex::report {

namespace {

using Pages = std::vector<const Page *>;

QPageLayout layoutOf(const Page &page)
{
    // Office paper is known to printers upright; labels and continuous forms are fed as they are measured.
    const QPageSize upright(page.size.transposed(), QPageSize::Millimeter);
    if (page.size.width() > page.size.height() && upright.id() != QPageSize::Custom)
        return {upright, QPageLayout::Landscape, {}};
    return {QPageSize(page.size, QPageSize::Millimeter), QPageLayout::Portrait, {}};
}

bool paintPages(const Pages &pages, QPagedPaintDevice &device)
{
    QPainter painter;
    for (const Page *page : pages) {
        device.setPageLayout(layoutOf(*page));
        if (!(painter.isActive() ? device.newPage() : painter.begin(&device)))
            return false;
        // A printer that does not have the paper gets the page made smaller, not cut off.
        const QSizeF paper = device.pageLayout().fullRect(QPageLayout::Millimeter).size() + QSizeF(1, 1);
        const double fit = std::min({1.0, paper.width() / page->size.width(), paper.height() / page->size.height()});
        painter.setTransform(QTransform::fromScale(fit * device.logicalDpiX() / MillimetresPerInch,
                                                   fit * device.logicalDpiY() / MillimetresPerInch));
        paintPage(painter, *page);
    }
    return painter.end();
}

/// The ideograph for each lower character that the font draws with the same glyph, as PDF hex strings: radical signs
/// (金 and ⾦), and characters of the first extension that look like a common one (胶 and 㬵).
QHash<QByteArray, QByteArray> ideographsOfLookalikes()
{
    const QRawFont font = QRawFont::fromFont(Typeface::of({}).font());
    const auto glyphOf = [&](char16_t code) { return font.glyphIndexesForString(QChar(code)).value(0); };
    const auto hex = [](char16_t code) { return '<' + QByteArray::number(code, 16).toUpper() + '>'; };
    QHash<quint32, QList<char16_t>> lookalikes;
    for (char16_t code = 0x2E80; code <= 0x4DBF; ++code)
        lookalikes[glyphOf(code)] << code;
    lookalikes.remove(0);

    QHash<QByteArray, QByteArray> ideographs;
    for (char16_t code = 0x4E00; code <= 0x9FFF; ++code) {
        for (const char16_t lookalike : lookalikes.take(glyphOf(code)))
            ideographs.insert(hex(lookalike), hex(code));
    }
    return ideographs;
}

/// Qt names each glyph by the lowest character that uses it, which for 金, 长, 页 or 胶 is a radical sign or a rare
/// lookalike: the text would look right, but a search for it would find nothing. Only the characters of each range are
/// mended, not its glyph codes; they are of one length, so no offset in the file moves.
void mendCharacterMaps(QByteArray &pdf)
{
    static const QHash<QByteArray, QByteArray> ideographs = ideographsOfLookalikes();
    constexpr qsizetype CodeLength = 6; // "<4E00>"
    for (qsizetype at = pdf.indexOf("beginbfrange"); at >= 0; at = pdf.indexOf("beginbfrange", at + 1)) {
        const qsizetype end = pdf.indexOf("endbfrange", at);
        for (qsizetype line = pdf.indexOf('\n', at); line >= 0 && line < end; line = pdf.indexOf('\n', line + 1)) {
            // "<first glyph> <last glyph> <character>" or "... [<character> <character> ...]"
            qsizetype code = pdf.indexOf('<', pdf.indexOf('>', pdf.indexOf('>', line) + 1));
            const qsizetype lineEnd = pdf.indexOf('\n', line + 1);
            for (; code >= 0 && code < lineEnd && code < end; code = pdf.indexOf('<', code + 1)) {
                if (pdf.at(code + CodeLength - 1) == '>')
                    pdf.replace(code, CodeLength,
                                ideographs.value(pdf.mid(code, CodeLength), pdf.mid(code, CodeLength)));
            }
        }
    }
}

void writePdf(const Pages &pages, const QString &path)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QFileInfo(path).completeBaseName());
    writer.setCreator(QCoreApplication::applicationName());
    if (!paintPages(pages, writer))
        throw Error("无法生成PDF文件！");
    mendCharacterMaps(buffer.buffer());
    writeFile(path, buffer.data());
}

Pages pagesIn(const Document &document, const QPageRanges &ranges)
{
    Pages pages;
    for (size_t index = 0; index < document.pages.size(); ++index) {
        if (ranges.isEmpty() || ranges.contains(int(index) + 1))
            pages.push_back(&document.pages[index]);
    }
    return pages;
}

} // namespace

void exportPdf(const Document &document, const QString &path)
{
    writePdf(pagesIn(document, {}), path);
}

void exportJpeg(const Document &document, const QString &path, double dotsPerInch)
{
    constexpr double MaxJpegDots = 65'000;
    QSizeF size(0, 0);
    for (const Page &page : document.pages)
        size = {std::max(size.width(), page.size.width()), size.height() + page.size.height()};
    const double resolution = std::min(dotsPerInch, MaxJpegDots / size.height() * MillimetresPerInch);
    if (resolution < dotsPerInch / 2)
        throw Error("报表页数过多，无法导出为一张图片！");

    const QImage image = renderImage(size, resolution, [&](QPainter &painter) {
        for (const Page &page : document.pages) {
            paintPage(painter, page);
            painter.translate(0, page.size.height());
        }
    });
    QBuffer buffer;
    if (!image.save(&buffer, "JPEG", 90))
        throw Error("无法生成图片！");
    writeFile(path, buffer.data());
}

void preparePrinter(QPrinter &printer, const Document &document)
{
    printer.setFullPage(true);
    printer.setPageLayout(layoutOf(document.pages.front()));
}

void print(const Document &document, QPrinter &printer)
{
    Pages pages = pagesIn(document, printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges());
    if (pages.empty())
        throw Error("所选的页码范围内没有页面！");
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::ranges::reverse(pages);
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return writePdf(pages, printer.outputFileName());

    const Pages oneCopy = pages;
    for (int copy = 1; copy < printer.copyCount() && !printer.supportsMultipleCopies(); ++copy)
        pages.insert(pages.end(), oneCopy.begin(), oneCopy.end());
    if (!paintPages(pages, printer) || printer.printerState() == QPrinter::Error)
        throw Error("打印失败，请检查打印机 ...");
}

} // namespace quvex::report
