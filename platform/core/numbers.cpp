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

/// 10 to the power of `decimals`; from a table where the power is exact, as grids round every cell they show.
double powerOfTen(int decimals)
{
    static constexpr double exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return decimals >= 0 && decimals < int(std::size(exact)) ? exact[decimals] : std::pow(10.0, decimals);
}

/// A number of the form -12.345 (sign and fraction optional), and nothing else.
std::optional<double> plainDecimal(QStringView text)
{
    constexpr qsizetype Longest = 24;
    if (text.isEmpty() || text.size() > Longest)
        return std::nullopt;
    char ascii[Longest];
    qsizetype digits = 0;
    qsizetype point = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit >= '0' && unit <= '9')
            ++digits;
        else if (unit == '.' && point < 0 && digits > 0)
            point = i;
        else if (unit != '-' || i > 0)
            return std::nullopt;
        ascii[i] = char(unit);
    }
    if (digits == 0 || point == text.size() - 1)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(ascii, ascii + text.size(), value);
    if (error != std::errc() || end != ascii + text.size())
        return std::nullopt;
    return value;
}

} // namespace

QString numberToText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // never "-0"
    char text[32];
    if (std::abs(value) < 1e15 && value == std::trunc(value)) { // a whole number has no dust, and is quicker so
        char *end = std::to_chars(text, std::end(text), qint64(value)).ptr;
        return QString::fromLatin1(text, end - text);
    }
    const bool plain = std::abs(value) >= 1e-5 && std::abs(value) < 1e15;
    const auto format = plain ? std::chars_format::fixed : std::chars_format::scientific;
    char *end = std::to_chars(text, std::end(text), withoutDust(value), format).ptr;
    std::replace(text, end, 'e', 'E');
    return QString::fromLatin1(text, end - text);
}

std::optional<double> parseNumber(QStringView text)
{
    // Most numbers that come as text are plain decimals, which are read here as the locale would read them.
    if (const std::optional<double> plain = plainDecimal(text))
        return plain;
    if (text.contains(u','))
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

double roundHalfAway(double value, int decimals)
{
    const double scale = powerOfTen(decimals);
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
