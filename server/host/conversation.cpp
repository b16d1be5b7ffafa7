#include "server/host/conversation.h"

namespace quvex::server {

namespace {

constexpr int StatusOk = 200;
constexpr int StatusBadRequest = 400;
/// What a call may hold beside the largest upload.
constexpr qint64 RoomForStatements = 16 * rpc::Megabyte;

Conversation::Answer refuse(int status, const Peer &peer, const char *reason)
{
    qWarning("Refused %s: %s", qUtf8Printable(peer.address), reason);
    return {status};
}

} // namespace

Conversation::~Conversation()
{
    if (established())
        m_host.traffic.clientLeft();
}

qint64 Conversation::sizeLimit() const
{
    return established() ? m_host.settings.uploadLimitMb * rpc::Megabyte + RoomForStatements : rpc::HandshakeSize;
}

Conversation::Answer Conversation::greet(const QByteArray &hello, const Peer &peer)
{
    const std::optional<rpc::Acceptance> accepted = rpc::acceptHandshake(m_host.settings.secureKey, hello);
    if (!accepted)
        return refuse(rpc::StatusWrongKey, peer, "wrong key");
    if (!m_host.traffic.admitClient(m_host.settings.maxClients))
        return refuse(rpc::StatusTooManyClients, peer, "too many clients");
    m_channel = accepted->channel;
    m_peer = std::make_shared<Peer>(peer);
    return {StatusOk, accepted->welcome};
}

Conversation::Answer Conversation::answer(QByteArray message, const Peer &peer)
{
    if (!established())
        return greet(message, peer);
    try {
        const qint64 size = message.size();
        const rpc::Call call = rpc::decodeCall(m_channel->open(std::move(message), sizeLimit()));
        const QByteArray reply = rpc::encode(m_host.answer(call, m_peer));
        Answer answer{StatusOk, m_channel->seal(reply, m_channel->peerCompression())};
        m_host.traffic.countCall(size, answer.body.size());
        return answer;
    } catch (const rpc::TransportError &) {
        return refuse(StatusBadRequest, peer, "a damaged, repeated or oversized frame");
    }
}

} // namespace quvex::server
