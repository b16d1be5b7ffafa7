#pragma once

// One connection to a database, with its caches and the state of its session, and what all connections share.

#include "server/tsql/catalog.h"
#include "server/tsql/program.h"
#include "server/tsql/transactions.h"

#include <QCache>

#include <atomic>
#include <condition_variable>
#include <map>
#include <thread>

namespace quvex::tsql {

/// What the sessions of one database have in common.
class SharedState
{
public:
    explicit SharedState(std::string path);

    /// Called after each commit of `committing` with the pages that the write-ahead log holds.
    void logGrown(Sqlite &committing, int pages);
    void addFunction(NativeFunction function);
    std::optional<NativeFunction> function(const std::string &name) const;

    const std::string filePath;
    WriterQueue writers;
    /// The last identity handed out for each table, which no rollback takes back. Only the one writer touches it.
    std::map<std::string, std::int64_t> issuedIdentities;
    std::atomic<std::chrono::milliseconds> timeLimit{std::chrono::seconds(60)};
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

private:
    void copyLog(std::stop_token stop);

    /// Keeps the write-ahead log from being folded up whenever the last session ends, and copies it into the file.
    Sqlite m_keeper;
    mutable std::mutex m_mutex;
    std::map<std::string, NativeFunction> m_functions;
    std::mutex m_logMutex;
    std::condition_variable_any m_logGrew;
    bool m_copyDue = false;
    std::mutex m_copying;  ///< Held by whoever copies the log, so that one copy waits for another to end.
    std::jthread m_copier; ///< Last, so that it stops before the rest goes.
};

/// The rows that INSERT … EXEC takes in place of the host.
struct CapturedResult
{
    std::vector<Type> types;
    std::vector<Row> rows;
};

/// What lasts for one batch or call of the host.
struct RunState
{
    ResultSink *sink = nullptr;
    std::vector<CapturedResult> *capture = nullptr;
    Frame *frame = nullptr;
    const SqlError *caught = nullptr; ///< Inside CATCH.
    int tryDepth = 0;
    int callDepth = 0;
    std::int64_t rowCount = 0;
    std::int64_t rowsAffected = 0;
    std::vector<const Program *> triggers; ///< Those that are running.
};

/// What the host gives for a parameter of a batch: the type of its value, or the columns of its rows.
struct HostParameter
{
    Type type;
    ast::TablePtr table = {};
};

/// The inside of a Session.
class Connection
{
public:
    explicit Connection(SharedState &shared);

    /// Refuses a name that is no routine of this kind.
    std::shared_ptr<Program> routine(const std::string &name, ast::ObjectKind kind);
    /// The program of a batch whose host parameters are what `describe` gives for their slots.
    std::shared_ptr<Program> batch(const QString &text, const QString &declarations,
                                   const std::function<HostParameter(const ast::Variable &, int slot)> &describe);
    /// Whether it, or a procedure that it calls, has a statement that changes the database.
    bool mayWrite(Program &program);

    /// Runs the program of `frame`, whose parameters are set.
    void run(Frame &frame);
    /// Called in every loop and call: ends a batch that has had its time.
    void checkTime();

    SharedState &shared;
    Sqlite sqlite;
    Catalog catalog;
    Transactions transactions;
    RunState state;
    SqlValue lastIdentity;
    std::string identityInsertTable;
    /// When set, every request ends by then instead of having a time limit of its own.
    std::optional<Deadline> callDeadline;

private:
    struct ParsedBatch
    {
        std::shared_ptr<const ast::Unit> unit;
        std::map<std::string, std::shared_ptr<Program>> programs; ///< By the kinds of the parameters.
    };

    void forgetOutdated();
    bool reachesWrite(const ast::Unit &unit, std::vector<const ast::Unit *> &visited);

    std::uint64_t m_generation = 0;
    std::unordered_map<std::string, std::shared_ptr<Program>> m_routines;
    QCache<QString, ParsedBatch> m_batches;
    unsigned m_ticks = 0;
};

} // namespace quvex::tsql
