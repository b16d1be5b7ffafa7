#pragma once

#include "benchmarks/harness.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class QRandomGenerator;

namespace quvex::bench {

/// Copies the write-ahead log into the file on a thread of its own once a commit has left 1,000 pages in it, as the
/// server does, so that no writer waits for it.
class LogCopier
{
public:
    explicit LogCopier(const QString &databaseFile);
    ~LogCopier();
    /// Takes over SQLite's own checkpoints of the connection.
    void watch(sqlite3 *connection);

private:
    FastSqlite m_sqlite;
    std::mutex m_mutex;
    std::condition_variable_any m_grew;
    bool m_due = false;
    std::jthread m_thread;
};

/// What a clerk's workplace asks of the books, done by SQLite alone: the same reads by the same keys, and a contract's
/// two writes (its number, then its head and lines with their status), each statement prepared once. It works on the
/// account set's file over a connection of its own, in WAL with every commit on the disk before the call returns. Its
/// writers take turns in this process, and each waits for the disk after its turn, as the server's do.
class DirectDesk
{
public:
    DirectDesk(const QString &databaseFile, std::mutex &writers, LogCopier &copier);
    DirectDesk(const DirectDesk &) = delete;
    ~DirectDesk();

    /// One round of what a clerk does: the reads twice over, then a saved contract; `calls` counts them as calls.
    void work(QRandomGenerator &random, std::atomic<int> &calls);

private:
    sqlite3_stmt *prepare(const QString &sql);
    void run(sqlite3_stmt *statement, std::initializer_list<qint64> keys);
    void read(sqlite3_stmt *statement, qint64 key);
    void syncLog();
    QString nextNumber();
    void saveContract(qint64 customerId);
    void writeContract(const QByteArray &number, qint64 customerId);

    FastSqlite m_sqlite;
    sqlite3 *m_database = m_sqlite.handle;
    std::mutex &m_writers;
    qint64 m_model = 0; ///< The contract whose columns a new one copies.
    std::vector<sqlite3_stmt *> m_statements;
    std::vector<sqlite3_stmt *> m_reads;
    sqlite3_stmt *m_number = nullptr;
    std::vector<sqlite3_stmt *> m_contract;
};

} // namespace quvex::bench
