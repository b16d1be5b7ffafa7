/*
 * Derives the style of an element from the style around it. with() copies the inherited style and
 * replaces what the element's attributes set; words, colours and numbers that make no sense raise
 * a TemplateError. unframed() takes the frame off again for the contents of a box. numbersOf()
 * reads lists of numbers for the padding here and for the paper's size and margins.
 */
#include "platform/report/layout/style.h"

namespace quvex::report {

namespace {

[[noreturn]] void throwBadValue(const Node &element, const QString &attribute)
{
    throw TemplateError(element, QString("属性 %1 的值“%2”无效").arg(attribute, element.get(attribute)));
}

/// The flags that the attribute's words name, or `inherited` without the attribute.
template <class Flags>
Flags flagsOf(const Node &element, const QString &attribute, const QMap<QString, Flags> &words, Flags inherited)
{
    // An attribute that is present replaces the inherited flags altogether, even if it is empty or
    // names none.
    if (!element.has(attribute))
        return inherited;
    Flags flags;
    for (const QString &word : element.get(attribute).split(' ', Qt::SkipEmptyParts)) {
        if (!words.contains(word))
            throwBadValue(element, attribute);
        // Words add up, so border="left top" draws two edges.
        flags |= words[word];
    }
    return flags;
}

QColor colorOf(const Node &element, const QString &attribute, const QColor &inherited)
{
    if (!element.has(attribute))
        return inherited;
    const QColor color = QColor::fromString(element.get(attribute));
    // "none" is no colour name and gives an invalid QColor, which is kept on purpose to mean no
    // colour; other invalid texts are errors.
    if (!color.isValid() && element.get(attribute) != "none")
        throwBadValue(element, attribute);
    return color;
}

} // namespace

Style Style::with(const Node &element) const
{
    static const QMap<QString, Qt::Alignment> across{
        {"left", Qt::AlignLeft}, {"center", Qt::AlignHCenter}, {"right", Qt::AlignRight}, {"auto", {}}};
    static const QMap<QString, Qt::Alignment> down{
        {"top", Qt::AlignTop}, {"middle", Qt::AlignVCenter}, {"bottom", Qt::AlignBottom}};
    static const QMap<QString, Qt::Edges> edges{
        {"left", Qt::LeftEdge},     {"top", Qt::TopEdge}, {"right", Qt::RightEdge},
        {"bottom", Qt::BottomEdge}, {"none", {}},         {"all", Qt::Edges::fromInt(0xF)}};

    Style style = *this;
    Look &own = style.look;
    own.font = element.get("font", look.font);
    own.size = std::clamp(element.number("size", look.size), 2.0, 200.0);
    own.bold = element.flag("bold", look.bold);
    own.italic = element.flag("italic", look.italic);
    own.underline = element.flag("underline", look.underline);
    own.color = colorOf(element, "color", look.color);
    own.background = colorOf(element, "background", look.background);
    // The two directions are set apart from each other: left and middle under align="right"
    // becomes right and middle. Without the masks the inherited left would slip back in through
    // the vertical half.
    own.alignment = flagsOf(element, "align", across, look.alignment & Qt::AlignHorizontal_Mask)
                    | flagsOf(element, "valign", down, look.alignment & Qt::AlignVertical_Mask);
    own.border = flagsOf(element, "border", edges, look.border);
    own.lineWidth = element.number("lineWidth", look.lineWidth);
    own.lineColor = colorOf(element, "lineColor", look.lineColor);
    // One number serves both directions, while "2 1" gives 2 at the sides and 1 above and below.
    // Without numbers the inherited padding stays.
    if (const QList<double> padding = numbersOf(element, "padding"); !padding.isEmpty())
        own.padding = {padding.first(), padding.last()};
    style.values = {element.get("format", values.format), element.flag("blankZero", values.blankZero)};
    style.grows = element.flag("grow", grows);
    return style;
}

Style Style::unframed() const
{
    // Font, text colour, alignment and value format are still handed down. The parts of the frame
    // must go, or the contents would draw them a second time inside the box.
    Style style = *this;
    style.look.border = {};
    style.look.background = {};
    style.look.lineWidth = Look().lineWidth;
    style.look.padding = Look().padding;
    return style;
}

QList<double> numbersOf(const Node &element, const QString &attribute)
{
    QList<double> numbers;
    for (const QString &word : element.get(attribute).split(' ', Qt::SkipEmptyParts)) {
        // A node with this one attribute lets number() read the word as it reads any other, with
        // the element's line at hand for errors.
        numbers << Node{.attributes = {{attribute, word}}, .line = element.line}.number(attribute);
        // Refused here for all callers, so paper sides, margins and padding cannot be negative.
        if (numbers.last() < 0)
            throwBadValue(element, attribute);
    }
    return numbers;
}

} // namespace quvex::report
