#pragma once

// An expression translated into two forms that mean the same (SQL for SQLite, a closure outside a query), and the
// builder that applies T-SQL's rules of types to them.

#include "server/tsql/conversion.h"
#include "server/tsql/program.h"

namespace quvex::tsql {

/// The column of a table that a value is read from unchanged.
struct Origin
{
    const ast::Table *table = nullptr;
    int position = 0;
    bool outerJoined = false;
};

struct Quotient;

/// A translated expression, in two forms that mean the same: as SQLite's SQL, for use inside a query, and as a closure,
/// so that procedures and functions can calculate without SQLite.
struct Operand
{
    Type type;
    std::string sql;    ///< Safe to put next to any operator.
    Evaluator evaluate; ///< Empty when it needs a column or a query.
    std::optional<SqlValue> constant;
    std::string chain;     ///< For a + b + c: its terms without brackets, since SQLite's parser cannot nest deeply.
    bool isColumn = false; ///< A column already compares by our collation.
    Origin origin;
    /// Of a decimal or float quotient: its terms, so that a function of it can divide as it calls (ROUND).
    std::shared_ptr<const Quotient> quotient;

    static Operand ofSql(const Type &type, std::string sql);
    /// As `sql`, but a text carries our collation.
    std::string collatedSql() const;
};
using Operands = std::vector<Operand>;

struct Quotient
{
    std::string sql; ///< The quotient's own, which an operand holds only while it is the quotient unchanged.
    Type type;
    Operands terms; ///< The dividend and the divisor.
};

/// A function on values that both forms of an expression call.
struct Operation
{
    std::string key; ///< Tells it from every operation that behaves differently.
    Type result;
    Function function;
    bool passesNull = true; ///< A NULL among the arguments gives NULL without a call.
    bool deterministic = true;
    /// Its value follows from its arguments alone: it reads no table, no value of the session's moment (the clock,
    /// @@ROWCOUNT, ...) and no chance (which deterministic is not enough to tell, since SQLite may take a call of a
    /// routine that reads tables as such).
    bool pure = true;
    /// Worth keeping its results for the arguments that statements repeat, for as long as its definition stands; only
    /// for a pure operation.
    bool remembered = false;
    /// What SQLite calls in place of `function`, if anything; it gives the same.
    Direct direct;
};

/// Builds the operands of one statement, applying T-SQL's rules of types, and collects the statement's parameters.
class OperandBuilder
{
public:
    explicit OperandBuilder(Sqlite &sqlite) : m_sqlite(sqlite) {}

    Operand constant(const SqlValue &value, const Type &type);
    Operand wholeNumber(std::int64_t number) { return constant(SqlValue::ofInteger(number), {Kind::Int}); }
    /// A value that is known when the statement starts. Equal keys share one parameter.
    Operand input(const std::string &key, const Type &type, Evaluator evaluate);
    /// As input(), of a value of the session's moment: the clock, @@ROWCOUNT, @@IDENTITY, ... Outside SQL, `evaluate`
    /// reads it whenever the expression is calculated.
    Operand moment(const std::string &key, const Type &type, Evaluator evaluate);
    /// A value of Frame::row. It has no SQL form.
    static Operand rowValue(std::size_t position, const Type &type);

    Operand apply(Operation operation, Operands arguments);
    Operand converted(Operand value, const Type &type, int style = NoStyle);
    Operand convertedOrNull(Operand value, const Type &type, int style);
    /// Converts all to their common type, which it returns.
    Type unify(const std::vector<Operand *> &values);
    /// Converts only as far as it takes to compare them, so that a column stays bare and its index usable.
    void makeComparable(const std::vector<Operand *> &values);

    Operand arithmetic(char symbol, Operand left, Operand right);
    Operand comparison(const std::string &symbol, Operand left, Operand right);
    Operand among(Operand value, Operands list);
    Operand like(Operands arguments, bool hasFixedStart);
    Operand nullTest(Operand value, bool wantsNull);
    Operand negation(Operand condition);
    Operand all(Operands conditions) { return junction(true, std::move(conditions)); }
    Operand any(Operands conditions) { return junction(false, std::move(conditions)); }
    /// CASE: `results` has one more than `conditions`.
    Operand choice(Operands conditions, Operands results);
    /// The first that is not NULL, of values that have the type `type`.
    Operand firstKnown(Operands values, const Type &type);

    /// Errors of the operations built from now on tell this line of `routine`, whose body stands in a statement of
    /// another; the empty name ends it.
    void locateIn(std::string routine, int line)
    {
        m_routine = std::move(routine);
        m_line = line;
    }
    const std::string &locatedRoutine() const { return m_routine; }
    int locatedLine() const { return m_line; }

    BoundSql bind(std::string sql) const { return {m_sqlite, std::move(sql), m_parameters}; }
    bool hasParameters() const { return !m_parameters.empty(); }
    std::size_t parameterCount() const { return m_parameters.size(); }
    /// Of the operations built so far, those whose value does not follow from their arguments alone.
    std::size_t impureCount() const { return m_impure; }
    /// How often a value of the moment (moment()) has been read so far.
    std::size_t momentCount() const { return m_moments; }
    /// Forgets the parameters added since there were `count`, for an attempt whose SQL is not used.
    void dropParameters(std::size_t count);

private:
    Operand junction(bool isAnd, Operands conditions);
    Operand concatenation(Operand left, Operand right);
    Operand dateArithmetic(char symbol, Operand left, Operand right);
    Operand numberArithmetic(char symbol, Operand left, Operand right);

    /// Its own key and function, which tell where an error arose.
    std::pair<std::string, Function> located(std::string key, Function function) const;
    Direct located(Direct direct) const;

    Sqlite &m_sqlite;
    std::string m_routine;
    int m_line = 0;
    std::vector<Evaluator> m_parameters;
    std::unordered_map<std::string, std::size_t> m_parameterNumbers;
    std::size_t m_impure = 0;
    std::size_t m_moments = 0;
};

std::vector<Operand *> pointersTo(Operands &operands);
std::string sqlList(const Operands &operands);

/// Moves its arguments into a list, which braces would copy.
template <typename... Each>
Operands operandsOf(Each... each)
{
    Operands list;
    (list.push_back(std::move(each)), ...);
    return list;
}

} // namespace quvex::tsql
