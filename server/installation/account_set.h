#pragma once

#include "server/installation/installation.h"
#include "server/tsql/engine.h"

#include <mutex>

namespace quvex::server {

/// One company's database with its routines loaded, and the sessions that work on it. Thread-safe.
class AccountSet
{
public:
    enum class Opening {
        Existing, ///< Refused when the file is missing or its tables are of another version.
        New,      ///< Makes the tables.
    };

    /// A session that goes back to the pool when it is let go.
    using Lease = std::shared_ptr<tsql::Session>;

    AccountSet(const Installation &installation, const QString &name, const Settings &settings,
               Opening opening = Opening::Existing);

    const QString &name() const { return m_name; }
    Lease session();

private:
    QString m_name;
    tsql::Database m_database;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<tsql::Session>> m_idle;
};

} // namespace quvex::server
