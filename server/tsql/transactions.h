#pragma once

// Transactions and savepoints of a session, and the queue of the database's writers.

#include "server/tsql/sqlite.h"

#include <condition_variable>
#include <list>
#include <mutex>

namespace quvex::tsql {

/// Lets the sessions of one database write one after the other, in the order in which they asked.
class WriterQueue
{
public:
    void enter(Deadline deadline);
    void leave();

private:
    std::mutex m_mutex;
    std::list<std::condition_variable> m_writers; ///< The first is writing.
};

/// The open transaction of one session, as a stack of levels: the outermost is SQLite's transaction, the others are
/// savepoints. The host's transactions, single statements and a script's own BEGIN TRANSACTION each open a level.
class Transactions
{
public:
    enum class Access { Read, Write };

    /// A level that is undone unless it is committed.
    class Scope
    {
    public:
        Scope(Transactions &transactions, Access access);
        Scope(const Scope &) = delete;
        ~Scope();
        void commit();

    private:
        Transactions &m_transactions;
        int m_level;
    };

    Transactions(Sqlite &sqlite, WriterQueue &queue) : m_sqlite(sqlite), m_queue(queue) {}

    bool isOpen() const { return m_depth > 0; }
    /// Begins the transaction that a request's first level will be, so that what the request reads before it, such as
    /// the definitions, is of the same moment; the file is then locked once. Only while no level is open.
    void beginEarly();
    /// Ends a transaction begun early that no level has taken, as when the request failed before its work.
    void endEarly() noexcept;
    /// Whether the first level opened for writing will give up what was read since beginEarly().
    bool isEarlyRead() const { return m_early; }
    bool isWriting() const { return m_isWriting; }
    /// Refuses to go on in a transaction that SQLite has given up, as it does on a full disk or at the time limit.
    void checkAlive() const;

    /// @@TRANCOUNT: the script's own transactions only.
    int scriptCount() const { return m_scriptCount; }
    void beginScript(const std::string &name);
    void saveScript(const std::string &name);
    void commitScript();
    void rollbackScript(const std::string &name);
    /// Undoes what a script has left open, if anything.
    void abandonScript() noexcept;

private:
    int open(Access access);
    void startWriting();
    void commit(int level);
    void rollback(int level) noexcept;
    void closeLevels(int level) noexcept;
    void requireScript(const std::string &statement) const;

    struct Mark
    {
        std::string name;
        int level;
    };

    Sqlite &m_sqlite;
    WriterQueue &m_queue;
    int m_depth = 0;
    bool m_early = false;
    bool m_isWriting = false;
    int m_scriptCount = 0;
    std::vector<Mark> m_marks; ///< The script's outermost transaction, then its savepoints.
};

} // namespace quvex::tsql
