#pragma once

// Turns statements into steps. Control flow is in interpreter.cpp, EXEC in calls.cpp, INSERT, UPDATE and DELETE in
// changes.cpp, CREATE and DROP in definitions.cpp.

#include "server/tsql/connection.h"
#include "server/tsql/failure.h"

namespace quvex::tsql {

Step compileBlock(Program &program, const ast::Block &block);

Step compile(Program &program, const ast::Execute &call);
Step compile(Program &program, const ast::Insert &statement, int maxRecursion);
Step compile(Program &program, const ast::Modify &statement, int maxRecursion);
Step compile(Program &program, const ast::CreateTable &statement);
Step compile(Program &program, const ast::CreateIndex &statement);
Step compile(Program &program, const ast::CreateRoutine &statement);
Step compile(Program &program, const ast::Drop &statement);

/// Stores values of the type `from` in a variable. A host parameter that came as NULL takes that type.
std::function<void(Frame &, SqlValue)> compileStore(Program &program, int slot, const Type &from);

/// The slot of a procedure's parameter, whose name may lack the "@".
int parameterSlot(const ast::Unit &procedure, std::string_view name);
/// Gives the parameters that were not `given` their defaults. An OUTPUT parameter may stay NULL if
/// `outputsAreOptional`.
void applyDefaults(Frame &frame, const std::vector<bool> &given, bool outputsAreOptional);

/// Makes one statement's changes all or nothing, and takes its place among the writers before it reads.
class StatementScope
{
public:
    explicit StatementScope(Connection &connection);
    void commit();

private:
    std::optional<Transactions::Scope> m_scope;
};

/// What a function's body sees of the session, whichever way it is run: no rows counted and no identity given yet. The
/// caller's are back when it returns.
class FunctionScope
{
public:
    explicit FunctionScope(Connection &connection)
        : m_rowCount(connection.state.rowCount, 0), m_identity(connection.lastIdentity, {})
    {
    }

private:
    Override<std::int64_t> m_rowCount;
    Override<SqlValue> m_identity;
};

/// A function as the statements that call it know it. It finds the function's program again after that was replaced.
class Callee
{
public:
    Callee(Connection &connection, const ast::Unit &function)
        : m_connection(&connection), m_name(function.name), m_kind(function.kind)
    {
    }

    /// Runs the function and lets `takeResult` see its variables.
    template <typename TakeResult>
    void call(Arguments arguments, TakeResult &&takeResult) const
    {
        const std::shared_ptr<Program> running = program();
        Frame frame(*running);
        std::ranges::copy(arguments, frame.values.begin());
        const FunctionScope scope(*m_connection);
        m_connection->run(frame);
        takeResult(frame);
    }

private:
    std::shared_ptr<Program> program() const;

    Connection *m_connection;
    std::string m_name;
    ast::ObjectKind m_kind;
    mutable std::weak_ptr<Program> m_program;
    mutable std::uint64_t m_generation = 0;
};

} // namespace quvex::tsql
