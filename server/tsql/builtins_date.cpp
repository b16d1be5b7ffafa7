// The built-in functions of dates: DATEADD, DATEDIFF, DATEPART, YEAR, MONTH, DAY, EOMONTH, DATEFROMPARTS, ISDATE.

#include "server/tsql/builtins.h"
#include "server/tsql/calendar.h"
#include "server/tsql/conversion.h"
#include "server/tsql/failure.h"

namespace quvex::tsql {

namespace {

using enum Kind;

// The parser has turned the name of a date part into its number.

SqlValue add(Arguments arguments, const Type &type)
{
    const Moment moment = dateAdd(DatePart(arguments[0].integer()), arguments[1].integer(), arguments[2].integer());
    // Adding hours to a date can leave a time of day, which a result of type Date must not carry:
    // 30 hours after 1 May is 6:00 on 2 May, cut back to the start of 2 May.
    return SqlValue::ofInteger(type.kind == Date ? startOfDay(moment) : moment);
}

SqlValue difference(Arguments arguments, const Type &type)
{
    const std::int64_t count =
        dateDifference(DatePart(arguments[0].integer()), arguments[1].integer(), arguments[2].integer());
    // Serves both DATEDIFF and DATEDIFF_BIG; only the kind of the result differs, and the count is
    // checked against that kind.
    return SqlValue::ofInteger(checkedWhole(count, type.kind));
}

SqlValue namedPart(Arguments arguments, const Type &)
{
    return SqlValue::ofInteger(datePart(DatePart(arguments[0].integer()), arguments[1].integer()));
}

// The part is fixed at compile time, so YEAR, MONTH and DAY take the date as their first argument,
// where namedPart takes the number of the part.
template <DatePart Part>
SqlValue part(Arguments arguments, const Type &)
{
    return SqlValue::ofInteger(datePart(Part, arguments[0].integer()));
}

SqlValue fromParts(Arguments arguments, const Type &)
{
    const auto moment =
        toMoment({int(arguments[0].integer()), int(arguments[1].integer()), int(arguments[2].integer())});
    // Numbers in range one by one can still name no day, as 2023, 2, 30 do.
    if (!moment)
        fail("年、月、日不能组成有效的日期");
    return SqlValue::ofInteger(*moment);
}

SqlValue monthEnd(Arguments arguments, const Type &)
{
    const std::int64_t months = arguments.size() > 1 ? arguments[1].integer() : 0;
    // The month is moved before its end is taken: 15 January with 1 gives the last day of
    // February.
    return SqlValue::ofInteger(endOfMonth(dateAdd(DatePart::Month, months, arguments[0].integer())));
}

SqlValue isDate(Arguments arguments, const Type &)
{
    // Empty text gives 0 without being parsed.
    return SqlValue::ofInteger(!arguments[0].text().empty() && parseMoment(arguments[0].text()));
}

} // namespace

Builtins dateBuiltins()
{
    // Looks at the type the argument came with, since the parameter list converts it to DateTime:
    // a Date stays a Date, and all else gives DateTime.
    const auto likeItsDate = [](Builtin::Types arguments) { return Type{arguments[2].kind == Date ? Date : DateTime}; };
    // A number after the function is optionalCount: EOMONTH may be called without its months,
    // which monthEnd then takes as 0.
    return {
        {"DATEADD", {{Int, BigInt, DateTime}, likeItsDate, add}},
        {"DATEDIFF", {{Int, DateTime, DateTime}, always<Int>, difference}},
        {"DATEDIFF_BIG", {{Int, DateTime, DateTime}, always<BigInt>, difference}},
        {"DATEFROMPARTS", {{Int, Int, Int}, always<Date>, fromParts}},
        {"DATEPART", {{Int, DateTime}, always<Int>, namedPart}},
        {"DAY", {{DateTime}, always<Int>, part<DatePart::Day>}},
        {"EOMONTH", {{DateTime, Int}, always<Date>, monthEnd, 1}},
        {"ISDATE", {{Text}, always<Int>, isDate}},
        {"MONTH", {{DateTime}, always<Int>, part<DatePart::Month>}},
        {"YEAR", {{DateTime}, always<Int>, part<DatePart::Year>}},
    };
}

} // namespace quvex::tsql
