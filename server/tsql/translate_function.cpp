// How a call of a scalar function of the database is translated. There are four ways to run one, and this file chooses
// among them. Each gives what a call gives, because each is taken only where that is sure:
//
// - In place: the body takes the call's place in the statement's SQL, with the arguments' SQL for the parameters.
//   Safe for a body that is a single RETURN of an expression that SQLite calculates by its own operators (it may read
//   tables by subqueries, which then run in the calling statement), over arguments that cost nothing to read again,
//   since the body may read a parameter twice or never, and that cannot fail. Never for a body that reads a value of
//   the moment (GETDATE(), @@ROWCOUNT, @@IDENTITY, SCOPE_IDENTITY(), @@TRANCOUNT, ERROR_MESSAGE(), ...): SQL takes
//   such a value once, for the whole statement and as the caller sees it, where a call reads it when it is made and as
//   a function sees it.
// - Remembered: a single RETURN of an expression that reads no table is compiled once per statement, called with the
//   arguments' values, and its results are kept by their arguments from statement to statement (RememberedResults).
//   Safe only where the result depends on the arguments alone: no value of the moment, no NEWID(), no call of a
//   routine that is called, and a new definition of the function makes another one.
// - Compiled: as remembered, but calculated at every call. For such a body that reads a value of the moment or calls
//   what is not of its arguments alone. It runs in the FunctionScope of a call, so that it sees the session as a
//   called body does.
// - Called: any other function (more statements, variables, a table read outside a subquery, recursion, a body that
//   cannot be translated here) runs in a frame of its own, as a procedure does. That is the meaning the others keep.
//
// The counters of OperandBuilder tell what a body read while it was translated: impureCount() what does not follow
// from its arguments, momentCount() the values of the moment.

#include "server/tsql/connection.h"
#include "server/tsql/interpreter.h"
#include "server/tsql/text.h"
#include "server/tsql/translator.h"

namespace quvex::tsql {

using ast::Expression;

namespace {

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

} // namespace

std::string signatureOf(const ast::Unit &routine)
{
    std::string signature = "routine " + upperCase(routine.name) + " " + routine.returnType.name();
    for (int slot = 0; slot < routine.parameterCount; ++slot)
        signature += " " + routine.variables[slot].type.name();
    return signature;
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
    if (const ast::Statement *returned = calculableBody(routine)) {
        std::optional<Operand> calculated;
        if (std::ranges::count(costNothing, false) == 0)
            calculated = bodyInPlace(routine, *returned, arguments);
        if (!calculated)
            calculated = compiledBody(object->routine, *returned, arguments);
        if (calculated)
            return std::move(*calculated);
    }
    return calledFunction(routine, std::move(arguments));
}

/// The RETURN of a body that may be calculated without a call, if it is one.
const ast::Statement *Translator::calculableBody(const ast::Unit &routine) const
{
    const ast::Statement *statement = soleReturn(routine.body);
    if (!statement || routine.variables.size() != std::size_t(routine.parameterCount)
        || std::ranges::count(m_inlined, &routine) || m_inlined.size() == MaxInlinedDepth)
        return nullptr;
    return statement;
}

std::optional<Operand> Translator::bodyInPlace(const ast::Unit &routine, const ast::Statement &returned,
                                               const Operands &arguments)
{
    if (!readsOnlyValues(*std::get<ast::Return>(returned.node).value, true))
        return {};
    const std::size_t parameters = m_builder.parameterCount();
    const std::size_t moments = m_builder.momentCount();
    std::optional<Operand> body = translatedBody(routine, returned, arguments, true);
    if (body && m_builder.momentCount() == moments && body->sql.find(RegisteredPrefix) == std::string::npos)
        return body;
    m_builder.dropParameters(parameters); // a refused attempt leaves nothing in the statement
    return {};
}

std::optional<Operand> Translator::compiledBody(const std::shared_ptr<const ast::Unit> &routine,
                                                const ast::Statement &returned, Operands &arguments)
{
    if (!readsOnlyValues(*std::get<ast::Return>(returned.node).value))
        return {};
    Operands given;
    for (const Operand &argument : arguments)
        given.push_back(OperandBuilder::rowValue(given.size(), argument.type));
    const std::size_t parameters = m_builder.parameterCount();
    const std::size_t impure = m_builder.impureCount();
    const std::size_t moments = m_builder.momentCount();
    std::optional<Operand> body = translatedBody(*routine, returned, given, false);
    m_builder.dropParameters(parameters); // the body is calculated by its evaluator, which needs none of them
    if (!body || !body->evaluate)
        return {};
    const bool ofArgumentsAlone = m_builder.impureCount() == impure && m_builder.momentCount() == moments;
    auto program = std::make_shared<Program>(m_connection, routine);
    program->types.clear(); // its arguments are the row of its frame, and it has no variables
    const auto run = [program, evaluate = std::move(body->evaluate)](Arguments values) {
        Frame frame(*program);
        frame.row = values;
        const FunctionScope scope(program->connection);
        return evaluate(frame);
    };
    // A new body after a change of the catalog makes another function.
    const std::string key =
        "body of " + signatureOf(*routine) + " " + std::to_string(m_connection.catalog.generation());
    return m_builder.apply({.key = key,
                            .result = routine->returnType,
                            .function = run,
                            .passesNull = false,
                            .pure = ofArgumentsAlone,
                            .remembered = ofArgumentsAlone},
                           std::move(arguments));
}

Operand Translator::calledFunction(const ast::Unit &routine, Operands arguments)
{
    const auto run = [callee = Callee(m_connection, routine)](Arguments arguments) {
        SqlValue result;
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

/// The value that `statement` returns, for `arguments` in place of the parameters; nothing if it cannot be had. Errors
/// tell the function, as they would from a call; in its SQL too if `isInSql`.
std::optional<Operand> Translator::translatedBody(const ast::Unit &routine, const ast::Statement &statement,
                                                  const Operands &arguments, bool isInSql)
{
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
    if (!result)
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

} // namespace quvex::tsql
