#include "server/host/conversation.h"

#include <QScopeGuard>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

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

/// Compresses, seals and sends the parts of replies on a thread of its own, so that a call reads on meanwhile. The
/// thread starts with the first part of the conversation and lasts as long as it, warm for the next reply, since
/// starting a thread and its compressor anew for each took longer than sealing several parts. Few parts wait at a
/// time, which bounds what a slow client makes them take.
class Conversation::PartSender
{
public:
    PartSender() = default;
    ~PartSender()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_closing = true;
            m_changed.notify_all();
        }
        if (m_thread.joinable())
            m_thread.join();
    }
    Q_DISABLE_COPY_MOVE(PartSender)

    /// Starts a reply, whose parts `send` sends in the sender's thread, and nowhere else until finish().
    void begin(std::function<bool(QByteArrayView part)> send)
    {
        const std::lock_guard lock(m_mutex);
        m_send = std::move(send);
        m_failed = false;
    }

    /// False once a part of the reply has failed to go.
    bool send(QByteArray part)
    {
        std::unique_lock lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        m_changed.wait(lock, [this] { return m_waiting.size() < MostWaiting || m_failed; });
        if (m_failed)
            return false;
        m_waiting.push_back(std::move(part));
        m_changed.notify_all();
        return true;
    }

    /// Waits until every part of the reply has gone or one has failed; false in that case.
    bool finish()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_waiting.empty() && !m_sending; });
        m_send = {};
        return !m_failed;
    }

private:
    static constexpr size_t MostWaiting = 4;

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return !m_waiting.empty() || m_closing; });
            if (m_waiting.empty())
                return;
            const QByteArray part = std::move(m_waiting.front());
            m_waiting.pop_front();
            m_sending = true;
            m_changed.notify_all();
            lock.unlock();
            bool sent = false;
            try {
                sent = m_send(part);
            } catch (const std::exception &error) {
                qWarning("A part of a reply failed: %s", error.what());
            }
            lock.lock();
            m_sending = false;
            if (!sent) {
                m_failed = true;
                m_waiting.clear();
            }
            m_changed.notify_all();
        }
    }

    std::function<bool(QByteArrayView part)> m_send;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_waiting;
    bool m_sending = false; ///< A part has left the queue and is on its way.
    bool m_closing = false;
    bool m_failed = false;
    std::thread m_thread;
};

Conversation::Conversation(Host &host) : m_host(host) {}

Conversation::~Conversation()
{
    if (!established())
        return;
    m_host.sessions.leave(*m_peer);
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

QByteArray Conversation::framedReply(rpc::Value reply)
{
    // Each form is let go as soon as the next is made: a large reply is there twice at most, as its result sets
    // counted it.
    QByteArray message = rpc::encode(reply);
    reply = {};
    QByteArray frame = m_channel->seal(message, m_channel->peerCompression(), rpc::FrameKind::Whole);
    message = {};
    QByteArray body;
    body.reserve(rpc::FrameSizeSize + frame.size());
    rpc::appendFramed(body, frame);
    return body;
}

bool Conversation::answerInParts(const rpc::Call &call, qint64 callSize, const Send &send,
                                 const std::shared_ptr<CallMemory::Share> &memory)
{
    const MemoryBudget budget([&memory](qsizetype bytes) { memory->take(bytes); });
    qint64 sentSize = 0;
    const auto sendFrame = [&](QByteArrayView message, rpc::FrameKind kind) {
        const QByteArray body = framed(message, kind);
        sentSize += body.size();
        return send(body, kind == rpc::FrameKind::Part);
    };
    if (!m_partSender)
        m_partSender = std::make_unique<PartSender>();
    PartSender &sender = *m_partSender;
    sender.begin([&](QByteArrayView part) { return sendFrame(part, rpc::FrameKind::Part); });
    // Whatever happens, no part is left to go with this call's state.
    const auto sendingEnds = qScopeGuard([&] { sender.finish(); });
    const Host::ReplyParts parts = [&](QByteArray part) {
        if (!sender.send(std::move(part)))
            throw Error("客户端已断开"); // Nobody waits for the rest.
    };
    rpc::Value reply;
    try {
        reply = m_host.answer(call, m_peer, parts);
    } catch (const CallMemory::Exhausted &) { // The head has gone, so the refusal is the reply.
        qWarning("Refused %s: the calls under way take all the memory allowed them", qUtf8Printable(m_peer->address));
        reply = rpc::Exception{rpc::BusyMessage};
    }
    const bool sent = sender.finish() && [&] {
        const QByteArray body = framedReply(std::move(reply));
        sentSize += body.size();
        return send(body, false);
    }();
    m_host.traffic.countCall(callSize, sentSize);
    return sent;
}

Conversation::Answer Conversation::answer(QByteArray message, const Peer &peer,
                                          const std::shared_ptr<CallMemory::Share> &memory)
{
    if (!m_channel)
        return greet(message, peer);
    if (!established())
        return checkProof(std::move(message), peer);
    try {
        const rpc::Reserve reserve = [&memory](qsizetype bytes) { memory->take(bytes); };
        const MemoryBudget budget(reserve);
        const qint64 size = message.size();
        rpc::Call call = rpc::decodeCall(m_channel->open(std::move(message), sizeLimit(), reserve));
        if (m_channel->peerKind() == rpc::FrameKind::TakingParts) {
            return {StatusOk, {}, [this, call = std::move(call), size, memory](const Send &send) {
                        return answerInParts(call, size, send, memory);
                    }};
        }
        Answer answer{StatusOk, framedReply(m_host.answer(call, m_peer))};
        m_host.traffic.countCall(size, answer.body.size());
        return answer;
    } catch (const rpc::TransportError &) {
        return refuse(StatusBadRequest, peer, "a damaged, repeated or oversized frame");
    } catch (const CallMemory::Exhausted &) {
        return refuse(rpc::StatusBusy, peer, "the calls under way take all the memory allowed them");
    }
}

} // namespace quvex::server
