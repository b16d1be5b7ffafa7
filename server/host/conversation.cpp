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

QByteArray Conversation::framed(QByteArrayView message, rpc::FrameKind kind)
{
    QByteArray body;
    rpc::appendFramed(body, m_channel->seal(message, m_channel->peerCompression(), kind));
    return body;
}

bool Conversation::answerInParts(const rpc::Call &call, qint64 callSize, const Send &send)
{
    qint64 sentSize = 0;
    const auto sendFrame = [&](QByteArrayView message, rpc::FrameKind kind) {
        const QByteArray body = framed(message, kind);
        sentSize += body.size();
        return send(body);
    };
    bool sent = true;
    const Host::ReplyParts parts = [&](QByteArray part) {
        sent = sendFrame(part, rpc::FrameKind::Part);
        if (!sent)
            throw Error("客户端已断开"); // Nobody waits for the rest.
    };
    const QByteArray reply = rpc::encode(m_host.answer(call, m_peer, parts));
    sent = sent && sendFrame(reply, rpc::FrameKind::Whole);
    m_host.traffic.countCall(callSize, sentSize);
    return sent;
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
        rpc::Call call = rpc::decodeCall(m_channel->open(std::move(message), sizeLimit(), reserve), reserve);
        if (m_channel->peerKind() == rpc::FrameKind::TakingParts) {
            return {StatusOk, {}, [this, call = std::move(call), size](const Send &send) {
                        return answerInParts(call, size, send);
                    }};
        }
        Answer answer{StatusOk, framed(rpc::encode(m_host.answer(call, m_peer)), rpc::FrameKind::Whole)};
        m_host.traffic.countCall(size, answer.body.size());
        return answer;
    } catch (const rpc::TransportError &) {
        return refuse(StatusBadRequest, peer, "a damaged, repeated or oversized frame");
    } catch (const CallMemory::Exhausted &) {
        return refuse(rpc::StatusBusy, peer, "the calls under way take all the memory allowed them");
    }
}

} // namespace quvex::server
