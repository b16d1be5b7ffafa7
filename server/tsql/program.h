#pragma once

// What a batch or routine is compiled to: closures that work on the variables of one call.

#include "server/tsql/ast.h"
#include "server/tsql/held_table.h"
#include "server/tsql/sqlite.h"

namespace quvex::tsql {

class Connection;
struct Frame;

/// Where execution goes after a statement.
enum class Flow { Next, Break, Continue, Return };

using Evaluator = std::function<SqlValue(Frame &)>;
using Step = std::function<Flow(Frame &)>;

/// A batch or routine as one session runs it. Each statement is compiled when it is first reached.
struct Program
{
    Program(Connection &connection, std::shared_ptr<const ast::Unit> unit);
    Program(const Program &) = delete;

    Connection &connection;
    std::shared_ptr<const ast::Unit> unit;
    std::vector<Type> types;           ///< Of each variable; those of host parameters follow from their values.
    std::vector<ast::TablePtr> tables; ///< Of each table variable.
    Step body;
    bool compilesEagerly = false; ///< Set to find faults without running anything.
    std::optional<bool> mayWrite; ///< Known once Connection::mayWrite() was asked.
};

/// The variables of one call.
struct Frame
{
    explicit Frame(Program &program) : program(program), connection(program.connection), values(program.types.size()) {}

    void assign(int slot, SqlValue value);
    const std::shared_ptr<HeldTable> &table(int slot);
    /// Lets the table of `slot` be `rows`, which others read too; nothing may change it.
    void share(int slot, std::shared_ptr<HeldTable> rows);

    Program &program;
    Connection &connection;
    Row values;
    std::vector<bool> assigned; ///< Kept only for a batch, whose host wants to know.
    Arguments row;              ///< The row that is being checked, or assigned to variables.
    SqlValue result;
    SqlValue scopeIdentity;

private:
    std::vector<std::shared_ptr<HeldTable>> m_tables;
};

/// A translated statement, and how to get the values of its parameters.
class BoundSql
{
public:
    BoundSql(Sqlite &sqlite, std::string sql, std::vector<Evaluator> parameters);

    Cursor open(Frame &frame) const;
    std::vector<Row> readAll(Frame &frame) const;

private:
    std::shared_ptr<PreparedSql> m_sql;
    std::vector<Evaluator> m_parameters;
};

/// An expression that stands outside any query.
struct Scalar
{
    Type type;
    Evaluator evaluate;
};

} // namespace quvex::tsql
