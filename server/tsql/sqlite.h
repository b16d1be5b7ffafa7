#pragma once

// The only door to SQLite. Nothing that a client wrote passes through it as text: only what the translator composed.

#include "server/tsql/types.h"
#include "server/tsql/value.h"

#include <chrono>
#include <exception>
#include <unordered_map>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

namespace quvex::tsql {

class HeldTable;
class Sqlite;

/// Begins the names of all that the engine adds to SQLite: its tables and its functions.
inline const std::string RegisteredPrefix = "tsql_";

using Deadline = std::chrono::steady_clock::time_point;
using Function = std::function<SqlValue(Arguments)>;

/// The state of an aggregate function for one group or window.
class Aggregator
{
public:
    virtual ~Aggregator() = default;
    virtual void add(Arguments arguments) = 0;
    /// Takes back a row that has left the window.
    virtual void remove(Arguments arguments);
    virtual SqlValue result() = 0;
};
using AggregatorFactory = std::function<std::unique_ptr<Aggregator>()>;

/// One call from SQLite of a function that reads its arguments where SQLite keeps them and hands its result straight
/// back, making no values: for the few that long lists call on every row. Each reads an argument as the SqlValue that
/// fromSqlite() makes of it would give it.
class DirectCall
{
public:
    DirectCall(sqlite3_context *context, int count, sqlite3_value **values)
        : m_context(context), m_count(count), m_values(values)
    {
    }

    int count() const { return m_count; }
    bool isNull(int argument) const;
    /// As SqlValue::integer(): 0 for a text.
    std::int64_t integer(int argument) const;
    /// As SqlValue::real(): 0 for a text.
    double real(int argument) const;
    /// As SqlValue::text(): the bytes of a text or a binary value, and nothing of a number.
    std::string_view text(int argument) const;

    void giveNull();
    void giveInteger(std::int64_t number);
    void giveReal(double number);
    /// SQLite copies the bytes.
    void giveText(std::string_view text);

private:
    sqlite3_context *m_context;
    int m_count;
    sqlite3_value **m_values;
};
using Direct = std::function<void(DirectCall &)>;

/// How SQLite is to call a function.
struct Calling
{
    bool deterministic = true;
    /// It depends on its arguments alone, and is called once for each set of them: see RememberedResults.
    bool remembered = false;
    /// A NULL among the arguments gives NULL without a call.
    bool passesNull = false;
    /// Used in place of the function where given; it must give the same, errors included.
    Direct direct;
};

/// Rows made in C++ that a statement reads as `name(arguments…)`, with the columns c0, c1, …
struct RowSource
{
    std::vector<Type> columns;
    int argumentCount = 0;
    std::function<std::shared_ptr<HeldTable>(Arguments)> produce;
};

/// A statement that is prepared once and may be running several times at once, as in a recursive function.
class PreparedSql
{
public:
    PreparedSql(Sqlite &sqlite, std::string sql);
    PreparedSql(const PreparedSql &) = delete;
    ~PreparedSql();

    /// Runs a statement that returns no rows.
    void run(Arguments parameters = {});

private:
    friend class Cursor;
    Sqlite &m_sqlite;
    std::string m_sql;
    std::vector<sqlite3_stmt *> m_idle;
};

/// One run of a PreparedSql.
class Cursor
{
public:
    /// Parameters beyond those that the statement uses are ignored.
    Cursor(PreparedSql &sql, Arguments parameters);
    Cursor(const Cursor &) = delete;
    ~Cursor();

    bool next();
    SqlValue value(int column) const;
    Row row() const;
    void read(std::span<const Column> columns, std::span<Cell> cells) const;

private:
    PreparedSql &m_sql;
    sqlite3_stmt *m_statement;
};

/// SQLite's settings for speed: configureProcess() before the process opens its first connection, and SpeedPragmas
/// for each connection. Whatever stands beside the server as the floor of a figure takes the same.
void configureProcess();
inline constexpr const char *SpeedPragmas[] = {"synchronous = NORMAL", "cache_size = -8192"};

class Sqlite
{
public:
    explicit Sqlite(const std::string &filePath);
    Sqlite(const Sqlite &) = delete;
    ~Sqlite();

    /// Runs one of a fixed set of statements, which is kept prepared, and returns all its rows. No deadline ends it.
    std::vector<Row> run(const std::string &sql, std::initializer_list<SqlValue> parameters = {});
    bool inTransaction() const;
    /// Waits until all that has been committed is on the disk.
    void syncLog();
    /// Tells `committed`, after each commit, how many pages the write-ahead log holds. SQLite's own checkpoints, which
    /// the commit would wait for, no longer run.
    void watchLog(std::function<void(int pages)> committed);
    /// Copies into the file what readers no longer need of the write-ahead log, without waiting for anyone. Once all
    /// is copied, the next writer starts the log again from its beginning.
    void checkpoint();

    /// Counts the runs of statements that have begun, so that what is kept for one run can tell the next. Each
    /// statement that a program reaches begins one, whether SQLite runs it or not.
    void beginRun() { ++m_runsBegun; }
    std::uint64_t runsBegun() const { return m_runsBegun; }

    void setDeadline(Deadline deadline) { m_deadline = deadline; }
    Deadline deadline() const { return m_deadline; }
    bool isOverdue() const { return std::chrono::steady_clock::now() > m_deadline; }

    /// Each returns the name under which statements call it. The same key must always stand for the same behaviour.
    const std::string &function(const std::string &key, const Function &function, const Calling &calling);
    const std::string &aggregate(const std::string &key, const AggregatorFactory &factory);
    const std::string &rowSource(const std::string &key, const RowSource &source);

    /// Runs the body of a callback. An exception cannot cross SQLite, so it is kept for raise(); then this is false.
    template <typename Body>
    bool shielded(Body &&body) noexcept
    {
        try {
            body();
            return true;
        } catch (...) {
            m_pending = std::current_exception();
            return false;
        }
    }

private:
    friend class Cursor;
    friend class PreparedSql;

    void configure();
    sqlite3_stmt *prepare(const std::string &sql);
    const std::string &registered(const std::string &key, const std::function<int(const char *name)> &create);
    [[noreturn]] void raise();

    struct Closer
    {
        void operator()(sqlite3 *handle) const;
    };
    std::unique_ptr<sqlite3, Closer> m_handle;
    Deadline m_deadline = Deadline::max();
    bool m_interruptible = true;
    std::uint64_t m_runsBegun = 0;
    std::exception_ptr m_pending;
    std::unordered_map<std::string, std::string> m_names;
    std::unordered_map<std::string, PreparedSql> m_prepared;
    std::function<void(int pages)> m_logGrown;
};

std::string quotedName(std::string_view name);
SqlValue fromSqlite(sqlite3_value *value);
void setResult(sqlite3_context *context, const SqlValue &value);

} // namespace quvex::tsql
