#pragma once

#include "platform/rpc/channel.h"
#include "server/host/host.h"

namespace quvex::server {

/// The calls of one connection: first the key exchange, then encrypted frames.
class Conversation
{
public:
    /// Sends bytes of the answer's body; false when the connection has failed. A part goes at once, so that the client
    /// reads it while the rest is made; other bytes may wait for the end of the body, to go with it.
    using Send = std::function<bool(QByteArrayView bytes, bool isPart)>;

    struct Answer
    {
        int status;
        QByteArray body = {};
        /// Instead of the body, for a caller that takes the reply in parts: runs the call once the head of the answer
        /// has gone, and sends the body's frames as they are made. False when the connection failed on the way.
        std::function<bool(const Send &send)> stream = {};
    };

    explicit Conversation(Host &host);
    ~Conversation();
    Q_DISABLE_COPY_MOVE(Conversation)

    /// Whether the peer has proved that it holds the key; only then is it a client.
    bool established() const { return m_peer != nullptr; }
    /// Whether the peer has sent a hello that holds the key, and been welcomed.
    bool greeted() const { return m_channel.has_value(); }
    /// The largest message that it takes next.
    qint64 sizeLimit() const;
    /// After any status but 200 the connection is to be closed. What the message takes as it is read, and what its
    /// reply takes as it is made, comes out of `memory`, as its body did; a reply in parts keeps it until it is sent.
    Answer answer(QByteArray message, const Peer &peer, const std::shared_ptr<CallMemory::Share> &memory);

private:
    Answer greet(const QByteArray &hello, const Peer &peer);
    Answer checkProof(QByteArray proof, const Peer &peer);
    bool answerInParts(const rpc::Call &call, qint64 callSize, const Send &send,
                       const std::shared_ptr<CallMemory::Share> &memory);
    QByteArray framed(QByteArrayView message, rpc::FrameKind kind);
    /// The body of a whole reply.
    QByteArray framedReply(rpc::Value reply);

    class PartSender;

    Host &m_host;
    std::optional<rpc::Channel> m_channel;
    std::shared_ptr<const Peer> m_peer;
    std::unique_ptr<PartSender> m_partSender; ///< Made for the first reply that comes in parts.
};

} // namespace quvex::server
