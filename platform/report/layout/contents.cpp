/*
 * Compiles text, picture and check box elements into closures, and hands barcodes and charts to
 * their own compilers. Work that depends on the template alone, such as parsing a pattern or
 * decoding an embedded image, is done once; the closure evaluates its expressions anew for each
 * item it is given. It leaves a text or a drawing in the item and may raise its height, which
 * Element::place reads back.
 */
#include "platform/report/layout/contents.h"

#include "platform/core/paths.h"
#include "platform/report/layout/functions.h"
#include "platform/report/layout/typeface.h"

#include <QImageReader>

namespace quvex::report {

namespace {

Content compileText(const Node &element, const Surroundings &around)
{
    const TextPattern pattern(element.text, around.scope, element.line, around.style.values);
    // Expressions are longer than their values, and must not push the designer's rows apart.
    const bool mayShrink = !around.style.grows || (around.scope.isDesigning() && element.text.contains('['));
    return [pattern, mayShrink](Item &item) {
        auto [text, isNumber] = pattern.evaluate();
        item.text = std::move(text);
        item.isNumber = isNumber;
        // An item that arrives without a height sets no limit to shrink into, so its text decides
        // the height.
        const double needed = fitText(item, mayShrink && item.rect.height() > 0);
        item.rect.setHeight(std::max(needed, item.rect.height()));
    };
}

/// A null image for a file that is missing or no picture: the rest of the document is still worth printing.
QImage readPicture(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    // The content decides the format, so a JPEG named .png still loads.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    return reader.read();
}

Content compilePicture(const Node &element, const Surroundings &around)
{
    const TextPattern pattern(element.get("path"), around.scope, element.line, {});
    const QDir folder = QFileInfo(around.source.path).dir();
    QImage image = QImage::fromData(QByteArray::fromBase64(element.get("image").toLatin1()));
    return [pattern, folder, image, loaded = QString()](Item &item) mutable {
        const QString path = pattern.evaluate().text;
        // The closure remembers the last path, so successive rows with the same picture read the
        // file once. Until a path is given, the embedded image stays.
        if (std::exchange(loaded, path) != path)
            image = readPicture(folder.filePath(nativePath(path)));
        // Asked for even without an image: a missing picture still takes up its height.
        const QSizeF room = roomForDrawing(item, 30);
        if (!image.isNull())
            item.drawing = std::make_shared<Drawing>(QSizeF(image.size()).scaled(room, Qt::KeepAspectRatio), image);
    };
}

QPainterPath stroked(const QPolygonF &line, double width)
{
    QPainterPath path;
    path.addPolygon(line);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    return stroker.createStroke(path);
}

Content compileCheck(const Node &element, const Surroundings &around)
{
    const TextPattern pattern(element.text, around.scope, element.line, around.style.values);
    Expression checked = compileExpression(element.get("checked", "false"), around.scope, element.line);
    const QMap<QString, bool> &said = around.scope.data().checked;
    // A state given for this name replaces the template's expression. It is copied, so a later
    // change takes effect only after compiling again.
    if (said.contains(element.get("name")))
        checked = [value = said[element.get("name")]] { return value; };

    return [pattern, checked](Item &item) {
        const Look &look = *item.look;
        const double em = look.size * MillimetresPerPoint;
        const QString label = pattern.evaluate().text;
        const bool isChecked = isTrue(checked());
        const QSizeF room = roomForDrawing(item, lineHeight(item));
        // The label starts at 1.4 em, so the extra half em is 0.4 of gap and 0.1 of slack. With an
        // em of 4 and a label 3 em wide, the drawing is 18 wide and the label has 12.4 for its 12.
        const double labelWidth = label.isEmpty() ? 0 : (Typeface::of(look).width(label) + 0.5) * em;

        Drawing drawing{.size = {std::min(em + labelWidth, room.width()), lineHeight(item)}};
        const QRectF box(0, (lineHeight(item) - em) / 2, em, em);
        const auto point = [&](double x, double y) { return box.topLeft() + QPointF(x, y) * em; };
        drawing.shapes.push_back({stroked(box, 0.2), look.color});
        if (isChecked)
            drawing.shapes.push_back(
                {stroked({{point(0.2, 0.5), point(0.42, 0.75), point(0.82, 0.22)}}, em / 8), look.color});
        drawing.texts.push_back(caption(
            label, QRectF({1.4 * em, 0}, QPointF(drawing.size.width(), drawing.size.height())), look, Qt::AlignLeft));
        item.text = (isChecked ? "☑" : "☐") + label;
        item.drawing = std::make_shared<Drawing>(std::move(drawing));
    };
}

} // namespace

Content compileContent(const Node &element, const Surroundings &around)
{
    using Compile = Content (*)(const Node &, const Surroundings &);
    static const QMap<QString, Compile> kinds{{"text", compileText},
                                              {"picture", compilePicture},
                                              {"check", compileCheck},
                                              {"barcode", compileBarcode},
                                              {"chart", compileChart}};
    // A tag that is not listed gives a null pointer and so an empty Content, by which Element's
    // constructor tells a container from a leaf.
    const Compile compile = kinds.value(element.tag);
    return compile ? compile(element, around) : Content();
}

Item caption(const QString &text, const QRectF &rect, const Look &look, Qt::Alignment alignment)
{
    // Zero padding leaves the text the whole rectangle, whatever padding `look` has.
    const Look plain{.font = look.font,
                     .size = look.size,
                     .bold = look.bold,
                     .color = look.color,
                     .alignment = alignment | Qt::AlignVCenter,
                     .padding = {0, 0}};
    Item item{.rect = rect, .look = std::make_shared<const Look>(plain), .text = text};
    fitText(item, true);
    return item;
}

QSizeF roomForDrawing(Item &item, double usualHeight)
{
    // With a usual height of 30 and a vertical padding of 2 the item becomes 34 high, so the
    // drawing itself still gets 30.
    if (item.rect.height() <= 0)
        item.rect.setHeight(usualHeight + 2 * item.look->padding.height());
    return item.look->inside(item.rect).size().expandedTo({1, 1});
}

} // namespace quvex::report
