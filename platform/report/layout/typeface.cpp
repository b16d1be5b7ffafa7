/*
 * Measures characters in ems, independent of the font size, and uses these widths to break or
 * shrink an item's text until it fits. Each combination of font name, bold and italic has one
 * shared Typeface, which fills its width table as characters are first asked for. fitText() takes
 * the item's width in ems, chooses a scale, and leaves the resulting lines and scale in the item
 * for painting.
 */
#include "platform/report/layout/typeface.h"

#include <QFontDatabase>
#include <QFontMetricsF>

namespace quvex::report {

namespace {

/// A number or a code is made this much smaller before it is broken.
constexpr double SmallestUnbrokenScale = 0.65;
// Tested before each shrinking step, so the final scale may lie a little below: from 1, seventeen
// steps of 0.93 end near 0.29.
constexpr double SmallestScale = 0.3;
// In ems for widths and in millimetres for heights; it keeps rounding from breaking a text that
// fits exactly.
constexpr double Tolerance = 0.01;

/// Templates name the fonts of an office PC; a machine without them has the Noto fonts.
QString installedFamily(const QString &wanted)
{
    const bool isSerif = wanted.contains("宋") || wanted.contains("楷") || wanted.startsWith("Times");
    if (QFontDatabase::hasFamily(wanted) && QFontDatabase::families().contains(wanted))
        return wanted;
    return isSerif ? "Noto Serif CJK SC" : "Noto Sans CJK SC";
}

// Surrogates lie above this bound too, so characters outside the basic plane count as wide.
bool isWide(QChar character)
{
    return character.unicode() >= 0x2E80;
}

// A space counts as closing, so it stays at the end of its line and the break comes after it.
// Between two letters or digits there is no break.
bool canBreakBetween(QChar before, QChar after)
{
    constexpr QStringView closing = u"，。、；：！？）】》”’％,.;:!?) ";
    constexpr QStringView opening = u"（【《“‘(￥";
    if (after.isLowSurrogate() || closing.contains(after) || opening.contains(before))
        return false;
    return before == u' ' || before == u';' || isWide(before) || isWide(after);
}

QString wrapped(const QString &text, Typeface &face, double ems)
{
    QString result;
    qsizetype lineStart = 0;
    qsizetype lastBreak = 0;
    double used = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == u'\n') {
            result += QStringView(text).mid(lineStart, at + 1 - lineStart);
            lineStart = at + 1;
            used = 0;
            continue;
        }
        // A break found in an earlier line is never reused, since it must lie beyond lineStart to
        // count.
        if (at > lineStart && canBreakBetween(text[at - 1], text[at]))
            lastBreak = at;
        used += face.width(text[at]);
        // Spaces may hang over the edge, a surrogate pair stays whole, and a line takes at least
        // one character, however narrow it is.
        if (used > ems + Tolerance && at > lineStart && text[at] != u' ' && !text[at].isLowSurrogate()) {
            const qsizetype end = lastBreak > lineStart ? lastBreak : at;
            result.append(QStringView(text).mid(lineStart, end - lineStart)).append(u'\n');
            lineStart = end;
            // The characters after the break move down with their width. With 3 ems and five
            // characters of one em, 一二三，四 overflows at the comma, which may not begin a line: 一二
            // is cut off and 三， starts the next line with 2 ems used.
            used = face.width(QStringView(text).mid(end, at + 1 - end));
        }
    }
    return result.append(QStringView(text).mid(lineStart));
}

bool isOneWord(const QString &text)
{
    return std::ranges::adjacent_find(text, canBreakBetween) == text.end() && !text.contains(u'\n');
}

} // namespace

// One entry for each UTF-16 unit; -1 marks a width not measured yet.
Typeface::Typeface(const Look &look)
    : m_family(installedFamily(look.font)), m_bold(look.bold), m_italic(look.italic), m_widths(0x10000, -1)
{
}

// The size is not part of the key, because widths are in ems. References stay valid, as a std::map
// does not move its elements.
Typeface &Typeface::of(const Look &look)
{
    static std::map<std::tuple<bool, bool, QString>, Typeface> faces;
    const std::tuple key{look.bold, look.italic, look.font};
    const auto known = faces.find(key);
    return (known != faces.end() ? known : faces.emplace(key, Typeface(look)).first)->second;
}

QFont Typeface::font() const
{
    QFont font(m_family);
    font.setPixelSize(ReferencePixels);
    font.setBold(m_bold);
    font.setItalic(m_italic);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Without shaping there are no ligatures, and a text is as wide as its characters together.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoSubpixelAntialias | QFont::PreferNoShaping));
    return font;
}

double Typeface::width(QChar character)
{
    float &known = m_widths[character.unicode()];
    if (known < 0) {
        // Half a pair cannot be measured alone, so the two halves together count as one em.
        known = character.isSurrogate()
                    ? 0.5F
                    : float(QFontMetricsF(font()).horizontalAdvance(QString(character)) / ReferencePixels);
    }
    return known;
}

double Typeface::width(QStringView text)
{
    double sum = 0;
    for (const QChar character : text)
        sum += width(character);
    return sum;
}

double lineHeight(const Item &item)
{
    return item.look->size * MillimetresPerPoint * item.scale * Typeface::LineSpacing;
}

double fitText(Item &item, bool keepHeight)
{
    if (item.text.contains(u'\r') || item.text.contains(u'\t'))
        item.text.replace("\r\n", "\n").replace(u'\r', u'\n').replace(u'\t', u' ');
    const Look &look = *item.look;
    Typeface &face = Typeface::of(look);
    // The lower bound keeps padding wider than the item from giving a zero or negative width.
    const double ems = std::max(0.1, look.inside(item.rect).width()) / (look.size * MillimetresPerPoint);
    const double natural = face.width(item.text);
    const auto height = [&] { return double(item.lines.count(u'\n') + 1) * lineHeight(item); };

    // A word of 10 ems in 8 gets the scale 0.8. In 6 it would need less than 0.65, so it is broken
    // instead.
    if (natural > ems && natural * SmallestUnbrokenScale <= ems && isOneWord(item.text))
        item.scale = ems / natural;
    while (true) {
        // Smaller text gets more ems into a line: at scale 0.5, a width of 8 ems holds 16.
        item.lines = natural * item.scale <= ems + Tolerance ? item.text : wrapped(item.text, face, ems / item.scale);
        if (!keepHeight)
            return height() + 2 * look.padding.height();
        if (height() <= item.rect.height() + Tolerance || item.scale <= SmallestScale)
            return item.rect.height();
        item.scale *= 0.93;
    }
}

} // namespace quvex::report
