#pragma once

#include "server/installation/installation.h"
#include "server/tsql/engine.h"

#include <mutex>

namespace quvex::server {

/// Gives the database the functions that scripts call and T-SQL cannot express.
void registerNativeFunctions(tsql::Database &database);

/// One company's database with its routines loaded, and the sessions that work on it. Thread-safe.
class AccountSet
{
public:
    enum class Opening {
        Existing, ///< Refused when the file is missing or its tables are of a later release; of an earlier, brought
                  ///< along.
        New,      ///< Makes the tables.
    };

    /// A session that goes back to the pool when it is let go.
    using Lease = std::shared_ptr<tsql::Session>;

    AccountSet(const Installation &installation, const QString &name, const Settings &settings,
               Opening opening = Opening::Existing);

    const QString &name() const { return m_name; }
    Lease session();
    /// For one remote call: whatever it runs there shares the time limit of one statement.
    Lease callSession();

private:
    /// Runs the steps after `from` in one transaction, and then the checks. When a step fails or the books then name a
    /// breach that they did not name before, the file stays as it was. Keeps a copy of it as it was beside it.
    void bringAlong(tsql::Session &session, const QString &file, int from, int to, const Settings &settings);

    QString m_name;
    tsql::Database m_database;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<tsql::Session>> m_idle;
};

} // namespace quvex::server
