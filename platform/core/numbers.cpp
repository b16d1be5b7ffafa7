#include "platform/core/numbers.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quvex {

namespace {

constexpr int SignificantDigits = 15;

double withoutDust(double value)
{
    char text[32];
    const char *end = std::to_chars(text, std::end(text), value, std::chars_format::general, SignificantDigits).ptr;
    std::from_chars(text, end, value);
    return value;
}

} // namespace

QString numberToText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // never "-0"
    char text[32];
    const bool plain = std::abs(value) >= 1e-5 && std::abs(value) < 1e15;
    const auto format = plain ? std::chars_format::fixed : std::chars_format::scientific;
    char *end = std::to_chars(text, std::end(text), withoutDust(value), format).ptr;
    std::replace(text, end, 'e', 'E');
    return QString::fromLatin1(text, end - text);
}

std::optional<double> parseNumber(QStringView text)
{
    if (text.contains(u','))
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

double roundHalfAway(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    if (!(std::abs(scaled) < 1e15))
        return value; // no digit is left behind the last one kept
    return std::round(withoutDust(withoutDust(value) * scale)) / scale + 0.0;
}

QString fixedText(double value, int decimals)
{
    return QString::number(roundHalfAway(value, decimals), 'f', decimals);
}

qint64 toCents(double amount)
{
    return std::llround(roundHalfAway(amount, 2) * 100);
}

} // namespace quvex
