#pragma once

#include "middleware/system/server_records.h"

#include <QHash>

#include <chrono>
#include <memory>
#include <mutex>

namespace quvex::server {

/// The other end of a connection.
struct Peer
{
    QString address;
    int port = 0;
    QString userAgent;
};

/// Who is signed in, by token. A token outlives its connection, and ends when it has not been used for a while.
/// Thread-safe.
class Sessions
{
public:
    explicit Sessions(std::chrono::seconds idleTime) : m_idleTime(idleTime) {}

    /// Returns the new token.
    QString signIn(TClient client, const std::shared_ptr<const Peer> &peer);
    void signOut(const QString &token);
    bool exists(const QString &token) const;
    /// Notes a call made with the token; false when the token is not good.
    bool use(const QString &token, const QString &function);
    /// Those whose connection is still open.
    QList<TClient> connectedClients() const;

private:
    struct Session
    {
        TClient client; ///< Its times of activity and expiry are derived from `lastUsed` when asked for.
        std::weak_ptr<const Peer> peer;
        std::chrono::system_clock::time_point lastUsed;
    };

    bool expired(const Session &session) const;

    const std::chrono::seconds m_idleTime;
    mutable std::mutex m_mutex;
    QHash<QString, Session> m_sessions;
    qint64 m_signIns = 0;
};

} // namespace quvex::server
