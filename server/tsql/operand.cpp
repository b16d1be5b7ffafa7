// T-SQL's rules of types for each operator, applied once to give both forms of an expression: SQLite's SQL and a
// closure.

#include "server/tsql/operand.h"

#include "server/tsql/calendar.h"
#include "server/tsql/decimal.h"
#include "server/tsql/failure.h"
#include "server/tsql/remembered.h"
#include "server/tsql/text.h"

#include <array>
#include <bit>
#include <cmath>
#include <optional>

namespace quvex::tsql {

namespace {

/// BETWEEN, NULLIF and inline functions repeat an operand, so nesting them doubles the text again and again.
constexpr std::size_t MaxSqlBytes = 4 << 20;
/// Finer sums may run out of exact digits, and must be rounded term by term.
constexpr int FinestChainedScale = 6;

/// Takes the evaluators out of the operands; nothing unless each has one.
std::optional<std::vector<Evaluator>> takeEvaluators(Operands &operands)
{
    // Moves the evaluators out, even those before the one found missing, so callers must not
    // evaluate the operands afterwards. Their types and SQL stay as they were.
    std::vector<Evaluator> evaluators;
    for (Operand &operand : operands) {
        if (!operand.evaluate)
            return {};
        evaluators.push_back(std::move(operand.evaluate));
    }
    return evaluators;
}

// One and two arguments, the usual counts for operators, are held in place; longer lists need a
// Row allocated on each call. Arguments are evaluated from left to right in all three forms.
Evaluator callWith(Function function, std::vector<Evaluator> arguments)
{
    if (arguments.size() == 1) {
        return [function = std::move(function), only = std::move(arguments[0])](Frame &frame) {
            const SqlValue value = only(frame);
            return function({&value, 1});
        };
    }
    if (arguments.size() == 2) {
        return [function = std::move(function), arguments = std::move(arguments)](Frame &frame) {
            return function(std::array{arguments[0](frame), arguments[1](frame)});
        };
    }
    return [function = std::move(function), arguments = std::move(arguments)](Frame &frame) {
        Row values;
        values.reserve(arguments.size());
        for (const Evaluator &argument : arguments)
            values.push_back(argument(frame));
        return function(values);
    };
}

// The function behind it may read its arguments without testing for NULL, as a single NULL among
// them already gives the result.
Function passingNull(Function function)
{
    return [function = std::move(function)](Arguments arguments) {
        for (const SqlValue &argument : arguments) {
            if (argument.isNull())
                return SqlValue();
        }
        return function(arguments);
    };
}

/// An operand that SQLite calculates by its own operators, and `function` outside a query.
Operand native(const Type &type, std::string sql, Function function, Operands arguments)
{
    // The SQL form always comes out. The closure exists only if each argument has one, so an
    // operand that depends on something known only inside a query makes the whole expression SQL
    // only.
    Operand result = Operand::ofSql(type, std::move(sql));
    if (auto evaluators = takeEvaluators(arguments))
        result.evaluate = callWith(std::move(function), std::move(*evaluators));
    return result;
}

/// Nothing for what SQLite might not read back exactly.
std::optional<std::string> literalSql(const SqlValue &value)
{
    // Brackets keep a negative number together as one operand wherever its text is inserted: -5
    // becomes (-5).
    const auto bracketed = [](const std::string &number) { return number[0] == '-' ? "(" + number + ")" : number; };
    if (value.isNull())
        return "NULL";
    if (value.storage() == SqlValue::Storage::Integer)
        return bracketed(std::to_string(value.integer()));
    // The ".0" keeps the value a REAL. Written as 7 and 2, the numbers 7.0 and 2.0 would divide as
    // integers in SQLite and give 3 instead of 3.5. A number with a fraction, such as 2.5, gets no
    // literal.
    if (value.storage() == SqlValue::Storage::Real && std::abs(value.real()) < 1e15 && std::fmod(value.real(), 1) == 0)
        return bracketed(std::to_string(value.integer()) + ".0");
    // A zero byte would end the statement's text early, so such a text gets no literal either.
    if (value.storage() == SqlValue::Storage::Text && value.text().find('\0') == std::string::npos)
        return enclosed(value.text(), '\'', '\'');
    return {};
}

/// Outside SQL, as SQLite calls a function that is remembered.
Function remembering(Function function, const Sqlite &sqlite)
{
    // Copies of the returned function share these results. The connection is held by reference and
    // must outlive them all.
    auto results = std::make_shared<RememberedResults>();
    return [function = std::move(function), results, &sqlite](Arguments arguments) {
        results->beginRun(sqlite.runsBegun());
        std::string key = std::move(results->scratch); // a call within the call must not change it
        key.clear();
        for (const SqlValue &argument : arguments)
            RememberedResults::addToKey(key, argument);
        const SqlValue *found = results->find(key);
        SqlValue result = found ? *found : function(arguments);
        if (!found)
            results->add(key, result);
        // Gives the buffer back so that the next call can reuse its memory. If the function
        // throws, this is skipped and the next call merely starts with an emptied string.
        results->scratch = std::move(key);
        return result;
    };
}

/// A date written as text by SQLite's call, which makes no values: long lists show a date on every row, and the lines
/// of one head show its date one after another, so the last one written is kept.
Direct directConversion(const Type &from, const Type &to, int style)
{
    // Applies to dates turned into text whose declared length fits the fixed buffer. An empty
    // result leaves the conversion to its ordinary function.
    if (!from.isDate() || to.kind != Kind::Text || std::size_t(to.length) > MaxStyledBytes)
        return {};
    // Each copy keeps its own, so that no two connections share it.
    struct Last
    {
        std::optional<Moment> moment;
        std::array<char, MaxStyledBytes> buffer;
        std::size_t size = 0;
    };
    return [from, to, style, last = Last()](DirectCall &call) mutable {
        if (call.isNull(0))
            return call.giveNull();
        const Moment moment = call.integer(0);
        if (last.moment != moment) {
            last.moment.reset(); // until the text is written, in case it fails
            last.size = writeDateText(moment, from, to, style, last.buffer).size(); // from the buffer's start
            last.moment = moment;
        }
        call.giveText({last.buffer.data(), last.size});
    };
}

/// What a conversion needs to know of the type it starts from.
std::string conversionKey(const Type &from, const Type &to, int style)
{
    // Of the source only kind and scale go in, so conversions that differ just in the source's
    // length or precision get the same key. Whatever else a conversion comes to depend on must be
    // added here.
    return std::to_string(int(from.kind)) + "." + std::to_string(from.scale) + " to " + to.name()
           + std::to_string(style);
}

// Conditions have three values: 1, 0 and, for unknown, a NULL that the callers make themselves.
SqlValue truth(bool holds)
{
    return SqlValue::ofInteger(holds);
}

} // namespace

Operand Operand::ofSql(const Type &type, std::string sql)
{
    // The operators build their results through here, so repeated doubling is stopped at the first
    // result over 4 MiB, before it can grow further. The operand has no evaluator yet; the caller
    // adds it.
    if (sql.size() > MaxSqlBytes)
        fail("The statement is too large");
    Operand operand;
    operand.type = type;
    operand.sql = std::move(sql);
    return operand;
}

std::string Operand::collatedSql() const
{
    // A bare column keeps the collation it was declared with; other text has none of its own in
    // SQLite and gets it by name.
    return type.isText() && !isColumn ? sql + Collated : sql;
}

// The pointers lead into the vector, so it must not grow or shrink while they are in use.
std::vector<Operand *> pointersTo(Operands &operands)
{
    std::vector<Operand *> pointers;
    for (Operand &operand : operands)
        pointers.push_back(&operand);
    return pointers;
}

std::string sqlList(const Operands &operands)
{
    std::vector<std::string> list;
    for (const Operand &operand : operands)
        list.push_back(operand.sql);
    return joined(list);
}

Operand OperandBuilder::constant(const SqlValue &value, const Type &type)
{
    const Evaluator evaluate = [value](Frame &) { return value; };
    Operand result;
    // Texts of 1 MiB and more go in as parameters, as a few copies of such a literal would break
    // the limit for a whole statement.
    if (std::optional<std::string> sql = literalSql(value); sql && sql->size() < MaxSqlBytes / 4) {
        result = Operand::ofSql(type, std::move(*sql));
        result.evaluate = evaluate;
    } else {
        // The key uses the number's bits because decimal text would merge values: std::to_string
        // writes both 0.0000001 and 0.0000002 as 0.000000, and they would share one parameter.
        const std::string bits = std::to_string(std::bit_cast<std::uint64_t>(value.real()));
        result = input(std::to_string(int(value.storage())) + bits + " " + value.text(), type, evaluate);
    }
    // Remembering the value lets converted work out a later conversion at once instead of on each
    // row.
    result.constant = value;
    return result;
}

Operand OperandBuilder::input(const std::string &key, const Type &type, Evaluator evaluate)
{
    // Numbers start at 1, as SQLite's do. A known key gets its old number again and its new
    // evaluator is not added to the parameters, so equal keys must stand for equal values.
    const auto [entry, isNew] = m_parameterNumbers.try_emplace(key, m_parameters.size() + 1);
    if (isNew)
        m_parameters.push_back(evaluate);
    Operand result = Operand::ofSql(type, "?" + std::to_string(entry->second));
    result.evaluate = std::move(evaluate);
    return result;
}

Operand OperandBuilder::moment(const std::string &key, const Type &type, Evaluator evaluate)
{
    // Otherwise the same as input. The count lets a caller tell whether an expression has used
    // such a value.
    ++m_moments;
    return input(key, type, std::move(evaluate));
}

void OperandBuilder::dropParameters(std::size_t count)
{
    if (count >= m_parameters.size())
        return;
    // Both containers must shrink together. Cutting four parameters to two forgets ?3 and ?4, and
    // the next new key becomes ?3, so SQL that was built with the old numbers must no longer be
    // used.
    m_parameters.resize(count);
    std::erase_if(m_parameterNumbers, [count](const auto &entry) { return entry.second > count; });
}

Operand OperandBuilder::rowValue(std::size_t position, const Type &type)
{
    // The text is a mere name without a value behind it. Such an operand is meant to be run
    // through its evaluator, with a row in the frame that reaches to `position`, counted from
    // zero.
    Operand result = Operand::ofSql(type, "row_value_outside_sql");
    result.evaluate = [position](Frame &frame) { return frame.row[position]; };
    return result;
}

namespace {

/// Calls `body`, and tells in an error that it arose in `routine` at `line`.
template <typename Body>
auto locating(int line, const std::string &routine, Body &&body)
{
    try {
        return body();
    } catch (SqlError &error) {
        // Changes the caught error in place and throws that same one on, so its type and other
        // details survive. Other exceptions pass through untouched.
        error.locate(line, routine);
        throw;
    }
}

} // namespace

std::pair<std::string, Function> OperandBuilder::located(std::string key, Function function) const
{
    if (m_routine.empty())
        return {std::move(key), std::move(function)};
    Function locatedFunction = [function = std::move(function), routine = m_routine, line = m_line](Arguments given) {
        return locating(line, routine, [&] { return function(given); });
    };
    return {key + " in " + m_routine + " " + std::to_string(m_line), std::move(locatedFunction)};
}

Direct OperandBuilder::located(Direct direct) const
{
    // An empty Direct must stay empty. Wrapped in a closure it would look usable and fail when
    // called.
    if (m_routine.empty() || !direct)
        return direct;
    return [direct = std::move(direct), routine = m_routine, line = m_line](DirectCall &call) {
        locating(line, routine, [&] { direct(call); });
    };
}

Operand OperandBuilder::apply(Operation operation, Operands arguments)
{
    // Counts both operations with effects and those whose result may change between calls. It
    // happens before the operation's parts are moved out.
    m_impure += !operation.pure || !operation.deterministic;
    auto [key, function] = located(std::move(operation.key), std::move(operation.function));
    // SQLite tells a NULL among the arguments without making values of them; a remembered result is found first.
    Calling calling{operation.deterministic, operation.remembered, operation.passesNull && !operation.remembered,
                    located(std::move(operation.direct))};
    // Outside SQL nobody looks for NULL first, so the closure gets the checked form. SQLite gets
    // the plain one only where it does that test itself, which leaves out remembered functions.
    Function checked = operation.passesNull ? passingNull(function) : function;
    std::string sql =
        m_sqlite.function(key, calling.passesNull ? function : checked, calling) + "(" + sqlList(arguments) + ")";
    // Done after the registration above, so only the closure carries its own store of results;
    // inside SQL, remembering is left to SQLite's side through `calling`.
    if (operation.remembered)
        checked = remembering(std::move(checked), m_sqlite);
    return native(operation.result, std::move(sql), std::move(checked), std::move(arguments));
}

Operand OperandBuilder::converted(Operand value, const Type &type, int style)
{
    // Copied because the value is moved away below while its type is still needed.
    const Type from = value.type;
    if (fitsUnchanged(from, type)) {
        // The SQL stays as it is and only the label changes. Origin, chain and quotient describe
        // the value under its old type, so they must go; with the chain kept, a later + would
        // extend the unfinished sum instead of the finished value. A target of kind Null means
        // that no type is asked for.
        value.type = type.kind == Kind::Null ? from : type;
        value.origin = {};
        value.chain.clear();
        value.quotient.reset();
        return value;
    }
    // A constant is converted once, here, and becomes a constant of the new type, so no row pays
    // for a call.
    if (value.constant) {
        try {
            return constant(convert(*value.constant, from, type, style), type);
        } catch (const SqlError &) { // an error only if the expression is ever reached
        }
    }
    return apply({.key = "convert " + conversionKey(from, type, style),
                  .result = type,
                  .function = [=](Arguments arguments) { return convert(arguments[0], from, type, style); },
                  .passesNull = false,
                  .direct = directConversion(from, type, style)},
                 operandsOf(std::move(value)));
}

Operand OperandBuilder::convertedOrNull(Operand value, const Type &type, int style)
{
    // Only an SqlError turns into NULL; other exceptions go on.
    const auto attempt = [from = value.type, type, style](Arguments arguments) {
        try {
            return convert(arguments[0], from, type, style);
        } catch (const SqlError &) {
            return SqlValue();
        }
    };
    // Built in a statement of its own, because the order in which a call's arguments are evaluated
    // is not fixed and the value is moved in the call below.
    const std::string key = "try " + conversionKey(value.type, type, style);
    return apply({key, type, attempt}, operandsOf(std::move(value)));
}

Type OperandBuilder::unify(const std::vector<Operand *> &values)
{
    // Starts from kind Null and takes in all types before any operand is converted, so the result
    // does not depend on a half-changed list. If all are NULL, they stay as they are.
    Type common;
    for (const Operand *value : values)
        common = commonType(common, value->type);
    if (common.isWhole())
        common.precision = 0;
    for (Operand *value : values)
        *value = converted(std::move(*value), common);
    return common;
}

void OperandBuilder::makeComparable(const std::vector<Operand *> &values)
{
    // The order of the Kind enumerators serves as T-SQL's precedence of types, so moving one
    // changes what gets converted.
    Kind highest = Kind::Null;
    for (const Operand *value : values)
        highest = std::max(highest, value->type.kind);
    Type target{highest};
    if (target.isNumber() && highest != Kind::Bit)
        target.kind = target.isWhole() ? Kind::BigInt : Kind::Float;
    for (Operand *value : values) {
        // Numbers among themselves stay unconverted, as SQLite compares integers and reals by
        // value. For an INT column and the text '12', only the text is converted, to 12; the
        // column stays bare, and an index on it can still serve.
        if (value->type.kind != highest && !(value->type.isNumber() && target.isNumber()))
            *value = converted(std::move(*value), target);
    }
}

Operand OperandBuilder::arithmetic(char symbol, Operand left, Operand right)
{
    const Type highest{std::max(left.type.kind, right.type.kind)};
    const bool isBitwise = symbol == '&' || symbol == '|' || symbol == '^';
    if (highest.isText() && symbol == '+' && left.type.kind != Kind::Binary && right.type.kind != Kind::Binary)
        return concatenation(std::move(left), std::move(right));
    if (highest.isDate() && (symbol == '+' || symbol == '-'))
        return dateArithmetic(symbol, std::move(left), std::move(right));
    // Two untyped NULLs pass. Otherwise bitwise operators need whole numbers, the others need
    // numbers, and % refuses a float.
    if (highest.kind != Kind::Null
        && (!(isBitwise ? highest.isWhole() : highest.isNumber()) || (symbol == '%' && highest.kind == Kind::Float)))
        fail(std::string("The operator ") + symbol + " does not take " + left.type.name() + " and "
             + right.type.name());

    // A text or NULL takes the type of the number beside it, but at least INT beside a whole
    // number. Beside a BIT, '5' is thus read as 5 and not reduced to a bit.
    for (const auto &[value, other] : {std::pair(&left, &right), std::pair(&right, &left)}) {
        if (!value->type.isNumber())
            *value = converted(std::move(*value),
                               other->type.isWhole() ? commonType(other->type, {Kind::Int}) : other->type);
    }
    // Asked before the operands are moved. Two bits are calculated as numbers and the result is
    // only relabelled, since &, | and ^ of 0 and 1 give 0 or 1 again.
    const bool ofBits = isBitwise && left.type.kind == Kind::Bit && right.type.kind == Kind::Bit;
    Operand result = numberArithmetic(symbol, std::move(left), std::move(right));
    if (ofBits)
        result.type = {Kind::Bit};
    return result;
}

Operand OperandBuilder::numberArithmetic(char symbol, Operand left, Operand right)
{
    const Type type = arithmeticType(symbol, left.type, right.type);
    const std::string key = symbol + std::to_string(int(type.kind)) + "." + std::to_string(type.scale);
    const Function calculation = [=](Arguments values) {
        return values[0].isNull() || values[1].isNull() ? SqlValue() : calculate(symbol, values[0], values[1], type);
    };
    // Only + and - with at most six decimals can be chained. The other operators, and finer sums,
    // get a call for each step, so that each step is rounded or checked.
    if ((symbol != '+' && symbol != '-') || type.scale > FinestChainedScale) {
        Operation operation{key, type, calculation, false};
        // A decimal or a float is worked out from SQLite's own values, as long lists divide on every row.
        if (!type.isWhole()) {
            operation.direct = [symbol, type](DirectCall &call) {
                if (call.isNull(0) || call.isNull(1))
                    return call.giveNull();
                call.giveReal(
                    calculate(symbol, SqlValue::ofReal(call.real(0)), SqlValue::ofReal(call.real(1)), type).real());
            };
        }
        if (symbol != '/' || type.isWhole())
            return apply(std::move(operation), operandsOf(std::move(left), std::move(right)));
        // Keeps copies of both operands, so it must come before they are moved into apply. Its SQL
        // is filled in afterwards, as only apply knows it.
        auto quotient = std::make_shared<Quotient>(Quotient{{}, type, operandsOf(left, right)});
        Operand result = apply(std::move(operation), operandsOf(std::move(left), std::move(right)));
        quotient->sql = result.sql;
        result.quotient = std::move(quotient);
        return result;
    }
    // The closure has no chain: it rounds or checks each step by itself.
    const Function function = located(key, calculation).second;

    // SQLite adds up the whole chain, and one call rounds or checks its result.
    const bool continues = !left.chain.empty() && left.type.kind == type.kind;
    // For a + b + c the left chain "a + b" grows to "a + b + c" inside a single finishing call.
    // The right side goes in with its finished SQL, so a - (b - c) keeps its grouping. If the kind
    // changes, as from INT to a decimal, the left sum is finished first.
    const std::string chain = (continues ? left.chain : left.sql) + " " + symbol + " " + right.sql;
    const auto finish = [type](Arguments sum) {
        // SQLite goes over to REAL when a sum of integers leaves 64 bits, so a REAL here means
        // overflow. Adding 0 below applies the type's own rounding and limits.
        if (type.isWhole() && sum[0].storage() == SqlValue::Storage::Real)
            failOverflow(type);
        return calculate('+', sum[0], SqlValue::ofInteger(0), type);
    };
    const auto [finishKey, finishing] = located("finish " + key, finish);
    std::string sql = m_sqlite.function(finishKey, finishing, {.passesNull = true}) + "(" + chain + ")";
    Operand result = native(type, std::move(sql), function, operandsOf(std::move(left), std::move(right)));
    result.chain = chain;
    return result;
}

Operand OperandBuilder::concatenation(Operand left, Operand right)
{
    constexpr int LongestDeclared = 8000;
    const int length = left.type.length + right.type.length;
    // A length of 0 means no declared limit. Lengths 5000 and 3000 give 8000, while 5000 and 4000
    // pass the longest declared length and give 0, as does an operand that already has no limit.
    const Type type = Type::text(left.type.length && right.type.length && length <= LongestDeclared ? length : 0);
    const std::string chain = (left.chain.empty() ? left.sql : left.chain) + " || " + right.sql;
    Operand result = Operand::ofSql(type, "(" + chain + ")");
    result.chain = chain;
    if (left.evaluate && right.evaluate) {
        result.evaluate = [first = std::move(left.evaluate), second = std::move(right.evaluate)](Frame &frame) {
            SqlValue text = first(frame);
            const SqlValue more = second(frame);
            if (text.isNull() || more.isNull())
                return SqlValue();
            // Checked before appending, so that a text over the limit is never built.
            checkTextSize(text.text().size() + more.text().size());
            text.appendText(more.text());
            return text;
        };
    }
    return result;
}

Operand OperandBuilder::dateArithmetic(char symbol, Operand left, Operand right)
{
    const Type type{Kind::DateTime};
    const auto shift = [sign = symbol == '+' ? 1 : -1](Arguments values) {
        // Both sides arrive as DATETIME, where a number of days counts from DayZero. Taking
        // DayZero off leaves the distance alone: for a date + 1 the right side is DayZero plus one
        // day, and one day is what gets added.
        return SqlValue::ofInteger(checkedMoment(double(values[0].integer() + sign * (values[1].integer() - DayZero))));
    };
    return apply({std::string("date") + symbol, type, shift},
                 operandsOf(converted(std::move(left), type), converted(std::move(right), type)));
}

Operand OperandBuilder::comparison(const std::string &symbol, Operand left, Operand right)
{
    makeComparable({&left, &right});
    const auto has = [&](char part) { return symbol.find(part) != std::string::npos; };
    // The characters of the symbol say which orders hold: <= holds for less and equal, <> for less
    // and greater. A NULL on either side gives unknown before any comparing.
    const auto holds = [less = has('<'), equal = has('='), greater = has('>')](Arguments values) {
        if (values[0].isNull() || values[1].isNull())
            return SqlValue();
        const int order = compareValues(values[0], values[1]);
        return truth(order < 0 ? less : order > 0 ? greater : equal);
    };
    // An explicit COLLATE would override a column's own collation, so the left side stays bare if
    // the right one is a column.
    std::string sql = "(" + (right.isColumn ? left.sql : left.collatedSql()) + " " + symbol + " " + right.sql + ")";
    // "Since a date" keeps little of a long history. Untold, SQLite reads a whole table to save sorting that little.
    if (has('>') && !has('<') && left.isColumn && left.type.isDate() && right.evaluate)
        sql = "likelihood(" + sql + ", 0.01)";
    return native({Kind::Condition}, std::move(sql), holds, operandsOf(std::move(left), std::move(right)));
}

Operand OperandBuilder::among(Operand value, Operands list)
{
    std::vector<Operand *> everything = pointersTo(list);
    everything.push_back(&value);
    // Must come before the list grows below, as that may move its operands and leave these
    // pointers dangling. The SQL is also written first, or the value would appear in its own list.
    makeComparable(everything);
    std::string sql = "(" + value.collatedSql() + " IN (" + sqlList(list) + "))";
    list.push_back(std::move(value));
    const auto found = [](Arguments values) {
        // The value is the last argument. 1 IN (1, NULL) is true at the first item; 3 IN (1, NULL)
        // is unknown, since the NULL might have been 3.
        bool unknown = values.back().isNull();
        for (const SqlValue &item : values.first(values.size() - 1)) {
            if (!item.isNull() && compareValues(item, values.back()) == 0)
                return truth(true);
            unknown = unknown || item.isNull();
        }
        return unknown ? SqlValue() : truth(false);
    };
    return native({Kind::Condition}, std::move(sql), found, std::move(list));
}

Operand OperandBuilder::like(Operands arguments, bool hasFixedStart)
{
    // Decided on the original operands, before the conversion to text. The pattern must be known
    // outside the query, and an ESCAPE argument rules seeking out.
    const bool canSeek = hasFixedStart && arguments.size() == 2 && arguments[0].isColumn && arguments[0].type.isText()
                         && arguments[1].evaluate;
    for (Operand &argument : arguments)
        argument = converted(std::move(argument), Type::text());

    Operands conditions;
    if (canSeek) {
        // Says in a way an index understands that the column begins as the pattern does.
        for (const auto &[symbol, suffix] : {std::pair(">=", ""), std::pair("<=", "\U0010FFFF")}) {
            // For 'AB%' the limits are >= 'AB' and <= 'AB' with the highest code point after it.
            // Dropping trailing blanks can only widen the range, and the exact match added below
            // still decides.
            const auto bound = [suffix](Arguments pattern) {
                return SqlValue::ofText(std::string(trimmedRight(patternPrefix(pattern[0].text()))) + suffix);
            };
            Operand limit = apply({std::string("prefix") + symbol, Type::text(), bound}, {arguments[1]});
            conditions.push_back(comparison(symbol, arguments[0], std::move(limit)));
        }
    }
    // Only the first character counts. An empty text gives 0, which is also what stands for no
    // ESCAPE at all.
    const auto escapeIn = [](std::string_view text) {
        std::size_t position = 0;
        return text.empty() ? char32_t(0) : nextCharacter(text, position);
    };
    const auto matches = [escapeIn](Arguments values) {
        const char32_t escape = values.size() > 2 ? escapeIn(values[2].text()) : 0;
        return truth(matchesPattern(values[0].text(), values[1].text(), escape));
    };
    // A list that tells its lines by a code's beginning matches on every row.
    const auto matchesInPlace = [escapeIn](DirectCall &call) {
        const char32_t escape = call.count() > 2 ? escapeIn(call.text(2)) : 0;
        call.giveInteger(matchesPattern(call.text(0), call.text(1), escape));
    };
    conditions.push_back(
        apply({.key = "like", .result = {Kind::Condition}, .function = matches, .direct = matchesInPlace},
              std::move(arguments)));
    return all(std::move(conditions));
}

Operand OperandBuilder::nullTest(Operand value, bool wantsNull)
{
    std::string sql = "(" + value.sql + (wantsNull ? " IS NULL)" : " IS NOT NULL)");
    // Answers 1 or 0 and never unknown, so its function must be given the NULL itself.
    const auto test = [wantsNull](Arguments values) { return truth(values[0].isNull() == wantsNull); };
    return native({Kind::Condition}, std::move(sql), test, operandsOf(std::move(value)));
}

Operand OperandBuilder::negation(Operand condition)
{
    std::string sql = "(NOT " + condition.sql + ")";
    // NOT of unknown stays unknown.
    const auto opposite = [](Arguments values) { return values[0].isNull() ? SqlValue() : truth(values[0].isFalse()); };
    return native({Kind::Condition}, std::move(sql), opposite, operandsOf(std::move(condition)));
}

Operand OperandBuilder::junction(bool isAnd, Operands conditions)
{
    // A single condition passes through unchanged. There must be at least one, as an empty pair of
    // brackets is no SQL.
    if (conditions.size() == 1)
        return std::move(conditions[0]);
    std::vector<std::string> terms;
    for (const Operand &condition : conditions)
        terms.push_back(condition.sql);
    Operand result = Operand::ofSql({Kind::Condition}, "(" + joined(terms, isAnd ? " AND " : " OR ") + ")");
    if (auto evaluators = takeEvaluators(conditions)) {
        result.evaluate = [isAnd, evaluators = std::move(*evaluators)](Frame &frame) {
            bool unknown = false;
            // Stops at the first value that decides: a false for AND, a true for OR. A NULL seen
            // earlier does not matter then, so NULL AND false is false, while NULL AND true ends
            // as unknown.
            for (const Evaluator &condition : evaluators) {
                const SqlValue value = condition(frame);
                if (isAnd ? value.isFalse() : value.isTrue())
                    return value;
                unknown = unknown || value.isNull();
            }
            return unknown ? SqlValue() : truth(isAnd);
        };
    }
    return result;
}

Operand OperandBuilder::choice(Operands conditions, Operands results)
{
    // There must be one more result than conditions; the last is the ELSE. All results get one
    // common type first, whichever is chosen later.
    const Type type = unify(pointersTo(results));
    std::string sql = "CASE";
    for (std::size_t i = 0; i < conditions.size(); ++i)
        sql += " WHEN " + conditions[i].sql + " THEN " + results[i].sql;
    Operand result = Operand::ofSql(type, sql + " ELSE " + results.back().sql + " END");
    auto tests = takeEvaluators(conditions);
    auto values = takeEvaluators(results);
    if (tests && values) {
        result.evaluate = [tests = std::move(*tests), values = std::move(*values)](Frame &frame) {
            // Only the chosen result is evaluated, so an error in another branch does not arise.
            // An unknown condition counts as not met, and if none is met, `chosen` ends at the
            // index of the ELSE.
            std::size_t chosen = 0;
            while (chosen < tests.size() && !tests[chosen](frame).isTrue())
                ++chosen;
            return values[chosen](frame);
        };
    }
    return result;
}

Operand OperandBuilder::firstKnown(Operands values, const Type &type)
{
    // The values are not converted here, so they must already fit `type`, and there must be at
    // least two, as SQLite's coalesce takes no fewer.
    Operand result = Operand::ofSql(type, "coalesce(" + sqlList(values) + ")");
    if (auto evaluators = takeEvaluators(values)) {
        result.evaluate = [evaluators = std::move(*evaluators)](Frame &frame) {
            // Later values are not evaluated once one is known, just as coalesce does in SQLite.
            for (const Evaluator &candidate : evaluators) {
                if (SqlValue value = candidate(frame); !value.isNull())
                    return value;
            }
            return SqlValue();
        };
    }
    return result;
}

} // namespace quvex::tsql
