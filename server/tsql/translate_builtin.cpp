// Calls of the functions built into the engine: which kind of function a call names, the values of the session
// (GETDATE(), @@ROWCOUNT, ...), the functions that take NULL or any type, and those of the tables in builtins_*.cpp.
// Aggregates are in translate_aggregate.cpp, window functions in translate_window.cpp, and the functions of the
// database in translate_function.cpp.

#include "server/tsql/builtins.h"
#include "server/tsql/calendar.h"
#include "server/tsql/connection.h"
#include "server/tsql/text.h"
#include "server/tsql/translator.h"

#include <QUuid>

namespace quvex::tsql {

using ast::Expression;

namespace {

// Translator::call() tries the kinds of function in a fixed order: aggregates, window functions,
// session values, the built-in tables, the special functions and finally those of the database.
// The built-in branches check the number of arguments, translate them to operands, convert these
// to the types wanted and let m_builder make the resulting operand. What runs later, on actual
// values, is a closure that captured the types chosen here, so the conversions made during
// translation and the way the closure reads its values must agree.
constexpr std::size_t AnyCount = 100;

const Builtins &builtins()
{
    static const Builtins all = [] {
        Builtins functions = textBuiltins();
        functions.merge(numberBuiltins());
        functions.merge(dateBuiltins());
        return functions;
    }();
    return all;
}

SqlValue now(Frame &frame)
{
    return fromVariant(frame.connection.shared.clock());
}

// The reader is a template argument, so each error function becomes a plain function of the frame.
// Outside the handling of an error, the value is NULL.
template <auto Read>
SqlValue ofCaughtError(Frame &frame)
{
    return frame.connection.state.caught ? Read(*frame.connection.state.caught) : SqlValue();
}

/// The functions without arguments that read a value of the session's moment. In a query they keep their value for
/// the length of the statement.
const std::map<std::string, Scalar> &sessionValues()
{
    // The keys are in upper case because call() looks them up by the upper-cased name.
    static const std::map<std::string, Scalar> values = {
        {"GETDATE", {{Kind::DateTime}, now}},
        {"SYSDATETIME", {{Kind::DateTime}, now}},
        {"@@IDENTITY", {{Kind::BigInt}, [](Frame &frame) { return frame.connection.lastIdentity; }}},
        {"SCOPE_IDENTITY", {{Kind::BigInt}, [](Frame &frame) { return frame.scopeIdentity; }}},
        {"@@ROWCOUNT",
         {{Kind::Int}, [](Frame &frame) { return SqlValue::ofInteger(frame.connection.state.rowCount); }}},
        {"@@TRANCOUNT",
         {{Kind::Int}, [](Frame &frame) { return SqlValue::ofInteger(frame.connection.transactions.scriptCount()); }}},
        {"ERROR_MESSAGE",
         {Type::text(), ofCaughtError<[](const SqlError &error) { return SqlValue::ofText(error.what()); }>}},
        {"ERROR_NUMBER",
         {{Kind::Int}, ofCaughtError<[](const SqlError &error) { return SqlValue::ofInteger(error.number()); }>}},
        {"ERROR_LINE",
         {{Kind::Int}, ofCaughtError<[](const SqlError &error) { return SqlValue::ofInteger(error.line()); }>}},
    };
    return values;
}

Operation newId()
{
    // Without braces, the text has 32 hexadecimal digits and 4 hyphens, which is the 36 of the
    // result type.
    const auto make = [](Arguments) {
        return SqlValue::ofText(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString());
    };
    return {.key = "NEWID", .result = Type::text(36), .function = make, .deterministic = false};
}

} // namespace

void requireArguments(const Expression &call, std::size_t least, std::size_t most)
{
    // Both bounds are inclusive; equal bounds demand an exact number.
    if (call.operands.size() < least || call.operands.size() > most)
        fail("Wrong number of arguments for " + call.name, call.line);
}

Operand Translator::call(const Expression &call)
{
    // A qualified name is left empty, so it equals no built-in name, and without OVER the call
    // reaches userFunction().
    const std::string name = call.qualifier.empty() ? upperCase(call.name) : std::string();
    // This comes before the test for a window, since aggregate() handles OVER itself.
    if (isAggregate(name))
        return aggregate(name, call);
    if (call.window)
        return windowFunction(name, call);
    // Past the aggregates and window functions, DISTINCT and WITHIN GROUP have no meaning, so they
    // are refused rather than ignored.
    if (call.distinct || !call.withinGroup.empty())
        fail(call.name + " is not an aggregate", call.line);

    if (const auto found = sessionValues().find(name); found != sessionValues().end()) {
        requireArguments(call, 0, 0);
        return m_builder.moment(name, found->second.type, found->second.evaluate);
    }
    if (const auto found = builtins().find(name); found != builtins().end())
        return builtinFunction(name, found->second, call);
    // An empty optional says that the name is not a special function; it does not stand for NULL.
    if (std::optional<Operand> result = specialFunction(name, call))
        return std::move(*result);
    return userFunction(call);
}

/// The functions that take NULL, conditions or arguments of any type.
std::optional<Operand> Translator::specialFunction(const std::string &name, const Expression &call)
{
    // The count is checked first, so a wrong number of arguments is reported before any of them is
    // translated.
    const auto arguments = [&](std::size_t least, std::size_t most) {
        requireArguments(call, least, most);
        return values(call.operands);
    };
    if (name == "ISNULL")
        return nullReplacement(arguments(2, 2));
    if (name == "CONCAT")
        return concatenation(arguments(2, AnyCount));
    if (name == "FORMAT")
        return format(arguments(2, 2));
    if (name == "NEWID")
        return m_builder.apply(newId(), arguments(0, 0));
    // unify() works on the candidates in place, through pointers, and its common type becomes that
    // of the result.
    if (name == "COALESCE") {
        Operands candidates = arguments(2, AnyCount);
        const Type type = m_builder.unify(pointersTo(candidates));
        return m_builder.firstKnown(std::move(candidates), type);
    }
    if (name == "NULLIF") {
        Operands pair = arguments(2, 2);
        // The first operand is needed again as the result, so only the second is moved from.
        // NULLIF(5, 5) chooses NULL, NULLIF(5, 3) chooses 5.
        Operand equal = m_builder.comparison("=", pair[0], std::move(pair[1]));
        return m_builder.choice(operandsOf(std::move(equal)),
                                operandsOf(m_builder.constant({}, {}), std::move(pair[0])));
    }
    if (name == "IIF") {
        // The first operand is a condition, not a value, so `arguments` cannot be used here.
        requireArguments(call, 3, 3);
        Operand test = condition(*call.operands[0]);
        // C++ leaves the order in which arguments are evaluated open. Separate statements have the
        // test and the first result translated before the second.
        Operand yes = value(*call.operands[1]);
        return m_builder.choice(operandsOf(std::move(test)), operandsOf(std::move(yes), value(*call.operands[2])));
    }
    return {};
}

Operand Translator::builtinFunction(const std::string &name, const Builtin &builtin, const Expression &call)
{
    // Optional parameters are the last ones: with three, one of them optional, two or three
    // arguments pass. This also keeps the index into `parameters` below within range.
    requireArguments(call, builtin.parameters.size() - builtin.optionalCount, builtin.parameters.size());
    Operands arguments = values(call.operands);
    std::vector<Type> types;
    for (Operand &argument : arguments) {
        // One type is added per turn, so the size of `types` is the index of the current argument.
        const Kind wanted = builtin.parameters[types.size()];
        const Type given = argument.type;
        // Where any number will do, a number keeps its own kind, and anything else becomes a
        // Float.
        if (wanted != Builtin::AnyNumber || !given.isNumber())
            argument = m_builder.converted(std::move(argument), {wanted == Builtin::AnyNumber ? Kind::Float : wanted});
        // resultType() sees a Date as it was given, even if the operand itself has been converted
        // to another kind.
        types.push_back(given.kind == wanted || given.kind == Kind::Date ? given : argument.type);
    }
    const Type type = builtin.resultType(types);
    const Quotient *quotient = builtin.directOverQuotient ? arguments[0].quotient.get() : nullptr;
    // The quotient describes the argument only while the SQL is the same; a conversion may have
    // wrapped it in something else.
    if (quotient && quotient->sql == arguments[0].sql) {
        // The function takes over the division: f(a / b, 2) is applied to the terms a, b and 2.
        Operands terms = quotient->terms;
        std::move(arguments.begin() + 1, arguments.end(), std::back_inserter(terms));
        const auto divideFirst = [run = builtin.run, type, divided = quotient->type](Arguments values) {
            // The slot of the divisor is reused for the quotient. The values 10, 4 and 1 first
            // leave {4, 1}, then the first becomes the result of 10 / 4.
            std::vector<SqlValue> rest(values.begin() + 1, values.end());
            rest[0] =
                values[0].isNull() || values[1].isNull() ? SqlValue() : calculate('/', values[0], values[1], divided);
            return std::ranges::any_of(rest, &SqlValue::isNull) ? SqlValue() : run(rest, type);
        };
        // The key names both types because the closure depends on both; the same function over
        // another quotient type must not share it.
        return m_builder.apply({.key = name + " " + type.name() + " of " + quotient->type.name() + " quotient",
                                .result = type,
                                .function = divideFirst,
                                .passesNull = false,
                                .direct = builtin.directOverQuotient(quotient->type, type)},
                               std::move(terms));
    }
    Operand result =
        m_builder.apply({.key = name + " " + (type.isText() ? "" : type.name()),
                         .result = type,
                         .function = [run = builtin.run, type](Arguments values) { return run(values, type); },
                         .direct = builtin.direct ? builtin.direct(type) : Direct()},
                        std::move(arguments));
    if (name == "ISNUMERIC" || name == "ISDATE") // which say 0 of NULL
        return nullReplacement(operandsOf(std::move(result), m_builder.wholeNumber(0)));
    return result;
}

/// ISNULL has the type of its first argument; but a longer text is let through, not cut.
Operand Translator::nullReplacement(Operands arguments)
{
    Type type = arguments[0].type;
    // An untyped NULL takes its type from the replacement. A text replaced by something other than
    // text gets text without a length, so 12345 is not cut to fit a first argument of two
    // characters.
    if (type.kind == Kind::Null || (type.isText() && arguments[1].type.isText()))
        type = commonType(type, arguments[1].type);
    else if (type.isText())
        type = Type::text();
    // The result may be either argument, so the first one's precision does not carry over to it.
    if (type.isWhole())
        type.precision = 0;
    arguments[1] = m_builder.converted(std::move(arguments[1]), type);
    return m_builder.firstKnown(std::move(arguments), type);
}

Operand Translator::concatenation(Operands arguments)
{
    for (Operand &argument : arguments)
        argument = m_builder.converted(std::move(argument), Type::text());
    const auto join = [](Arguments pieces) {
        std::string text;
        // The size is checked after each piece, so joining stops soon after the limit is passed.
        for (const SqlValue &piece : pieces)
            checkTextSize(text.append(piece.text()).size());
        return SqlValue::ofText(std::move(text));
    };
    // In a query, the pieces are joined from the bytes that SQLite holds, in one buffer.
    const auto joinInPlace = [](DirectCall &call) {
        constexpr std::size_t ShortBytes = 512;
        // The first pass only measures, so an excessive size is refused before any buffer of that
        // size is allocated.
        std::size_t size = 0;
        for (int i = 0; i < call.count(); ++i)
            size += call.text(i).size();
        checkTextSize(size);
        std::array<char, ShortBytes> shortText;
        // Up to 512 bytes are joined in the array on the stack, and this string then stays empty.
        std::string longText(size > ShortBytes ? size : 0, '\0');
        char *const text = size > ShortBytes ? longText.data() : shortText.data();
        char *end = text;
        for (int i = 0; i < call.count(); ++i) {
            const std::string_view piece = call.text(i);
            end = std::copy(piece.begin(), piece.end(), end);
        }
        // The view points into buffers that are gone once this function returns.
        call.giveText({text, size});
    };
    return m_builder.apply(
        {.key = "CONCAT", .result = Type::text(), .function = join, .passesNull = false, .direct = joinInPlace},
        std::move(arguments));
}

Operand Translator::format(Operands arguments)
{
    // This has to be read before the conversion below, which replaces the type of the operand.
    const bool ofDate = arguments[0].type.isDate();
    arguments[0] = m_builder.converted(std::move(arguments[0]), {ofDate ? Kind::DateTime : Kind::Float});
    arguments[1] = m_builder.converted(std::move(arguments[1]), Type::text());
    const auto write = [ofDate](Arguments values) {
        // The accessors rely on the conversions above: a DateTime is read as an integer, a Float
        // as a real.
        return SqlValue::ofText(ofDate ? formatMoment(values[0].integer(), values[1].text())
                                       : formatNumber(values[0].real(), values[1].text()));
    };
    // The closure behaves differently for dates and numbers, so each has its own key.
    return m_builder.apply({ofDate ? "FORMAT date" : "FORMAT number", Type::text(), write}, std::move(arguments));
}

} // namespace quvex::tsql
