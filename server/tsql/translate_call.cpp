#include "server/tsql/aggregates.h"
#include "server/tsql/builtins.h"
#include "server/tsql/calendar.h"
#include "server/tsql/connection.h"
#include "server/tsql/interpreter.h"
#include "server/tsql/text.h"
#include "server/tsql/translator.h"

#include <QUuid>

namespace quvex::tsql {

using ast::Expression;

namespace {

constexpr std::size_t AnyCount = 100;
/// Of functions whose bodies stand in place of their calls, one within the other.
constexpr std::size_t MaxInlinedDepth = 8;

/// The statement of a body that is nothing but RETURN of a value.
const ast::Statement *soleReturn(const ast::Block &body)
{
    if (body.size() != 1)
        return nullptr;
    if (const auto *sequence = std::get_if<ast::Sequence>(&body[0].node))
        return soleReturn(sequence->statements);
    const auto *returned = std::get_if<ast::Return>(&body[0].node);
    return returned && returned->value ? &body[0] : nullptr;
}

/// Whether it reads no table, and so no row that may change while a statement runs; or, if `orQueries`, reads tables
/// only by subqueries, which SQL may run in the statement that calls it.
bool readsOnlyValues(const Expression &expression, bool orQueries = false)
{
    return (!expression.query || orQueries) && !expression.window && expression.withinGroup.empty()
           && std::ranges::all_of(expression.operands, [orQueries](const ast::ExpressionPtr &each) {
                  return !each || readsOnlyValues(*each, orQueries);
              });
}

/// Whether an argument, converted for its parameter as `passed`, is a column of a table that the conversion left as
/// it was, a constant or a parameter of the statement. Reading it again costs as little as reading it once, and it
/// cannot fail.
bool costsNothing(const Operand &argument, const Operand &passed)
{
    const auto isParameter = [](const std::string &sql) {
        return sql.size() > 1 && sql[0] == '?'
               && std::all_of(sql.begin() + 1, sql.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const Origin &origin = argument.origin;
    const bool isStored = origin.table && !origin.table->columns[origin.position].computed;
    return passed.constant || (passed.sql == argument.sql && (isStored || isParameter(argument.sql)));
}

void requireArguments(const Expression &call, std::size_t least, std::size_t most)
{
    if (call.operands.size() < least || call.operands.size() > most)
        fail("Wrong number of arguments for " + call.name, call.line);
}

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

Value now(Frame &frame)
{
    return fromVariant(frame.connection.shared.clock());
}

template <auto Read>
Value ofCaughtError(Frame &frame)
{
    return frame.connection.state.caught ? Read(*frame.connection.state.caught) : Value();
}

/// The functions without arguments that keep their value for the length of a statement.
const std::map<std::string, Scalar> &sessionValues()
{
    static const std::map<std::string, Scalar> values = {
        {"GETDATE", {{Kind::DateTime}, now}},
        {"SYSDATETIME", {{Kind::DateTime}, now}},
        {"@@IDENTITY", {{Kind::BigInt}, [](Frame &frame) { return frame.connection.lastIdentity; }}},
        {"SCOPE_IDENTITY", {{Kind::BigInt}, [](Frame &frame) { return frame.scopeIdentity; }}},
        {"@@ROWCOUNT", {{Kind::Int}, [](Frame &frame) { return Value::ofInteger(frame.connection.state.rowCount); }}},
        {"@@TRANCOUNT",
         {{Kind::Int}, [](Frame &frame) { return Value::ofInteger(frame.connection.transactions.scriptCount()); }}},
        {"ERROR_MESSAGE",
         {Type::text(), ofCaughtError<[](const SqlError &error) { return Value::ofText(error.what()); }>}},
        {"ERROR_NUMBER",
         {{Kind::Int}, ofCaughtError<[](const SqlError &error) { return Value::ofInteger(error.number()); }>}},
        {"ERROR_LINE",
         {{Kind::Int}, ofCaughtError<[](const SqlError &error) { return Value::ofInteger(error.line()); }>}},
    };
    return values;
}

Operation newId()
{
    const auto make = [](Arguments) {
        return Value::ofText(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString());
    };
    return {.key = "NEWID", .result = Type::text(36), .function = make, .deterministic = false};
}

} // namespace

bool isAggregate(const std::string &name)
{
    return name == "COUNT" || name == "COUNT_BIG" || name == "SUM" || name == "AVG" || name == "MIN" || name == "MAX"
           || name == "STRING_AGG";
}

std::string signatureOf(const ast::Unit &routine)
{
    std::string signature = "routine " + upperCase(routine.name) + " " + routine.returnType.name();
    for (int slot = 0; slot < routine.parameterCount; ++slot)
        signature += " " + routine.variables[slot].type.name();
    return signature;
}

Operand Translator::call(const Expression &call)
{
    const std::string name = call.qualifier.empty() ? upperCase(call.name) : std::string();
    if (isAggregate(name))
        return aggregate(name, call);
    if (call.window)
        return windowFunction(name, call);
    if (call.distinct || !call.withinGroup.empty())
        fail(call.name + " is not an aggregate", call.line);

    if (const auto found = sessionValues().find(name); found != sessionValues().end()) {
        requireArguments(call, 0, 0);
        return m_builder.input(name, found->second.type, found->second.evaluate);
    }
    if (const auto found = builtins().find(name); found != builtins().end())
        return builtinFunction(name, found->second, call);
    if (std::optional<Operand> result = specialFunction(name, call))
        return std::move(*result);
    return userFunction(call);
}

/// The functions that take NULL, conditions or arguments of any type.
std::optional<Operand> Translator::specialFunction(const std::string &name, const Expression &call)
{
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
    if (name == "COALESCE") {
        Operands candidates = arguments(2, AnyCount);
        const Type type = m_builder.unify(pointersTo(candidates));
        return m_builder.firstKnown(std::move(candidates), type);
    }
    if (name == "NULLIF") {
        Operands pair = arguments(2, 2);
        Operand equal = m_builder.comparison("=", pair[0], std::move(pair[1]));
        return m_builder.choice(operandsOf(std::move(equal)),
                                operandsOf(m_builder.constant({}, {}), std::move(pair[0])));
    }
    if (name == "IIF") {
        requireArguments(call, 3, 3);
        Operand test = condition(*call.operands[0]);
        Operand yes = value(*call.operands[1]);
        return m_builder.choice(operandsOf(std::move(test)), operandsOf(std::move(yes), value(*call.operands[2])));
    }
    return {};
}

Operand Translator::builtinFunction(const std::string &name, const Builtin &builtin, const Expression &call)
{
    requireArguments(call, builtin.parameters.size() - builtin.optionalCount, builtin.parameters.size());
    Operands arguments = values(call.operands);
    std::vector<Type> types;
    for (Operand &argument : arguments) {
        const Kind wanted = builtin.parameters[types.size()];
        const Type given = argument.type;
        if (wanted != Builtin::AnyNumber || !given.isNumber())
            argument = m_builder.converted(std::move(argument), {wanted == Builtin::AnyNumber ? Kind::Float : wanted});
        types.push_back(given.kind == wanted || given.kind == Kind::Date ? given : argument.type);
    }
    const Type type = builtin.resultType(types);
    const Quotient *quotient = builtin.directOverQuotient ? arguments[0].quotient.get() : nullptr;
    if (quotient && quotient->sql == arguments[0].sql) {
        Operands terms = quotient->terms;
        std::move(arguments.begin() + 1, arguments.end(), std::back_inserter(terms));
        const auto divideFirst = [run = builtin.run, type, divided = quotient->type](Arguments values) {
            std::vector<Value> rest(values.begin() + 1, values.end());
            rest[0] =
                values[0].isNull() || values[1].isNull() ? Value() : calculate('/', values[0], values[1], divided);
            return std::ranges::any_of(rest, &Value::isNull) ? Value() : run(rest, type);
        };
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
    if (type.kind == Kind::Null || (type.isText() && arguments[1].type.isText()))
        type = commonType(type, arguments[1].type);
    else if (type.isText())
        type = Type::text();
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
        for (const Value &piece : pieces)
            checkTextSize(text.append(piece.text()).size());
        return Value::ofText(std::move(text));
    };
    // In a query, the pieces are joined from the bytes that SQLite holds, in one buffer.
    const auto joinInPlace = [](DirectCall &call) {
        constexpr std::size_t ShortBytes = 512;
        std::size_t size = 0;
        for (int i = 0; i < call.count(); ++i)
            size += call.text(i).size();
        checkTextSize(size);
        std::array<char, ShortBytes> shortText;
        std::string longText(size > ShortBytes ? size : 0, '\0');
        char *const text = size > ShortBytes ? longText.data() : shortText.data();
        char *end = text;
        for (int i = 0; i < call.count(); ++i) {
            const std::string_view piece = call.text(i);
            end = std::copy(piece.begin(), piece.end(), end);
        }
        call.giveText({text, size});
    };
    return m_builder.apply(
        {.key = "CONCAT", .result = Type::text(), .function = join, .passesNull = false, .direct = joinInPlace},
        std::move(arguments));
}

Operand Translator::format(Operands arguments)
{
    const bool ofDate = arguments[0].type.isDate();
    arguments[0] = m_builder.converted(std::move(arguments[0]), {ofDate ? Kind::DateTime : Kind::Float});
    arguments[1] = m_builder.converted(std::move(arguments[1]), Type::text());
    const auto write = [ofDate](Arguments values) {
        return Value::ofText(ofDate ? formatMoment(values[0].integer(), values[1].text())
                                    : formatNumber(values[0].real(), values[1].text()));
    };
    return m_builder.apply({ofDate ? "FORMAT date" : "FORMAT number", Type::text(), write}, std::move(arguments));
}

Operand Translator::userFunction(const Expression &call)
{
    const bool isOurs = call.qualifier.empty() || sameName(call.qualifier, "dbo");
    if (const std::optional<NativeFunction> native = m_connection.shared.function(call.name); native && isOurs)
        return nativeFunction(*native, call);
    const std::optional<Catalog::Object> object = m_connection.catalog.find(call.name);
    if (!isOurs || !object || object->kind != ast::ObjectKind::ScalarFunction)
        fail("'" + call.name + "' is not a known scalar function", call.line);

    const ast::Unit &routine = *object->routine;
    std::vector<bool> costNothing;
    Operands arguments = routineArguments(routine, call.operands, &costNothing);
    if (std::optional<Operand> inPlace =
            calculatedInPlace(object->routine, arguments, std::ranges::count(costNothing, false) == 0))
        return std::move(*inPlace);
    const auto run = [callee = Callee(m_connection, routine)](Arguments arguments) {
        Value result;
        callee.call(arguments, [&](Frame &frame) { result = std::move(frame.result); });
        return result;
    };
    return m_builder.apply({.key = signatureOf(routine),
                            .result = routine.returnType,
                            .function = run,
                            .passesNull = false,
                            .pure = false},
                           std::move(arguments));
}

/// A function that only returns an expression of its parameters is calculated where it is called, without the frame,
/// the statements and the checks of a call. When its arguments cost nothing to read again (the body may read a
/// parameter more than once, or not at all) and SQLite can calculate the body by its own operators, the body takes the
/// call's place in the statement; then it may read tables by subqueries too. Otherwise the call passes the arguments as
/// they are to the body, compiled once; if the body depends on nothing but them, a run of a query calculates it once
/// for each set of arguments. Any other function, and one whose body cannot be translated here, is called.
std::optional<Operand> Translator::calculatedInPlace(const std::shared_ptr<const ast::Unit> &routine,
                                                     Operands &arguments, bool argumentsCostNothing)
{
    const ast::Statement *statement = soleReturn(routine->body);
    if (!statement || routine->variables.size() != std::size_t(routine->parameterCount)
        || !readsOnlyValues(*std::get<ast::Return>(statement->node).value, argumentsCostNothing)
        || std::ranges::count(m_inlined, routine.get()) || m_inlined.size() == MaxInlinedDepth)
        return {};
    if (argumentsCostNothing) {
        std::optional<Operand> inlined = translatedBody(*routine, *statement, arguments, true);
        if (inlined && inlined->sql.find(RegisteredPrefix) == std::string::npos)
            return inlined;
    }
    if (!readsOnlyValues(*std::get<ast::Return>(statement->node).value))
        return {};

    Operands given;
    for (const Operand &argument : arguments)
        given.push_back(OperandBuilder::rowValue(given.size(), argument.type));
    const std::size_t impureBefore = m_builder.impureCount();
    const std::size_t inputsBefore = m_builder.inputCount();
    std::optional<Operand> body = translatedBody(*routine, *statement, given, false);
    if (!body || !body->evaluate)
        return {};
    const bool isPure = m_builder.impureCount() == impureBefore;
    const bool readsNoMoment = m_builder.inputCount() == inputsBefore;
    auto program = std::make_shared<Program>(m_connection, routine);
    program->types.clear(); // its arguments are the row of its frame, and it has no variables
    const auto run = [program, evaluate = std::move(body->evaluate)](Arguments values) {
        Frame frame(*program);
        frame.row = values;
        return evaluate(frame);
    };
    // A new body after a change of the catalog makes another function.
    const std::string key =
        "body of " + signatureOf(*routine) + " " + std::to_string(m_connection.catalog.generation());
    return m_builder.apply({.key = key,
                            .result = routine->returnType,
                            .function = run,
                            .passesNull = false,
                            .remembered = isPure,
                            .lasting = isPure && readsNoMoment},
                           std::move(arguments));
}

/// The value that `statement` returns, for `arguments` in place of the parameters; nothing if it cannot be had. Errors
/// tell the function, as they would from a call; in its SQL too if `isInSql`.
std::optional<Operand> Translator::translatedBody(const ast::Unit &routine, const ast::Statement &statement,
                                                  const Operands &arguments, bool isInSql)
{
    const std::size_t parameters = m_builder.parameterCount();
    const std::string outerRoutine = m_builder.locatedRoutine();
    const int outerLine = m_builder.locatedLine();
    m_inlined.push_back(&routine);
    if (isInSql)
        m_builder.locateIn(routine.name, statement.line);
    else // its own evaluator tells the function, before any that it stands in
        m_builder.locateIn({}, 0);
    const Override ownNames(m_context, {.arguments = &arguments});
    std::optional<Operand> result;
    try {
        result = m_builder.converted(value(*std::get<ast::Return>(statement.node).value), routine.returnType);
    } catch (const SqlError &) { // the call reports it, if it is ever made
    }
    m_inlined.pop_back();
    m_builder.locateIn(outerRoutine, outerLine);
    // A value taken once for the whole statement, as GETDATE() is, would be taken at every call.
    if (!result || m_builder.parameterCount() != parameters)
        return {};
    if (result->evaluate) {
        result->evaluate = [evaluate = std::move(result->evaluate), routine = routine.name,
                            line = statement.line](Frame &frame) {
            try {
                return evaluate(frame);
            } catch (SqlError &error) {
                error.locate(line, routine);
                throw;
            }
        };
    }
    return result;
}

Operand Translator::nativeFunction(const NativeFunction &function, const Expression &call)
{
    requireArguments(call, function.parameters.size(), function.parameters.size());
    Operands arguments = values(call.operands);
    for (std::size_t i = 0; i < arguments.size(); ++i)
        arguments[i] = m_builder.converted(std::move(arguments[i]), typeOf(function.parameters[i]));
    const auto run = [function](Arguments values) {
        QVariantList list;
        for (std::size_t i = 0; i < values.size(); ++i)
            list.append(toVariant(values[i], typeOf(function.parameters[i])));
        const QVariant result = function.call(list);
        return convert(fromVariant(result), typeOf(result), typeOf(function.result));
    };
    return m_builder.apply({"native " + upperCase(call.name), typeOf(function.result), run, false, false},
                           std::move(arguments));
}

Operands Translator::routineArguments(const ast::Unit &routine, const ast::Expressions &arguments,
                                      std::vector<bool> *costNothing)
{
    if (std::ssize(arguments) != routine.parameterCount)
        fail(routine.name + " takes " + std::to_string(routine.parameterCount) + " arguments");
    Operands list;
    for (const ast::ExpressionPtr &argument : arguments) {
        const ast::Variable &parameter = routine.variables[list.size()];
        const bool takesDefault = argument->form == Form::Default && parameter.defaultValue;
        Operand given = value(takesDefault ? *parameter.defaultValue : *argument);
        Operand passed = m_builder.converted(given, parameter.type);
        if (costNothing) {
            costNothing->push_back(costsNothing(given, passed));
            if (costNothing->back() && passed.sql == given.sql) // still the column, for a function called in the body
                passed.origin = given.origin;
        }
        list.push_back(std::move(passed));
    }
    return list;
}

Operand Translator::aggregate(const std::string &name, const Expression &call)
{
    Scope *scope = m_context.scope;
    if (!scope || !scope->allowsAggregates)
        fail("The aggregate " + name + " is not allowed here", call.line);
    const std::size_t count = name == "STRING_AGG" ? 2 : 1;
    requireArguments(call, count, count);
    const std::string window = over(call);

    // Over a window it works on the rows after grouping, so its argument is subject to the grouping like any value.
    const Override nested(scope->allowsAggregates, call.window != nullptr);
    const std::size_t ungroupedBefore = scope->ungrouped.size();
    Operand result = aggregateOf(name, call, window);
    if (!call.window) {
        scope->hasAggregate = true;
        scope->ungrouped.resize(ungroupedBefore);
    }
    return result;
}

Operand Translator::aggregateOf(const std::string &name, const Expression &call, const std::string &over)
{
    const Type countType{name == "COUNT" ? Kind::Int : Kind::BigInt};
    if (name.starts_with("COUNT") && call.operands[0]->form == Form::Star)
        return Operand::ofSql(countType, "count(*)" + over);
    if (name == "STRING_AGG")
        return joinedText(call, over);

    const auto [term, filter] = aggregatedTerm(call, over);
    const std::string argument =
        std::string(call.distinct ? "(DISTINCT " : "(") + term.collatedSql() + ")" + filter + over;
    if (name.starts_with("COUNT"))
        return Operand::ofSql(countType, "count" + argument);
    if (name == "MIN" || name == "MAX")
        return Operand::ofSql(term.type, name + argument);

    if (!term.type.isNumber() && term.type.kind != Kind::Null)
        fail(name + " does not take " + term.type.name(), call.line);
    const int scale = term.type.scale;
    Operand sum = term.type.kind == Kind::Decimal
                      ? Operand::ofSql(Type::decimal(Type::MaxPrecision, scale),
                                       decimalSumAggregate(m_connection.sqlite, scale) + argument)
                      : Operand::ofSql({std::max(term.type.kind, Kind::BigInt)}, "sum" + argument);
    if (name == "AVG")
        sum = m_builder.arithmetic('/', std::move(sum), Operand::ofSql({Kind::Int}, "count" + argument));
    return term.type.kind <= Kind::Int ? m_builder.converted(std::move(sum), {Kind::Int}) : sum;
}

/// An aggregate passes over NULLs. Of a value that is chosen on some rows and NULL on the others, as a column of a
/// pivot is, it needs to see only those rows: SQLite then skips the others without a call.
std::pair<Operand, std::string> Translator::aggregatedTerm(const Expression &call, const std::string &over)
{
    const Expression &term = *call.operands[0];
    const auto isNull = [](const Expression &part) { return part.form == Form::Literal && part.value.isNull(); };
    const bool chooses = (term.form == Form::Case && term.operands.size() == 3 && isNull(*term.operands[2]))
                         || (term.form == Form::Call && term.qualifier.empty() && upperCase(term.name) == "IIF"
                             && term.operands.size() == 3 && isNull(*term.operands[2]));
    if (!chooses || call.distinct || !over.empty())
        return {value(term), {}};
    Operand test = condition(*term.operands[0]);
    Operands results = operandsOf(value(*term.operands[1]), value(*term.operands[2]));
    m_builder.unify(pointersTo(results));
    return {std::move(results[0]), " FILTER (WHERE " + test.sql + ")"};
}

Operand Translator::joinedText(const Expression &call, const std::string &over)
{
    Operands arguments = values(call.operands);
    for (Operand &argument : arguments)
        argument = m_builder.converted(std::move(argument), Type::text());
    if (call.distinct)
        failUnsupported("STRING_AGG with DISTINCT", call.line);
    std::vector<bool> descending;
    for (const ast::OrderItem &key : call.withinGroup) {
        arguments.push_back(value(*key.value));
        descending.push_back(key.descending);
    }
    const std::string function = joinedTextAggregate(m_connection.sqlite, descending);
    return Operand::ofSql(Type::text(), function + "(" + sqlList(arguments) + ")" + over);
}

Operand Translator::windowFunction(const std::string &name, const Expression &call)
{
    if (!m_context.scope || !m_context.scope->allowsAggregates)
        fail(call.name + " is not allowed here", call.line);
    if (name == "ROW_NUMBER" || name == "RANK" || name == "DENSE_RANK") {
        requireArguments(call, 0, 0);
        return Operand::ofSql({Kind::BigInt}, name + "()" + over(call));
    }
    if (name != "LAG" && name != "LEAD")
        failUnsupported("The window function " + call.name, call.line);
    requireArguments(call, 1, 3);
    Operands arguments = values(call.operands);
    const Type type = arguments[0].type;
    for (std::size_t i = 1; i < arguments.size(); ++i)
        arguments[i] = m_builder.converted(std::move(arguments[i]), i == 1 ? Type{Kind::Int} : type);
    return Operand::ofSql(type, name + "(" + sqlList(arguments) + ")" + over(call));
}

std::string Translator::over(const Expression &call)
{
    if (!call.window)
        return {};
    std::vector<std::string> partition;
    for (const Operand &key : values(call.window->partition))
        partition.push_back(key.collatedSql());
    std::vector<std::string> order;
    for (const ast::OrderItem &key : call.window->order)
        order.push_back(value(*key.value).collatedSql() + (key.descending ? " DESC" : ""));
    return " OVER (" + (partition.empty() ? "" : "PARTITION BY " + joined(partition))
           + (order.empty() ? "" : " ORDER BY " + joined(order)) + call.window->frame + ")";
}

} // namespace quvex::tsql
