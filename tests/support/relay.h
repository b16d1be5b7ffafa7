#pragma once

#include <QTcpServer>

#include <functional>

namespace quvex::test {

/// Stands between a client and a server on loopback, as a host in the middle would: it sees all that passes, and may
/// cut connections or change what the server sends. It works on the thread that made it, while that handles events.
class Relay : public QTcpServer
{
public:
    explicit Relay(int serverPort);

    /// All that passed, both ways.
    QByteArray seen;
    bool loseNextReply = false;
    /// So many connections are closed as soon as they speak.
    int dropConnections = 0;
    /// Applied to each piece of what the server sends before it is passed on. A small answer, written at once, comes
    /// in one piece over loopback.
    std::function<QByteArray(const QByteArray &)> change;

private:
    QByteArray noted(const QByteArray &bytes);
};

} // namespace quvex::test
