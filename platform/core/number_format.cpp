#include "platform/core/number_format.h"

#include "platform/core/numbers.h"

#include <QRegularExpression>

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
    const bool ownNegative = m_sections.size() > 1 && m_sections[1].hasDigits;
    const Section &section = m_sections[value < 0 && ownNegative ? 1 : 0];
    if (roundHalfAway(value, section.mostDecimals) == 0)
        return m_sections.value(2, m_sections.first()).text(0);
    return (value < 0 && !ownNegative ? "-" : "") + section.text(std::abs(value));
}

NumberFormat::Section::Section(const QString &pattern)
{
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
    wholeDigits = whole.contains('0') ? int(whole.size() - whole.indexOf('0')) : 0;
    mostDecimals = int(match.capturedLength(2));
    leastDecimals = int(match.captured(2).lastIndexOf('0')) + 1;
}

// A grid formats every cell it measures or paints, so this is written to allocate little.
QString NumberFormat::Section::text(double magnitude) const
{
    if (!hasDigits)
        return prefix;
    const QString fixed = fixedText(magnitude, mostDecimals);
    const qsizetype point = fixed.indexOf(u'.');
    QStringView whole = point < 0 ? QStringView(fixed) : QStringView(fixed).first(point);
    QStringView decimals = point < 0 ? QStringView() : QStringView(fixed).sliced(point + 1);
    while (decimals.size() > leastDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);
    // "#.##" leaves a zero blank, but a fraction keeps its leading zero: ".5" is too easily read as 5.
    if (whole == u"0" && decimals.isEmpty())
        whole = {};
    const qsizetype padding = std::max<qsizetype>(0, wholeDigits - whole.size());
    const qsizetype digits = padding + whole.size();

    QString result;
    result.reserve(prefix.size() + digits + digits / 3 + decimals.size() + 1 + suffix.size());
    result += prefix;
    for (qsizetype at = 0; at < digits; ++at) {
        if (grouped && at > 0 && (digits - at) % 3 == 0)
            result += u',';
        result += at < padding ? QChar(u'0') : whole[at - padding];
    }
    if (!decimals.isEmpty())
        result += u'.' + decimals.toString();
    result += suffix;
    return result;
}

} // namespace quvex
