#include "server/host/conversation.h"

namespace quvex::server {

namespace {

constexpr int StatusOk = 200;
constexpr int StatusBadRequest = 400;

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
    return established() ? m_host.largestCall() : rpc::HandshakeSize;
}

Conversation::Answer Conversation::greet(const QByteArray &hello, const Peer &peer)
{
    std::optional<rpc::Acceptance> accepted = rpc::acceptHandshake(m_host.settings.secureKey, hello);
    if (!accepted)
        return refuse(rpc::StatusWrongKey, peer, "wrong key");
    m_channel = std::move(accepted->channel);
    return {StatusOk, accepted->welcome};
}

Conversation::Answer Conversation::checkProof(QByteArray proof, const Peer &peer)
{
    if (!m_channel->acceptsProof(std::move(proof)))
        return refuse(rpc::StatusWrongKey, peer, "no proof of the key, perhaps a replayed hello");
    if (!m_host.traffic.admitClient(m_host.settings.maxClients))
        return refuse(rpc::StatusTooManyClients, peer, "too many clients");
    m_peer = std::make_shared<Peer>(peer);
    return {StatusOk};
}

Conversation::Answer Conversation::answer(QByteArray message, const Peer &peer, CallMemory::Share &memory)
{
    if (!m_channel)
        return greet(message, peer);
    if (!established())
        return checkProof(std::move(message), peer);
    try {
        const rpc::Reserve reserve = [&memory](qsizetype bytes) { memory.take(bytes); };
        const qint64 size = message.size();
        const rpc::Call call = rpc::decodeCall(m_channel->open(std::move(message), sizeLimit(), reserve), reserve);
        const QByteArray reply = rpc::encode(m_host.answer(call, m_peer));
        Answer answer{StatusOk, m_channel->seal(reply, m_channel->peerCompression())};
        m_host.traffic.countCall(size, answer.body.size());
        return answer;
    } catch (const rpc::TransportError &) {
        return refuse(StatusBadRequest, peer, "a damaged, repeated or oversized frame");
    } catch (const CallMemory::Exhausted &) {
        return refuse(rpc::StatusBusy, peer, "the calls under way take all the memory allowed them");
    }
}

} // namespace quvex::server
