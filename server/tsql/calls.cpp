// EXEC of a procedure, of sp_executesql and of a text: matching the arguments to the parameters, defaults, OUTPUT
// and the return value.

#include "server/tsql/interpreter.h"
#include "server/tsql/text.h"
#include "server/tsql/translator.h"

namespace quvex::tsql {

namespace {

// Turns an EXEC into a step that fills a new frame for the callee, runs it, and copies OUTPUT
// values and the return value back to the caller. Arguments are translated once, when the EXEC is
// compiled, and evaluated in the caller's frame at each run. For a named procedure they are
// matched to parameter slots at compile time; for a dynamic text only at the run, when its
// declarations are known. Both ways meet in invoke(). The compiled arguments point into the syntax
// tree of the EXEC, which must therefore live as long as the step.
struct CompiledArgument
{
    const ast::Argument *source;
    Scalar value; ///< Without an evaluator for DEFAULT.
};
using CompiledArguments = std::span<const CompiledArgument>;

/// The slot of the parameter that each argument goes to.
std::vector<int> matchArguments(const ast::Unit &callee, CompiledArguments arguments)
{
    std::vector<int> matched;
    for (const CompiledArgument &argument : arguments) {
        const std::string &name = argument.source->name;
        // An unnamed argument goes to the slot of its own position, even behind named ones. With
        // the parameters @a and @b, the call '@b = 1, 2' gives slot 1 twice and is refused below.
        const int slot = name.empty() ? int(matched.size()) : parameterSlot(callee, name);
        // Must come before the lines that index the variables with this slot.
        if (slot >= callee.parameterCount)
            fail("Too many arguments for " + callee.name);
        if (std::ranges::count(matched, slot))
            fail("The parameter " + callee.variables[slot].name + " is given twice");
        if (argument.source->output && !callee.variables[slot].output)
            fail("The parameter " + callee.variables[slot].name + " is not declared as OUTPUT");
        matched.push_back(slot);
    }
    // An argument written as DEFAULT counts as matched here; whether its parameter has a default
    // is found out in applyDefaults().
    for (int slot = 0; slot < callee.parameterCount; ++slot) {
        if (!callee.variables[slot].defaultValue && !std::ranges::count(matched, slot))
            fail(callee.name + " expects the parameter " + callee.variables[slot].name);
    }
    return matched;
}

/// Returns the procedure's return value.
SqlValue invoke(Frame &caller, Program &callee, CompiledArguments arguments, const std::vector<int> &parameters)
{
    Frame frame(callee);
    std::vector<bool> given(callee.unit->parameterCount);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto &[type, evaluate] = arguments[i].value;
        const ast::Variable &parameter = callee.unit->variables[parameters[i]];
        // Stays false for DEFAULT, so applyDefaults() fills that slot.
        given[parameters[i]] = bool(evaluate);
        if (evaluate)
            frame.values[parameters[i]] = convertToStore(evaluate(caller), type, parameter.type, parameter.name);
    }
    applyDefaults(frame, given, false);
    caller.connection.run(frame);

    // Runs only after the callee has finished, so a failure leaves the caller's variables as they
    // were. The store is compiled here because it needs the callee's type of the parameter.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (const ast::Argument &argument = *arguments[i].source; argument.output)
            compileStore(caller.program, argument.value->slot,
                         callee.types[parameters[i]])(caller, frame.values[parameters[i]]);
    }
    // A procedure that sets no return value reports 0.
    return frame.result.isNull() ? SqlValue::ofInteger(0) : frame.result;
}

/// sp_executesql: the text, then optionally the declarations of its parameters and their arguments.
Evaluator compileDynamicCall(std::vector<CompiledArgument> arguments)
{
    // The first two arguments are the statement and the declarations; the others are values for
    // the declared parameters.
    const std::size_t textCount = std::min<std::size_t>(arguments.size(), 2);
    const auto isText = [](const CompiledArgument &each) {
        // DEFAULT has no evaluator and is refused. The comparison relies on the order of Kind,
        // where the kinds up to Text are accepted.
        return each.value.evaluate && each.value.type.kind <= Kind::Text;
    };
    if (arguments.empty() || !std::all_of(arguments.begin(), arguments.begin() + textCount, isText))
        fail("EXEC needs the statement as a text");
    return [arguments = std::move(arguments), textCount](Frame &frame) {
        const auto text = [&](std::size_t i) {
            return i < textCount ? QString::fromStdString(arguments[i].value.evaluate(frame).text()) : QString();
        };
        const auto program =
            frame.connection.batch(text(0), text(1), [](const ast::Variable &parameter, int) -> HostParameter {
                fail("The parameter " + parameter.name + " cannot be seen from a text run by EXEC");
            });
        // With the two texts cut off, positions start at slot 0 again: in (text, '@a INT', 5) the
        // 5 goes to @a.
        const CompiledArguments passed = CompiledArguments(arguments).subspan(textCount);
        return invoke(frame, *program, passed, matchArguments(*program->unit, passed));
    };
}

Evaluator compileProcedureCall(Connection &connection, const std::string &name, std::vector<CompiledArgument> arguments)
{
    const auto matched = matchArguments(*connection.routine(name, ast::ObjectKind::Procedure)->unit, arguments);
    // Looked up at each call: a procedure that held its own program would never be freed.
    return [name, arguments = std::move(arguments), matched](Frame &frame) {
        return invoke(frame, *frame.connection.routine(name, ast::ObjectKind::Procedure), arguments, matched);
    };
}

} // namespace

Step compile(Program &program, const ast::Execute &call)
{
    std::vector<CompiledArgument> arguments;
    for (const ast::Argument &argument : call.arguments) {
        const bool isDefault = argument.value->form == ast::Expression::Form::Default;
        arguments.push_back({&argument, isDefault ? Scalar() : Translator(program).scalar(*argument.value)});
    }
    Evaluator run = sameName(call.procedure, ast::DynamicSqlProcedure)
                        ? compileDynamicCall(std::move(arguments))
                        : compileProcedureCall(program.connection, call.procedure, std::move(arguments));
    // Compiled once, since the status is always stored as an INT. It is written after the OUTPUT
    // values, so it wins if one variable takes both.
    const auto storeStatus =
        call.statusSlot == ast::NoSlot ? nullptr : compileStore(program, call.statusSlot, {Kind::Int});
    return [run = std::move(run), storeStatus](Frame &frame) {
        SqlValue status = run(frame);
        if (storeStatus)
            storeStatus(frame, std::move(status));
        return Flow::Next;
    };
}

// Accepts a name with or without '@', so 'id' finds @id. An unknown name fails, so callers need
// not test the slot.
int parameterSlot(const ast::Unit &procedure, std::string_view name)
{
    const std::string wanted = name.starts_with('@') ? std::string(name) : "@" + std::string(name);
    for (int slot = 0; slot < procedure.parameterCount; ++slot) {
        if (sameName(procedure.variables[slot].name, wanted))
            return slot;
    }
    fail(wanted + " is not a parameter of " + procedure.name);
}

// Needs one entry in given for each parameter. With outputsAreOptional, an OUTPUT parameter
// without value or default keeps what the new frame holds; invoke() passes false and so demands a
// value.
void applyDefaults(Frame &frame, const std::vector<bool> &given, bool outputsAreOptional)
{
    const ast::Unit &procedure = *frame.program.unit;
    for (int slot = 0; slot < procedure.parameterCount; ++slot) {
        const ast::Variable &parameter = procedure.variables[slot];
        if (given[slot])
            continue;
        if (parameter.defaultValue)
            frame.values[slot] = convert(parameter.defaultValue->value, parameter.defaultValue->type, parameter.type);
        else if (!(parameter.output && outputsAreOptional))
            fail(procedure.name + " expects the parameter " + parameter.name);
    }
}

// Keeps only a weak pointer, so this cache does not hold a program in memory; the returned shared
// pointer does while the caller uses it. The routine is looked up again when the program is gone
// or the catalog's generation has changed.
std::shared_ptr<Program> Callee::program() const
{
    std::shared_ptr<Program> known = m_program.lock();
    if (!known || m_generation != m_connection->catalog.generation()) {
        m_program = known = m_connection->routine(m_name, m_kind);
        // Read after the lookup, so a change of generation during it does not force another one
        // next time.
        m_generation = m_connection->catalog.generation();
    }
    return known;
}

} // namespace quvex::tsql
