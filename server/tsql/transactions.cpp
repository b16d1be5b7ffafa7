// Transactions and savepoints of a session, and the queue in which writers of one database take their turn.

#include "server/tsql/transactions.h"

#include "server/tsql/failure.h"
#include "server/tsql/text.h"

namespace quvex::tsql {

namespace {

std::string savepoint(int level)
{
    return "SAVEPOINT level" + std::to_string(level);
}

} // namespace

void WriterQueue::enter(Deadline deadline)
{
    std::unique_lock lock(m_mutex);
    const auto place = m_writers.emplace(m_writers.end());
    if (!place->wait_until(lock, deadline, [&] { return place == m_writers.begin(); })) {
        m_writers.erase(place);
        failTimeLimit();
    }
}

void WriterQueue::leave()
{
    const std::lock_guard lock(m_mutex);
    m_writers.pop_front();
    if (!m_writers.empty())
        m_writers.front().notify_one();
}

Transactions::Scope::Scope(Transactions &transactions, Access access)
    : m_transactions(transactions), m_level(transactions.open(access))
{
}

Transactions::Scope::~Scope()
{
    m_transactions.rollback(m_level); // nothing is left of the level once it is committed
}

void Transactions::Scope::commit()
{
    m_transactions.commit(m_level);
}

void Transactions::checkAlive() const
{
    if (isOpen() && !m_sqlite.inTransaction())
        fail("事务已中止，更改未保存");
}

void Transactions::beginEarly()
{
    if (isOpen() || m_early)
        return;
    m_sqlite.run("BEGIN");
    m_early = true;
}

void Transactions::endEarly() noexcept
{
    if (!std::exchange(m_early, false))
        return;
    try {
        if (m_sqlite.inTransaction())
            m_sqlite.run("ROLLBACK");
    } catch (const std::exception &) { // It read only, and SQLite ends it with the connection.
    }
}

int Transactions::open(Access access)
{
    checkAlive();
    // A transaction begun early becomes the first level, unless that writes or SQLite has given it up.
    const bool adopt = m_early && access == Access::Read && m_sqlite.inTransaction();
    if (adopt) {
        m_early = false;
    } else {
        endEarly();
        if (access == Access::Write && !m_isWriting)
            startWriting();
        else if (!isOpen())
            m_sqlite.run("BEGIN");
    }
    if (isOpen())
        m_sqlite.run(savepoint(m_depth));
    return m_depth++;
}

void Transactions::startWriting()
{
    // Only text run by EXEC can write unforeseen. The snapshot read so far may be stale, so it is given up.
    if (isOpen())
        m_sqlite.run("COMMIT");
    m_queue.enter(m_sqlite.deadline());
    try {
        m_sqlite.run("BEGIN IMMEDIATE");
    } catch (...) {
        m_queue.leave();
        throw;
    }
    m_isWriting = true;
}

void Transactions::commit(int level)
{
    checkAlive();
    m_sqlite.run(level == 0 ? "COMMIT" : "RELEASE " + savepoint(level));
    const bool hasWritten = level == 0 && m_isWriting;
    closeLevels(level);
    // The caller waits for the disk, but the next writer need not: its own sync covers this commit too.
    if (hasWritten)
        m_sqlite.syncLog();
}

void Transactions::rollback(int level) noexcept
{
    if (level >= m_depth)
        return;
    const auto attempt = [this](const std::string &sql) {
        try {
            if (m_sqlite.inTransaction())
                m_sqlite.run(sql);
            return true;
        } catch (const std::exception &) {
            return false;
        }
    };
    // When a level cannot be undone alone, everything is, and checkAlive() stops the levels around it.
    if (level == 0 || !attempt("ROLLBACK TO " + savepoint(level)) || !attempt("RELEASE " + savepoint(level)))
        attempt("ROLLBACK");
    closeLevels(level);
}

void Transactions::closeLevels(int level) noexcept
{
    m_depth = level;
    std::erase_if(m_marks, [level](const Mark &mark) { return mark.level >= level; });
    if (m_marks.empty())
        m_scriptCount = 0;
    if (level == 0 && std::exchange(m_isWriting, false))
        m_queue.leave();
}

void Transactions::requireScript(const std::string &statement) const
{
    if (m_scriptCount == 0)
        fail(statement + " has no BEGIN TRANSACTION");
}

void Transactions::beginScript(const std::string &name)
{
    if (m_scriptCount == 0)
        m_marks.push_back({name, open(Access::Write)});
    ++m_scriptCount;
}

void Transactions::saveScript(const std::string &name)
{
    requireScript("SAVE TRANSACTION");
    m_marks.push_back({name, open(Access::Write)});
}

void Transactions::commitScript()
{
    requireScript("COMMIT");
    if (m_scriptCount == 1)
        commit(m_marks.front().level);
    else
        --m_scriptCount;
}

void Transactions::rollbackScript(const std::string &name)
{
    requireScript("ROLLBACK");
    const auto named = [&](const Mark &mark) { return sameName(mark.name, name); };
    if (name.empty() || named(m_marks.front()))
        return abandonScript();
    const auto mark = std::find_if(m_marks.rbegin(), m_marks.rend(), named);
    if (mark == m_marks.rend())
        fail("There is no transaction or savepoint named " + name);
    rollback(mark->level);
    saveScript(name);
}

void Transactions::abandonScript() noexcept
{
    if (!m_marks.empty())
        rollback(m_marks.front().level);
}

} // namespace quvex::tsql
