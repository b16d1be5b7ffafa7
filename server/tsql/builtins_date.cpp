// The built-in functions of dates: DATEADD, DATEDIFF, DATEPART, YEAR, MONTH, DAY, EOMONTH, DATEFROMPARTS, ISDATE.

#include "server/tsql/builtins.h"
#include "server/tsql/calendar.h"
#include "server/tsql/conversion.h"
#include "server/tsql/failure.h"

namespace quvex::tsql {

namespace {

using enum Kind;

// The parser has turned the name of a date part into its number.

Value add(Arguments arguments, const Type &type)
{
    const Moment moment = dateAdd(DatePart(arguments[0].integer()), arguments[1].integer(), arguments[2].integer());
    return Value::ofInteger(type.kind == Date ? startOfDay(moment) : moment);
}

Value difference(Arguments arguments, const Type &type)
{
    const std::int64_t count =
        dateDifference(DatePart(arguments[0].integer()), arguments[1].integer(), arguments[2].integer());
    return Value::ofInteger(checkedWhole(count, type.kind));
}

Value namedPart(Arguments arguments, const Type &)
{
    return Value::ofInteger(datePart(DatePart(arguments[0].integer()), arguments[1].integer()));
}

template <DatePart Part>
Value part(Arguments arguments, const Type &)
{
    return Value::ofInteger(datePart(Part, arguments[0].integer()));
}

Value fromParts(Arguments arguments, const Type &)
{
    const auto moment =
        toMoment({int(arguments[0].integer()), int(arguments[1].integer()), int(arguments[2].integer())});
    if (!moment)
        fail("年、月、日不能组成有效的日期");
    return Value::ofInteger(*moment);
}

Value monthEnd(Arguments arguments, const Type &)
{
    const std::int64_t months = arguments.size() > 1 ? arguments[1].integer() : 0;
    return Value::ofInteger(endOfMonth(dateAdd(DatePart::Month, months, arguments[0].integer())));
}

Value isDate(Arguments arguments, const Type &)
{
    return Value::ofInteger(!arguments[0].text().empty() && parseMoment(arguments[0].text()));
}

} // namespace

Builtins dateBuiltins()
{
    const auto likeItsDate = [](Builtin::Types arguments) { return Type{arguments[2].kind == Date ? Date : DateTime}; };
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
