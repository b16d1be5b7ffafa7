/*
 * Turns the text of a barcode element into a drawing that fits its item. `compileBarcode` reads
 * the element once and returns a function that runs for an item: it evaluates the text, lets an
 * encoder turn it into a `Symbol` measured in modules, and scales that to millimetres. The
 * encoders call the zint library, except that code set A is put together here. An encoder that
 * returns nothing makes the item fall back to plain text.
 */
#include "platform/report/layout/contents.h"
#include "platform/report/layout/typeface.h"

#include <zint.h>

namespace quvex::report {

namespace {

/// The dark parts of a symbol, in modules. The bars of a linear one are one module high.
struct Symbol
{
    QSizeF size;
    QPainterPath dark;
};

std::optional<Symbol> encode(int symbology, int inputMode, const QString &text)
{
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> zint(ZBarcode_Create(), ZBarcode_Delete);
    zint->symbology = symbology;
    zint->input_mode = inputMode;
    const QByteArray bytes = text.toUtf8();
    // Warnings of the library lie below ZINT_ERROR and still leave a usable symbol. The pointer's
    // deleter frees the symbol on either way out.
    if (ZBarcode_Encode(zint.get(), reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()))
        >= ZINT_ERROR)
        return std::nullopt;

    Symbol symbol{QSizeF(zint->width, zint->rows)};
    symbol.dark.setFillRule(Qt::WindingFill);
    for (int y = 0; y < zint->rows; ++y) {
        // Eight modules share a byte, lowest bit first: module 10 is bit 2 of byte 1. The column
        // just past the width counts as light.
        const auto isDark = [&](int x) { return x < zint->width && (zint->encoded_data[y][x / 8] >> x % 8 & 1); };
        // The loop runs one column past the width, so that a run touching the right edge is closed
        // too. Dark columns 3 to 5 become one rectangle at 3 with a width of 3, without seams
        // between the modules.
        for (int x = 0, runStart = 0; x <= zint->width; ++x) {
            if (isDark(x))
                continue;
            if (x > runStart)
                symbol.dark.addRect(runStart, y, x - runStart, 1);
            runStart = x + 1;
        }
    }
    return symbol;
}

/// The library always chooses the code set of a Code 128 itself, so a symbol that must be in set A is made here.
std::optional<Symbol> encodeCodeSetA(const QString &text)
{
    // The widths of the bars and gaps of each symbol value.
    static constexpr int Patterns[] = {
        212222, 222122, 222221, 121223, 121322, 131222, 122213, 122312, 132212, 221213, 221312, 231212, 112232,
        122132, 122231, 113222, 123122, 123221, 223211, 221132, 221231, 213212, 223112, 312131, 311222, 321122,
        321221, 312212, 322112, 322211, 212123, 212321, 232121, 111323, 131123, 131321, 112313, 132113, 132311,
        211313, 231113, 231311, 112133, 112331, 132131, 113123, 113321, 133121, 313121, 211331, 231131, 213113,
        213311, 213131, 311123, 311321, 331121, 312113, 312311, 332111, 314111, 221411, 431111, 111224, 111422,
        121124, 121421, 141122, 141221, 112214, 112412, 122114, 122411, 142112, 142211, 241211, 221114, 413111,
        241112, 134111, 111242, 121142, 121241, 114212, 124112, 124211, 411212, 421112, 421211, 212141, 214121,
        412121, 111143, 111341, 131141, 114113, 114311, 411113, 411311, 113141, 114131, 311141, 411131, 211412};
    constexpr int StartA = 103;
    // It has seven widths where the others have six, because the symbol must end with a bar.
    constexpr int StopPattern = 2331112;
    // The check keeps `value` below between 0 and 63, inside the table. Longer texts and other
    // characters, such as small letters, go to the library, which then picks the code set.
    if (text.size() > 80 || std::ranges::any_of(text, [](QChar c) { return c < u' ' || c > u'_'; }))
        return encode(BARCODE_CODE128, UNICODE_MODE, text);

    QString widths = QString::number(Patterns[StartA]);
    int checksum = StartA;
    for (int position = 0; position < text.size(); ++position) {
        const int value = text[position].unicode() - u' ';
        widths += QString::number(Patterns[value]);
        // The weights count from 1, and the start symbol adds its own value. "AB" has the values
        // 33 and 34: 103 + 33 * 1 + 34 * 2 = 204, and 204 % 103 picks pattern 101.
        checksum += value * (position + 1);
    }
    widths += QString::number(Patterns[checksum % 103]) + QString::number(StopPattern);

    Symbol symbol{QSizeF(0, 1)};
    // Bars and gaps alternate, beginning with a bar. Each pattern before the stop has six digits,
    // so every symbol starts at an even index. The width so far is also the place of the next bar:
    // 211412 puts bars at 0, 3 and 8.
    for (int index = 0; index < widths.size(); ++index) {
        if (index % 2 == 0)
            symbol.dark.addRect(symbol.size.width(), 0, widths[index].digitValue(), 1);
        symbol.size.rwidth() += widths[index].digitValue();
    }
    return symbol;
}

using Encoder = std::optional<Symbol> (*)(const QString &);

Encoder encoderFor(const Node &element)
{
    static const QMap<QString, Encoder> encoders{
        {"code39", [](const QString &text) { return encode(BARCODE_CODE39, DATA_MODE, text); }},
        {"code128", [](const QString &text) { return encode(BARCODE_CODE128, UNICODE_MODE, text); }},
        {"code128a", encodeCodeSetA},
        // The empty application identifier gives the leading FNC1 and leaves the data as they are.
        {"gs1-128",
         [](const QString &text) { return encode(BARCODE_GS1_128, GS1_MODE | GS1NOCHECK_MODE, "[]" + text); }},
        {"qr", [](const QString &text) { return encode(BARCODE_QRCODE, UNICODE_MODE, text); }},
    };
    // No type means code128. An unknown one gives a null encoder and throws while the template is
    // compiled, before any item is laid out.
    const Encoder encoder = encoders.value(element.get("type", "code128"));
    if (!encoder)
        throw TemplateError(element, QString("不支持条码类型“%1”").arg(element.get("type")));
    return encoder;
}

} // namespace

Content compileBarcode(const Node &element, const Surroundings &around)
{
    const TextPattern pattern(element.text, around.scope, element.line, {});
    const Encoder encoder = encoderFor(element);
    const bool isSquare = element.get("type") == "qr";
    const bool hasCaption = element.flag("caption", !isSquare);
    // The default is 1/96 inch, about 0.26 mm; smaller settings are raised to 0.1 mm.
    const double module = std::max(0.1, element.number("module", MillimetresPerInch / 96));
    const bool designing = around.scope.isDesigning();

    return [=](Item &item) {
        const QSizeF room = roomForDrawing(item, isSquare ? 20 : 12);
        item.text = pattern.evaluate().text;
        // While designing, the bars come from a fixed sample, but the caption still shows the
        // item's own text. An empty text is not encoded at all.
        const std::optional<Symbol> symbol =
            item.text.isEmpty() ? std::nullopt : encoder(designing ? "12345678" : item.text);
        if (!symbol) {
            // What the symbology cannot hold is still printed, as plain text.
            fitText(item, true);
            return;
        }
        // The caption gets one line, but at most half the height: in a room 6 mm high, a line of 4
        // mm is cut to 3.
        const double captionHeight = hasCaption ? std::min(lineHeight(item), room.height() / 2) : 0;
        // 100 modules of 0.2 mm need 20 mm. In a room of 15 mm they are squeezed to 0.15 mm each,
        // so the bars never leave the item.
        QSizeF bars(std::min(room.width(), symbol->size.width() * module), room.height() - captionHeight);
        // A QR code ignores `module` and grows until it meets the nearer limit: in 30 x 20 mm it
        // becomes 20 x 20.
        if (isSquare)
            bars = symbol->size.scaled(room.width(), bars.height(), Qt::KeepAspectRatio);

        Drawing drawing{.size = bars + QSizeF(0, captionHeight)};
        // The two directions scale separately, which stretches the single module of height of a
        // linear symbol to the full height of the bars.
        const auto scale =
            QTransform::fromScale(bars.width() / symbol->size.width(), bars.height() / symbol->size.height());
        drawing.shapes.push_back({scale.map(symbol->dark), Qt::black});
        if (hasCaption)
            drawing.texts.push_back(
                caption(item.text, {0, bars.height(), bars.width(), captionHeight}, *item.look, Qt::AlignHCenter));
        item.drawing = std::make_shared<Drawing>(std::move(drawing));
    };
}

} // namespace quvex::report
