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

/// Who is signed in, by token. A token belongs to its connection: it ends with it, when it has not been used for a
/// while, or when its connection has signed in a few times since. So what they take is bounded by the connections.
/// Thread-safe.
class Sessions
{
public:
    /// How many sessions a connection keeps; a client signs in once, and again when its token has expired.
    static constexpr int PerConnection = 4;

    explicit Sessions(std::chrono::seconds idleTime) : m_idleTime(idleTime) {}

    /// Returns the new token. The connection's oldest session ends when it has PerConnection already.
    QString signIn(TClient client, const std::shared_ptr<const Peer> &peer);
    void signOut(const QString &token);
    /// Ends the sessions of a connection that closes.
    void leave(const Peer &peer);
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
        qint64 signedIn; ///< Its number among the sign-ins.
    };

    bool expired(const Session &session) const;

    const std::chrono::seconds m_idleTime;
    mutable std::mutex m_mutex;
    QHash<QString, Session> m_sessions;
    qint64 m_signIns = 0;
};

} // namespace quvex::server
