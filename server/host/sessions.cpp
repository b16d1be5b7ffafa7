/*
 * Keeps the signed-in clients in one table by token, under one mutex. signIn() adds a session,
 * use() renews it with each call, and it goes by signOut(), by leave(), in a sweep, or when newer
 * sign-ins of its connection crowd it out. An expired session can stay in the table for a while,
 * so being found there is not enough: the readers ask expired() as well.
 */
#include "server/host/sessions.h"

#include "platform/core/password.h"

namespace quvex::server {

using Clock = std::chrono::system_clock;

namespace {

constexpr int TokenBytes = 16;
/// Clients sign in again after every download, so expired tokens are swept out only now and then.
constexpr int SignInsPerSweep = 256;

} // namespace

// Reads `lastUsed`, so the caller must hold the mutex.
bool Sessions::expired(const Session &session) const
{
    return Clock::now() - session.lastUsed > m_idleTime;
}

QString Sessions::signIn(TClient client, const std::shared_ptr<const Peer> &peer)
{
    const QString token = randomSecret(TokenBytes);
    client.IPAddress = peer->address;
    client.Port = QString::number(peer->port);
    client.UserAgent = peer->userAgent;

    const std::lock_guard lock(m_mutex);
    // A number and not the token, as every client may list the others.
    client.SessionID = QString::number(++m_signIns);
    if (m_signIns % SignInsPerSweep == 0)
        m_sessions.removeIf([this](decltype(m_sessions)::iterator entry) { return expired(*entry); });
    std::vector<decltype(m_sessions)::iterator> ofPeer;
    // Gathered after the sweep, as removing entries makes iterators into a QHash invalid. Expired
    // sessions that are still in the table count too.
    for (auto session = m_sessions.begin(); session != m_sessions.end(); ++session) {
        if (session->peer.lock() == peer)
            ofPeer.push_back(session);
    }
    // With four held, a fifth sign-in ends the one with the lowest number. The numbers never tie
    // or run backwards, as times of the system clock can.
    if (std::ssize(ofPeer) >= PerConnection) {
        m_sessions.erase(*std::ranges::min_element(ofPeer, {}, [](auto session) { return session->signedIn; }));
    }
    m_sessions.insert(token, {client, peer, Clock::now(), m_signIns});
    return token;
}

void Sessions::leave(const Peer &peer)
{
    const std::lock_guard lock(m_mutex);
    // Entries whose peer no longer exists go along with those of the connection that closes.
    m_sessions.removeIf([&](decltype(m_sessions)::iterator entry) {
        const std::shared_ptr<const Peer> holder = entry->peer.lock();
        return !holder || holder.get() == &peer;
    });
}

void Sessions::signOut(const QString &token)
{
    const std::lock_guard lock(m_mutex);
    m_sessions.remove(token);
}

// Does not renew the session, unlike use().
bool Sessions::exists(const QString &token) const
{
    const std::lock_guard lock(m_mutex);
    const auto session = m_sessions.find(token);
    return session != m_sessions.end() && !expired(*session);
}

bool Sessions::use(const QString &token, const QString &function)
{
    const std::lock_guard lock(m_mutex);
    const auto session = m_sessions.find(token);
    if (session == m_sessions.end() || expired(*session))
        return false;
    // Reached only by a session that is still good, so a late call cannot revive an expired one.
    session->lastUsed = Clock::now();
    session->client.FunctionName = function;
    ++session->client.RequestCount;
    return true;
}

QList<TClient> Sessions::connectedClients() const
{
    const std::lock_guard lock(m_mutex);
    QList<TClient> clients;
    for (const Session &session : m_sessions) {
        if (session.peer.expired() || expired(session))
            continue;
        TClient &client = clients.emplace_back(session.client);
        client.ActivityTime = QDateTime::fromSecsSinceEpoch(Clock::to_time_t(session.lastUsed));
        client.SessionExpireTime = client.ActivityTime.addSecs(m_idleTime.count());
    }
    return clients;
}

} // namespace quvex::server
