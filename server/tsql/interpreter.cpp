// Control flow as steps: SET, IF, WHILE, RETURN, TRY ... CATCH, THROW, RAISERROR, SELECT to the client, and the
// statement that is compiled when it is first reached.

#include "server/tsql/interpreter.h"

#include "server/tsql/text.h"
#include "server/tsql/translator.h"

namespace quvex::tsql {

namespace {

/// RAISERROR of this severity or less only informs.
constexpr int HighestHarmlessSeverity = 10;

Step compile(Program &program, const ast::Sequence &sequence)
{
    return compileBlock(program, sequence.statements);
}

Step compileAssignment(Program &program, int slot, const ast::Expression &expression)
{
    Scalar value = Translator(program).scalar(expression);
    return [store = compileStore(program, slot, value.type), evaluate = std::move(value.evaluate)](Frame &frame) {
        // The value is computed completely before it is stored, so the expression may read the
        // variable that it sets.
        store(frame, evaluate(frame));
        frame.connection.state.rowCount = 1;
        return Flow::Next;
    };
}

Step compile(Program &program, const ast::Assign &statement)
{
    return compileAssignment(program, statement.slot, *statement.value);
}

Step compile(Program &program, const ast::If &statement)
{
    return [test = Translator(program).test(*statement.condition), then = compileBlock(program, statement.then),
            otherwise = compileBlock(program, statement.otherwise)](Frame &frame) {
        // Whatever is not true, not only false, takes the ELSE branch; without an ELSE that block
        // is empty and yields Next.
        return test(frame).isTrue() ? then(frame) : otherwise(frame);
    };
}

Step compile(Program &program, const ast::While &statement)
{
    return [test = Translator(program).test(*statement.condition),
            body = compileBlock(program, statement.body)](Frame &frame) {
        while (test(frame).isTrue()) {
            // Checked in every round, so that even a loop with an empty body ends at the time
            // limit.
            frame.connection.checkTime();
            const Flow flow = body(frame);
            // Break stops here and is not passed on, so it leaves only the innermost loop.
            // Continue has already cut the body short and simply leads to the next test. Return
            // must travel on to end the callers as well.
            if (flow == Flow::Break)
                break;
            if (flow == Flow::Return)
                return flow;
        }
        return Flow::Next;
    };
}

Step compile(Program &, const ast::LoopExit &statement)
{
    return [flow = statement.continues ? Flow::Continue : Flow::Break](Frame &) { return flow; };
}

Step compile(Program &program, const ast::Return &statement)
{
    if (!statement.value)
        return [](Frame &) { return Flow::Return; };
    // The value is converted to the unit's declared return type at compile time and left in the
    // frame; the flow only tells the enclosing blocks to stop.
    return [value = Translator(program).scalar(*statement.value, program.unit->returnType).evaluate](Frame &frame) {
        frame.result = value(frame);
        return Flow::Return;
    };
}

Step compile(Program &program, const ast::Try &statement)
{
    return [body = compileBlock(program, statement.body),
            handler = compileBlock(program, statement.handler)](Frame &frame) {
        Connection &connection = frame.connection;
        try {
            // Lives inside the try block, so the depth is back to its old value before the handler
            // runs. StatementScope reads it to decide whether a statement needs a scope of its
            // own.
            const Override trying(connection.state.tryDepth, connection.state.tryDepth + 1);
            return body(frame);
        } catch (const SqlError &error) {
            // If a handler could swallow this error, a script could go on running past its limit.
            if (error.number() == TimeLimitError)
                throw;
            connection.transactions.checkAlive();
            connection.catalog.refresh();
            // Points at the exception object, which lives until this catch block ends. Restoring
            // the former pointer lets a TRY nested in a handler finish without losing the outer
            // error.
            const Override handling(connection.state.caught, &error);
            return handler(frame);
        }
    };
}

/// Puts the values in place of %s and %d.
std::string substituted(std::string text, const std::vector<Evaluator> &values, Frame &frame)
{
    std::size_t position = 0;
    for (const Evaluator &evaluate : values) {
        // npos is the largest value, so the minimum is the nearer placeholder, and npos only when
        // neither is left. "Row %d of %s" with 5 and NULL becomes "Row 5 of (null)". Surplus
        // values are not evaluated.
        position = std::min(text.find("%s", position), text.find("%d", position));
        if (position == std::string::npos)
            break;
        const SqlValue value = evaluate(frame);
        const std::string piece = value.isNull() ? "(null)" : value.text();
        text.replace(position, 2, piece);
        // Continues after the inserted piece, so a "%s" inside a value is not taken for a
        // placeholder.
        position += piece.size();
    }
    return text;
}

Step compile(Program &program, const ast::Throw &statement)
{
    if (!statement.message) {
        return [](Frame &frame) -> Flow {
            if (!frame.connection.state.caught)
                fail("THROW without arguments stands outside CATCH");
            // Throws a copy of the caught error, which keeps its number, text and place.
            throw *frame.connection.state.caught;
        };
    }
    const auto optional = [&](const ast::ExpressionPtr &expression, const Type &type) {
        return expression ? Translator(program).scalar(*expression, type).evaluate : Evaluator();
    };
    std::vector<Evaluator> substitutions;
    for (const ast::ExpressionPtr &expression : statement.substitutions)
        substitutions.push_back(optional(expression, Type::text()));
    return [message = optional(statement.message, Type::text()), number = optional(statement.number, {Kind::Int}),
            severity = optional(statement.severity, {Kind::Int}), substitutions](Frame &frame) {
        // Returns before the message and its values are evaluated, so a harmless RAISERROR has no
        // effect at all.
        if (severity && severity(frame).integer() <= HighestHarmlessSeverity)
            return Flow::Next;
        // Without a number the error gets 50000. A given number below that is refused, because
        // lower ones belong to the engine, and TRY treats one of them specially.
        const int code = number ? int(number(frame).integer()) : FirstUserError;
        if (code < FirstUserError)
            fail("The number of THROW must be at least " + std::to_string(FirstUserError));
        throw SqlError(substituted(message(frame).text(), substitutions, frame), 0, code);
    };
}

Step compile(Program &, const ast::Transaction &statement)
{
    return [&statement](Frame &frame) {
        Transactions &transactions = frame.connection.transactions;
        // Tested when the statement runs, not when it is compiled, since the same procedure may be
        // called both from a trigger and outside one.
        if (!frame.connection.state.triggers.empty())
            failUnsupported("A transaction statement under a trigger");
        switch (statement.action) {
        case ast::Transaction::Action::Begin:
            transactions.beginScript(statement.name);
            break;
        case ast::Transaction::Action::Save:
            transactions.saveScript(statement.name);
            break;
        case ast::Transaction::Action::Commit:
            transactions.commitScript();
            break;
        case ast::Transaction::Action::Rollback:
            transactions.rollbackScript(statement.name);
            // The rollback may have undone changes to tables or routines, so what the catalog
            // knows must be read again before the next statement is compiled.
            frame.connection.catalog.refresh();
            break;
        }
        return Flow::Next;
    };
}

Step compile(Program &, const ast::AllowIdentityInsert &statement)
{
    return [&statement](Frame &frame) {
        // Only one name is held, so allowing a second table replaces the first, and an empty name
        // clears it. The name is taken as the catalog spells it, not as the script does.
        frame.connection.identityInsertTable =
            statement.table.empty() ? "" : frame.connection.catalog.table(statement.table)->name;
        return Flow::Next;
    };
}

Step inSequence(std::vector<Step> steps)
{
    if (steps.size() == 1)
        return std::move(steps.front());
    return [steps = std::move(steps)](Frame &frame) {
        for (const Step &step : steps) {
            // The first flow other than Next skips the remaining steps and goes up unchanged,
            // until a loop or the caller deals with it.
            if (const Flow flow = step(frame); flow != Flow::Next)
                return flow;
        }
        return Flow::Next;
    };
}

Step compileAssigningSelect(Program &program, const ast::Query &query, int maxRecursion)
{
    const ast::Select &select = query.selects[0];
    // With nothing to read from, the items become plain assignments from left to right, without a
    // query. Each sees the ones before it: SELECT @a = 1, @b = @a + 1 gives @b the value 2.
    if (select.from.empty() && !select.where && !select.top && query.with.empty()) {
        std::vector<Step> steps;
        for (const ast::SelectItem &item : select.items)
            steps.push_back(compileAssignment(program, item.target, *item.value));
        return inSequence(std::move(steps));
    }

    Translator translator(program, maxRecursion);
    TranslatedAssignments translated = translator.assignments(query);
    std::vector<std::function<void(Frame &, SqlValue)>> stores;
    // The number of stores made so far is the index of the next item, so values must come in the
    // order of the select list.
    for (const Scalar &value : translated.values)
        stores.push_back(compileStore(program, select.items[stores.size()].target, value.type));
    return [sql = translator.bind(translated.sql), values = std::move(translated.values), stores](Frame &frame) {
        std::int64_t count = 0;
        for (Cursor cursor = sql.open(frame); cursor.next(); ++count) {
            const Row row = cursor.row();
            const Override current(frame.row, row);
            // Stores run for each row, and each expression is evaluated after the stores before
            // it. With @s at 0, SELECT @s = @s + N over rows 2 and 3 gives 2, then 5. For a plain
            // column the last row wins, and without rows the variables keep their values.
            for (std::size_t i = 0; i < stores.size(); ++i)
                stores[i](frame, values[i].evaluate(frame));
        }
        frame.connection.state.rowCount = count;
        return Flow::Next;
    };
}

std::int64_t sendRows(Cursor &cursor, const std::vector<Column> &columns, ResultSink *sink)
{
    std::int64_t count = 0;
    bool hasRow = cursor.next(); // most errors come before the first row, and should come before the heading
    std::vector<Cell> cells(columns.size());
    if (sink)
        sink->beginResult(columns);
    try {
        // The first row was fetched above. Rows are read and counted even without a sink, so the
        // row count and any error stay the same.
        for (; hasRow; hasRow = cursor.next(), ++count) {
            if (sink) {
                cursor.read(columns, cells);
                sink->row(cells);
            }
        }
    } catch (const SqlError &) {
        if (sink) // a CATCH may go on to send another result
            sink->endResult();
        throw;
    }
    if (sink)
        sink->endResult();
    return count;
}

Step compile(Program &program, const ast::Read &statement, int maxRecursion)
{
    if (statement.query->assigns())
        return compileAssigningSelect(program, *statement.query, maxRecursion);

    Translator translator(program, maxRecursion);
    const TranslatedQuery query = translator.query(*statement.query);
    std::vector<Column> columns;
    for (const QueryColumn &field : query.columns)
        columns.push_back(field.describe());
    return [sql = translator.bind(query.sql), columns = std::move(columns), types = query.types()](Frame &frame) {
        RunState &state = frame.connection.state;
        // A capture takes the whole result with its types, and the sink then gets nothing from
        // this SELECT.
        if (state.capture) {
            state.capture->push_back({types, sql.readAll(frame)});
            state.rowCount = std::ssize(state.capture->back().rows);
        } else {
            Cursor cursor = sql.open(frame);
            state.rowCount = sendRows(cursor, columns, state.sink);
        }
        return Flow::Next;
    };
}

/// Compiles its statement when it is first reached, since the statements before it may create what it names.
class LazyStep
{
public:
    // Only pointers are kept, so the program and the syntax tree must outlive every step made from
    // them.
    LazyStep(Program &program, const ast::Statement &statement) : m_program(&program), m_statement(&statement)
    {
        // Compiling at once brings a statement's errors to light without running it, with their
        // line and routine.
        if (program.compilesEagerly)
            located([this] { return current(); });
    }

    Flow operator()(Frame &frame)
    {
        frame.connection.sqlite.beginRun();
        // The returned pointer lives until the call is over, so the running step survives when a
        // recursive run replaces m_step.
        return located([&] { return (*current())(frame); });
    }

private:
    /// Shared, because a statement may outdate itself while it runs.
    std::shared_ptr<const Step> current()
    {
        // A step stays in use while the catalog's generation is unchanged. The number is read
        // before compiling, so a change during compilation leads to another compilation on the
        // next run.
        const std::uint64_t generation = m_program->connection.catalog.generation();
        if (m_generation != generation) {
            // Statements whose compile() takes no recursion limit match the first branch; the rest
            // are given the statement's own limit.
            const auto compileNode = [this](const auto &node) {
                if constexpr (requires { compile(*m_program, node); })
                    return compile(*m_program, node);
                else
                    return compile(*m_program, node, m_statement->maxRecursion);
            };
            m_step = std::make_shared<const Step>(std::visit(compileNode, m_statement->node));
            m_generation = generation;
        }
        return m_step;
    }

    template <typename Work>
    std::invoke_result_t<Work> located(Work &&work)
    {
        try {
            return work();
        } catch (SqlError &error) {
            // Nested blocks pass here from the inside out, and the innermost place is kept.
            // Catching by reference matters: the bare throw passes on this same object with its
            // place.
            error.locate(m_statement->line, m_program->unit->name);
            throw;
        }
    }

    Program *m_program;
    const ast::Statement *m_statement;
    std::shared_ptr<const Step> m_step;
    // 0 means not compiled yet, so the catalog must count from above 0.
    std::uint64_t m_generation = 0;
};

} // namespace

Step compileBlock(Program &program, const ast::Block &block)
{
    std::vector<Step> steps;
    // Each statement is wrapped on its own, so in lazy mode a branch that is never taken is never
    // compiled, even if it names a missing table.
    for (const ast::Statement &statement : block)
        steps.emplace_back(LazyStep(program, statement));
    return inSequence(std::move(steps));
}

std::function<void(Frame &, SqlValue)> compileStore(Program &program, int slot, const Type &from)
{
    // A reference, so a host parameter's new type also holds for statements compiled later. An
    // untyped parameter takes the type of the first value assigned; a whole one only widens, so
    // Int assigned a BigInt becomes BigInt, and never shrinks back. A decimal gets the greatest
    // precision but keeps the scale of its source.
    Type &type = program.types[slot];
    if (program.unit->variables[slot].isHostParameter()
        && (type.kind == Kind::Null || (type.isWhole() && from.isWhole())))
        type = from.kind == Kind::Decimal ? Type::decimal(Type::MaxPrecision, from.scale)
                                          : Type{std::max(type.kind, from.kind)};
    if (fitsUnchanged(from, type))
        return [slot](Frame &frame, SqlValue value) { frame.assign(slot, std::move(value)); };
    // The type is copied into the step, so a later widening does not change this conversion.
    return [slot, from, type](Frame &frame, SqlValue value) { frame.assign(slot, convert(value, from, type)); };
}

// Under TRY a statement needs a scope of its own even in an open transaction, because the handler
// may carry on after only this statement failed.
StatementScope::StatementScope(Connection &connection)
{
    // Outside TRY an error undoes the whole open transaction anyway.
    if (!connection.transactions.isWriting() || connection.state.tryDepth > 0)
        m_scope.emplace(connection.transactions, Transactions::Access::Write);
}

void StatementScope::commit()
{
    // Without a scope the statement is part of the open transaction, whose owner commits it.
    if (m_scope)
        m_scope->commit();
}

} // namespace quvex::tsql
