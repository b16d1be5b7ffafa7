#pragma once

#include "platform/rpc/channel.h"
#include "platform/rpc/http_message.h"
#include "tests/support/test_server.h"

#include <QTcpSocket>

namespace quvex::server {

/// A client that speaks the protocol by hand, so that it can break it.
class RawClient
{
public:
    /// Without `signIn`, the test shakes hands itself.
    explicit RawClient(const test::TestServer &server, bool signIn = true)
    {
        socket.connectToHost(QHostAddress::LocalHost, server.port());
        socket.waitForConnected();
        if (!signIn)
            return;
        const rpc::ClientHandshake handshake(server.secureKey());
        channel = handshake.finish(post(handshake.hello()).body);
        if (channel && post(channel->proof()).status != 200)
            channel.reset();
    }

    /// The status is 0 when the server hangs up without an answer.
    rpc::HttpAnswer post(const QByteArray &body, qsizetype announcedSize = -1)
    {
        send(body, announcedSize);
        return receive();
    }

    void send(const QByteArray &body, qsizetype announcedSize = -1)
    {
        socket.write(rpc::httpPostHead("localhost", rpc::DefaultModulePath, "test", qMax(announcedSize, body.size()))
                     + body);
        socket.flush();
    }

    rpc::HttpAnswer receive()
    {
        rpc::HttpAnswer answer;
        while (socket.waitForReadyRead(120'000) && !answer.readFrom(socket)) {
        }
        return answer;
    }

    QTcpSocket socket;
    std::optional<rpc::Channel> channel;
};

} // namespace quvex::server
