#pragma once

#include "platform/rpc/channel.h"
#include "platform/rpc/codec.h"
#include "platform/rpc/http_message.h"
#include "tests/support/test_server.h"

#include <QTcpSocket>

namespace quvex::server {

/// A client that speaks the protocol by hand, so that it can break it.
class RawClient
{
public:
    /// Without `signIn`, the test shakes hands itself. `from` is the loopback address to connect from.
    explicit RawClient(const test::TestServer &server, bool signIn = true, const QHostAddress &from = {})
    {
        if (!from.isNull())
            socket.bind(from);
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

    /// Calls a function and reads its reply, or nothing when the server refuses it (see `status`). The parts of a
    /// reply that come in them are opened and let go as they arrive, as the client reads them into its columns; they
    /// add up in `partBytes`.
    rpc::Value call(const QString &function, const rpc::Record &parameters, rpc::FrameKind kind = rpc::FrameKind::Whole)
    {
        send(channel->seal(rpc::encodeCall(function, parameters), rpc::Compression::Fast, kind));
        rpc::HttpAnswer answer;
        std::optional<rpc::Value> reply;
        partBytes = 0;
        for (bool whole = false; !whole;) {
            whole = answer.readFrom(socket);
            qsizetype taken = 0;
            while (std::optional<QByteArray> frame = rpc::takeFramed(answer.body, taken, rpc::LargestReply)) {
                const QByteArray message = channel->open(*frame, rpc::LargestReply);
                if (channel->peerKind() == rpc::FrameKind::Part)
                    partBytes += message.size();
                else
                    reply = rpc::decode(message);
            }
            answer.body.remove(0, taken);
            if (!whole && !socket.waitForReadyRead(120'000))
                break;
        }
        status = answer.status;
        return reply.value_or(rpc::Value());
    }

    QTcpSocket socket;
    std::optional<rpc::Channel> channel;
    int status = 0;
    qint64 partBytes = 0;
};

} // namespace quvex::server
