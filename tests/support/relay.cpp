/*
 * Passes bytes between each client and a connection of its own to the server, recording them in
 * seen as they are sent on, after any change.
 */
#include "tests/support/relay.h"

#include <QTcpSocket>

namespace quvex::test {

Relay::Relay(int serverPort)
{
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, [this, serverPort] {
        QTcpSocket *client = nextPendingConnection();
        // A child of the client's socket, so it is deleted along with it.
        auto *server = new QTcpSocket(client);
        server->connectToHost(QHostAddress::LocalHost, serverPort);
        // Settled once per connection: with 2, the first two are dropped and the third passes.
        const bool dropped = dropConnections > 0 && dropConnections--;
        connect(client, &QIODevice::readyRead, [=, this] {
            if (dropped) // As a server short of room for strangers does.
                client->abort();
            else
                server->write(noted(client->readAll()));
        });
        connect(server, &QIODevice::readyRead, [=, this] {
            // Reading the flag also clears it, so one reply is lost.
            if (std::exchange(loseNextReply, false))
                client->abort();
            else
                client->write(noted(change ? change(server->readAll()) : server->readAll()));
        });
    });
}

QByteArray Relay::noted(const QByteArray &bytes)
{
    seen += bytes;
    return bytes;
}

} // namespace quvex::test
