/*
 * Draws laid-out pages and drawings with a QPainter whose unit is the millimetre, and renders them
 * into images. A page is painted in two passes, contents first and borders after them, while a
 * drawing paints its image, its shapes and then its texts. Texts go through the same routine as
 * page items, using the lines and scale already stored in the item, so nothing is wrapped here.
 * renderImage() sets up the scaled painter that the other functions expect.
 */
#include "platform/report/output/painting.h"

#include "platform/core/errors.h"
#include "platform/report/layout/typeface.h"

#include <QPaintEngine>
#include <QPainter>

namespace quvex::report {

namespace {

void paintText(QPainter &painter, const Item &item)
{
    const Look &look = *item.look;
    Typeface &face = Typeface::of(look);
    QFont font = face.font();
    font.setUnderline(look.underline);
    painter.setFont(font);
    painter.setPen(look.color);

    const double em = look.size * MillimetresPerPoint * item.scale;
    const QStringList lines = item.lines.split('\n');
    // The height of all lines together goes to placeOf(), so the block is aligned vertically as a
    // whole, while each line is aligned by its own width.
    const double height = double(lines.size()) * lineHeight(item);
    const QTransform page = painter.transform();
    double baseline = Typeface::Baseline * em;
    for (const QString &line : lines) {
        const QRectF place = item.placeOf({face.width(line) * em, height});
        painter.translate(place.left(), place.top() + baseline);
        // The font keeps its reference size and the painter shrinks it. At 10 points an em is
        // about 3.53 mm, so one font pixel becomes about 0.074 mm.
        painter.scale(em / Typeface::ReferencePixels, em / Typeface::ReferencePixels);
        painter.drawText(QPointF(), line);
        // Without this, the next line would be moved and scaled on top of this one.
        painter.setTransform(page);
        baseline += lineHeight(item);
    }
}

void paintContent(QPainter &painter, const Item &item)
{
    if (item.look->background.isValid())
        painter.fillRect(item.rect, item.look->background);
    if (item.drawing) {
        // paintDrawing() sets render hints and its texts change pen and font; the items that
        // follow must not inherit the moved origin.
        painter.save();
        painter.translate(item.placeOf(item.drawing->size).topLeft());
        paintDrawing(painter, *item.drawing);
        painter.restore();
    } else if (!item.lines.isEmpty()) {
        paintText(painter, item);
    }
}

void paintBorder(QPainter &painter, const Item &item)
{
    const Look &look = *item.look;
    if (!look.border)
        return;
    const QRectF &rect = item.rect;
    const std::pair<Qt::Edge, QLineF> sides[] = {{Qt::LeftEdge, {rect.topLeft(), rect.bottomLeft()}},
                                                 {Qt::TopEdge, {rect.topLeft(), rect.topRight()}},
                                                 {Qt::RightEdge, {rect.topRight(), rect.bottomRight()}},
                                                 {Qt::BottomEdge, {rect.bottomLeft(), rect.bottomRight()}}};
    // On a screen, a line that straddles pixels looks smeared, and one thinner than a pixel may vanish.
    const double pixel = 1 / painter.transform().m11();
    const bool isRaster = painter.paintEngine()->type() == QPaintEngine::Raster;
    // At 96 dots per inch a pixel is about 0.265 mm: a line of 0.1 mm becomes one pixel, and one
    // of 0.5 mm becomes two. Other devices get the exact width.
    const double width = isRaster ? std::max(1.0, std::round(look.lineWidth / pixel)) * pixel : look.lineWidth;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(look.lineColor, width));
    for (const auto &[edge, line] : sides) {
        if (look.border.testFlag(edge))
            painter.drawLine(line);
    }
    // On again for the contents of whatever is painted next with this painter.
    painter.setRenderHint(QPainter::Antialiasing);
}

} // namespace

void paintPage(QPainter &painter, const Page &page)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    for (const Item &item : page.items)
        paintContent(painter, item);
    // Last, so that no neighbour's background covers half a line.
    for (const Item &item : page.items)
        paintBorder(painter, item);
}

// Texts are painted without borders, since only paintPage() draws those.
void paintDrawing(QPainter &painter, const Drawing &drawing)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (!drawing.image.isNull())
        painter.drawImage(QRectF({}, drawing.size), drawing.image);
    for (const Drawing::Shape &shape : drawing.shapes)
        painter.fillPath(shape.path, shape.color);
    for (const Item &text : drawing.texts)
        paintContent(painter, text);
}

QImage renderImage(QSizeF size, double dotsPerInch, const std::function<void(QPainter &)> &paint)
{
    const double dotsPerMillimetre = dotsPerInch / MillimetresPerInch;
    // An empty size still gives one pixel, so a null image means that the size could not be
    // allocated. A page of 210 by 297 mm at 96 dots per inch gives 794 by 1123 pixels.
    QImage image((size * dotsPerMillimetre).toSize().expandedTo({1, 1}), QImage::Format_RGB32);
    if (image.isNull())
        throw Error("报表太大，无法生成图片！");
    // A new QImage has undefined pixels.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(dotsPerMillimetre, dotsPerMillimetre);
    paint(painter);
    painter.end();
    // Stored with the image, so that a reader can work out its size in millimetres again.
    image.setDotsPerMeterX(qRound(dotsPerMillimetre * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMillimetre * 1000));
    return image;
}

QImage renderPage(const Page &page, double dotsPerInch)
{
    return renderImage(page.size, dotsPerInch, [&](QPainter &painter) { paintPage(painter, page); });
}

} // namespace quvex::report
