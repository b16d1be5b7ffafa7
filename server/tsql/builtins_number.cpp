// The built-in functions of numbers: ROUND, FLOOR, CEILING, ABS, SIGN, POWER, SQRT, LOG, ... with T-SQL's types of
// result, and ROUND of a quotient divided and rounded in one call.

#include "server/tsql/builtins.h"
#include "server/tsql/conversion.h"
#include "server/tsql/decimal.h"
#include "server/tsql/failure.h"

#include <cmath>
#include <numbers>

namespace quvex::tsql {

namespace {

using enum Kind;

/// With room for the digit that rounding up may add.
Type likeFirst(Builtin::Types arguments)
{
    // Rounding 999.99 of decimal(5,2) to no digits gives 1000.00, which needs decimal(6,2). For
    // other kinds std::max relies on the order of Kind, and raises those below Int to Int.
    const Type &type = arguments[0];
    if (type.kind == Decimal)
        return Type::decimal(std::min(type.precision + 1, Type::MaxPrecision), type.scale);
    return {std::max(type.kind, Int)};
}

Type likeFirstWithoutFraction(Builtin::Types arguments)
{
    Type type = likeFirst(arguments);
    type.scale = 0;
    return type;
}

// A power can have far more digits than its base, so a decimal gets the greatest precision and
// keeps only its scale.
Type powerType(Builtin::Types arguments)
{
    return arguments[0].kind == Decimal ? Type::decimal(Type::MaxPrecision, arguments[0].scale) : likeFirst(arguments);
}

SqlValue ofType(double number, const Type &type)
{
    // The functions of <cmath> report a bad argument by their result, as std::log(0) gives minus
    // infinity and std::sqrt(-1) gives NaN, so the number passes checkedReal before it is
    // converted.
    return convert(SqlValue::ofReal(checkedReal(number)), {Float}, type);
}

int roundingScale(std::int64_t scale)
{
    // Clamps while the value still has 64 bits, so that narrowing to int cannot change it. A
    // negative scale rounds to the left of the point.
    return int(std::clamp<std::int64_t>(scale, -Type::MaxPrecision, Type::MaxPrecision));
}

SqlValue round(Arguments arguments, const Type &type)
{
    const int scale = roundingScale(arguments[1].integer());
    // A whole number has no digits to lose here. With a negative scale it goes on: 1260 at -2
    // becomes 1300, or 1200 when truncated.
    if (type.isWhole() && scale >= 0)
        return arguments[0];
    const bool truncates = arguments.size() > 2 && arguments[2].integer() != 0;
    const double number = (truncates ? truncateToScale : roundToScale)(arguments[0].real(), scale);
    return type.isWhole() ? ofType(number, type) : SqlValue::ofReal(number);
}

/// Of a decimal or a float, which lists round on every row.
Direct roundInPlace(const Type &type)
{
    // An empty result leaves whole numbers to `round`, which returns them unchanged or converts
    // them back to their type.
    if (type.isWhole())
        return {};
    return [](DirectCall &call) {
        const bool truncates = call.count() > 2 && call.integer(2) != 0;
        call.giveReal((truncates ? truncateToScale : roundToScale)(call.real(0), roundingScale(call.integer(1))));
    };
}

// The arguments are the dividend, the divisor, the digits and the optional truncation, so each one
// after the quotient sits one place later than in `round`.
Direct roundQuotientInPlace(const Type &quotient, const Type &type)
{
    if (type.isWhole())
        return {};
    return [quotient](DirectCall &call) {
        if (call.isNull(0) || call.isNull(1))
            return call.giveNull();
        // Divides in the quotient's own type first, so the number rounded is the one a separate
        // division would give: 1 / 3 at scale 6 is 0.333333, then 0.33 for two digits. It also
        // comes before the NULL test of the digits, so that an error in the division is raised
        // even when they are NULL.
        const double number =
            calculate('/', SqlValue::ofReal(call.real(0)), SqlValue::ofReal(call.real(1)), quotient).real();
        if (call.isNull(2) || (call.count() > 3 && call.isNull(3)))
            return call.giveNull();
        const bool truncates = call.count() > 3 && call.integer(3) != 0;
        call.giveReal((truncates ? truncateToScale : roundToScale)(number, roundingScale(call.integer(2))));
    };
}

template <bool Up>
SqlValue toWhole(Arguments arguments, const Type &type)
{
    const double number = arguments[0].real();
    return type.isWhole() ? arguments[0] : SqlValue::ofReal(Up ? std::ceil(number) : std::floor(number));
}

SqlValue absolute(Arguments arguments, const Type &type)
{
    // The double only decides the sign; the value itself is computed as 0 - x in the result's
    // type, so -5 gives 0 - -5 = 5.
    return arguments[0].real() < 0 ? calculate('-', SqlValue::ofInteger(0), arguments[0], type) : arguments[0];
}

SqlValue sign(Arguments arguments, const Type &type)
{
    return ofType((arguments[0].real() > 0) - (arguments[0].real() < 0), type);
}

SqlValue power(Arguments arguments, const Type &type)
{
    return ofType(std::pow(arguments[0].real(), arguments[1].real()), type);
}

// `run` is a plain function pointer, so the lambda can capture nothing and Calculate has to be a
// template argument.
template <auto Calculate>
Builtin ofOneFloat()
{
    return {{Float}, always<Float>, [](Arguments arguments, const Type &type) {
                return ofType(Calculate(arguments[0].real()), type);
            }};
}

/// "N2" as "#,0.00" and so on; any other pattern as it is.
std::string customPattern(std::string_view pattern)
{
    const bool isStandard =
        !pattern.empty() && pattern.size() <= 2 && std::string_view("NnFfDd").find(pattern[0]) != pattern.npos;
    if (!isStandard)
        return std::string(pattern);
    const bool isWhole = std::toupper(pattern[0]) == 'D';
    // Without a digit, D takes one zero and N and F take two: "D4" becomes "0000", and "N" becomes
    // "#,0.00".
    const std::string zeros(pattern.size() > 1 ? std::clamp(pattern[1] - '0', 0, 9) : isWhole ? 1 : 2, '0');
    return isWhole ? zeros : (std::toupper(pattern[0]) == 'N' ? "#,0." : "0.") + zeros;
}

} // namespace

std::string formatNumber(double number, std::string_view format)
{
    const std::string pattern = customPattern(format);
    // The limit on length also bounds the digits asked for below. Longer forms such as "N10" are
    // not rewritten by customPattern and are refused here for their letter.
    if (pattern.empty() || pattern.size() > Type::MaxPrecision
        || pattern.find_first_not_of("0#,.") != std::string::npos)
        failUnsupported("The number format '" + pattern + "'");
    const std::string_view before = std::string_view(pattern).substr(0, pattern.find('.'));
    const std::string_view after = std::string_view(pattern).substr(std::min(before.size() + 1, pattern.size()));

    // The sign is later read from the rounded number, so -0.004 with "0.00" gives "0.00" without a
    // minus.
    const double rounded = roundToScale(number, int(after.size()));
    const std::string digits = decimalText(std::abs(rounded), int(after.size()));
    std::string whole = digits.substr(0, digits.find('.'));
    std::string fraction = digits.substr(digits.size() - after.size());
    // Keeps digits up to the last one that is not zero, or up to the last '0' of the pattern if
    // that is further. With "0.0#", 1.50 gives "1.5" and 1.00 gives "1.0". Where nothing is found,
    // npos + 1 wraps to 0.
    fraction.resize(std::max(fraction.find_last_not_of('0') + 1, after.find_last_of('0') + 1));

    // A lone "0" is erased completely, and only the zeros of the pattern bring it back: 0.5 is
    // ".5" with "#.##" and "0.5" with "0.##"; 7 with "000" is "007".
    whole.erase(0, whole.find_first_not_of('0'));
    whole.insert(0, std::max<std::ptrdiff_t>(std::ranges::count(before, '0') - std::ssize(whole), 0), '0');
    // Goes from right to left, so an insertion does not shift the places still to come: 1234567
    // gets commas at 4 and then 1. The position is signed, so fewer than four digits end the loop
    // at once.
    for (auto position = std::ssize(whole) - 3; position > 0 && before.find(',') != before.npos; position -= 3)
        whole.insert(position, 1, ',');
    return (rounded < 0 ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

Builtins numberBuiltins()
{
    // Leaves the argument in its own type, which likeFirst and powerType need to choose the
    // result; a parameter of kind Float would hide it.
    constexpr Kind Number = Builtin::AnyNumber;
    return {
        {"ABS", {{Number}, likeFirst, absolute}},
        {"CEILING", {{Number}, likeFirstWithoutFraction, toWhole<true>}},
        {"EXP", ofOneFloat<[](double x) { return std::exp(x); }>()},
        {"FLOOR", {{Number}, likeFirstWithoutFraction, toWhole<false>}},
        {"LOG", ofOneFloat<[](double x) { return std::log(x); }>()},
        {"LOG10", ofOneFloat<[](double x) { return std::log10(x); }>()},
        {"PI", {{}, always<Float>, [](Arguments, const Type &) { return SqlValue::ofReal(std::numbers::pi); }}},
        {"POWER", {{Number, Float}, powerType, power}},
        {"ROUND", {{Number, Int, Int}, likeFirst, round, 1, roundInPlace, roundQuotientInPlace}},
        {"SIGN", {{Number}, likeFirst, sign}},
        {"SQRT", ofOneFloat<[](double x) { return std::sqrt(x); }>()},
        {"SQUARE", ofOneFloat<[](double x) { return x * x; }>()},
    };
}

} // namespace quvex::tsql
