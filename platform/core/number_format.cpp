/*
 * Turns a pattern into sections once, in the constructor, and then writes any number of values by
 * them. A look's name is first replaced by its pattern, which is split at ";" and parsed by a
 * regular expression. For each value text() picks the section by sign, rounds to its decimals, and
 * lets Section::text() lay out the magnitude; the minus sign is added outside the section.
 */
#include "platform/core/number_format.h"

#include "platform/core/numbers.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace quvex {

QString looks::amountWith(int decimals)
{
    decimals = std::clamp(decimals, 0, 6);
    return decimals == 0 ? QStringLiteral(",0") : ",0." + QString(decimals, u'0');
}

namespace {

QString patternOfLook(const QString &name)
{
    if (name == u"amount")
        return looks::amount;
    if (name == u"price")
        return looks::price;
    if (name == u"weight")
        return looks::weight;
    // "amount2" becomes ",0.00". "amount5" is no look and stays a pattern; having no digit marks,
    // it is written as plain text.
    if (name.size() == 7 && name.startsWith(u"amount") && name.back() >= u'0' && name.back() <= u'4')
        return looks::amountWith(name.back().digitValue());
    return name;
}

} // namespace

NumberFormat::NumberFormat(const QString &pattern)
{
    if (pattern.isEmpty())
        return;
    for (const QString &section : patternOfLook(pattern).split(';'))
        m_sections.append(Section(section));
}

QString NumberFormat::text(double value) const
{
    if (m_sections.isEmpty())
        return numberToText(value);
    // A negative section without digit marks, as in "0;;-", is passed over, and the first section
    // with a minus serves instead.
    const bool ownNegative = m_sections.size() > 1 && m_sections[1].hasDigits;
    const Section &section = m_sections[value < 0 && ownNegative ? 1 : 0];
    // Rounding goes away from zero on both sides, so the magnitude of the rounded number is the rounded magnitude.
    const double rounded = roundHalfAway(value, section.mostDecimals);
    // The test comes after rounding, so -0.004 under "0.00" reads "0.00" with no minus. Without a
    // third section the first one writes the zero.
    if (rounded == 0)
        return m_sections.value(2, m_sections.first()).text(0);
    // A negative section brings its own sign: "0;(0)" writes -5 as "(5)".
    return (value < 0 && !ownNegative ? "-" : "") + section.text(std::abs(rounded));
}

NumberFormat::Section::Section(const QString &pattern)
{
    // The first group is the whole part and holds at least one "#" or "0", or is empty right
    // before a point with a digit mark. The second group is the decimals. Only the first such run
    // counts; what surrounds it becomes prefix and suffix.
    static const QRegularExpression digits(R"(([,#0]*[#0][,#0]*|(?=\.[#0]))(?:\.([#0]*))?)");
    const QRegularExpressionMatch match = digits.match(pattern);
    hasDigits = match.hasMatch();
    prefix = hasDigits ? pattern.left(match.capturedStart()) : pattern;
    if (!hasDigits)
        return;
    suffix = pattern.mid(match.capturedEnd());
    QString whole = match.captured(1);
    grouped = whole.contains(',');
    whole.remove(',');
    // Every place from the first "0" on is written: "#,##0" without its comma is "###0", which
    // gives 4 - 3 = 1.
    wholeDigits = whole.contains('0') ? int(whole.size() - whole.indexOf('0')) : 0;
    mostDecimals = int(match.capturedLength(2));
    // The last "0" sets the minimum: "00##" gives 2 of at most 4, and "##" gives -1 + 1 = 0.
    leastDecimals = int(match.captured(2).lastIndexOf('0')) + 1;
}

// A grid formats every cell it measures or paints, so this is written to allocate little. `magnitude` is rounded to
// the most decimals already.
QString NumberFormat::Section::text(double magnitude) const
{
    if (!hasDigits)
        return prefix;
    // The largest double has 309 digits before its point; the rest of the buffer is for the point
    // and the decimals.
    std::array<char, 400> fixed;
    const char *const end =
        std::to_chars(fixed.begin(), fixed.end(), magnitude, std::chars_format::fixed, mostDecimals).ptr;
    const char *const point = std::find(static_cast<const char *>(fixed.data()), end, '.');
    const char *decimalsEnd = end;
    // 12.5 under "0.00##" is "12.5000" here and is cut to "12.50". Without a point the difference
    // is -1, so a whole number such as "100" keeps its zeros.
    while (decimalsEnd - point - 1 > leastDecimals && decimalsEnd[-1] == '0')
        --decimalsEnd;
    const std::string_view decimals(point == end ? end : point + 1, point == end ? end : decimalsEnd);
    std::string_view whole(fixed.data(), point);
    // "#.##" leaves a zero blank, but a fraction keeps its leading zero: ".5" is too easily read as 5.
    if (whole == "0" && decimals.empty())
        whole = {};
    // This also brings back a zero blanked above: under "0" one place is padded and "0" is
    // written, under "#" nothing is.
    const int padding = std::max(0, wholeDigits - int(whole.size()));
    const int wholeSize = padding + int(whole.size());

    QString text;
    text.reserve(prefix.size() + wholeSize + wholeSize / 3 + qsizetype(decimals.size()) + 1 + suffix.size());
    text += prefix;
    for (int digit = 0; digit < wholeSize; ++digit) {
        // Commas are counted from the right: of seven digits, those at 1 and 4 have 6 and 3 left,
        // which gives "1,234,567". Padding zeros are grouped as well.
        if (grouped && digit > 0 && (wholeSize - digit) % 3 == 0)
            text += u',';
        text += QLatin1Char(digit < padding ? '0' : whole[std::size_t(digit - padding)]);
    }
    if (!decimals.empty()) {
        text += u'.';
        text += QLatin1String(decimals.data(), qsizetype(decimals.size()));
    }
    text += suffix;
    return text;
}

} // namespace quvex
