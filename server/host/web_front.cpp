#include "server/host/web_front.h"

#include "server/host/conversation.h"
#include "server/host/pages.h"
#include "server/host/socket_stream.h"

#include <QScopeGuard>

#include <sodium.h>

#include <condition_variable>
#include <deque>
#include <malloc.h>
#include <ranges>
#include <set>
#include <sys/resource.h>

namespace quvex::server {

using namespace std::chrono_literals;

namespace {

constexpr int StatusOk = 200;
constexpr int StatusBadRequest = 400;
constexpr int StatusNotFound = 404;
constexpr int StatusTooLarge = 413;
constexpr char CallContentType[] = "application/octet-stream";
constexpr size_t LargestHead = 16 * 1024;
/// How long a client's connection waits for its next request, and how long that may then take beside its size's time.
constexpr std::chrono::seconds ClientIdleTime = 30min;
constexpr std::chrono::seconds RequestTime = 30s;
/// How long a stranger's request may take from when the server waits for it, beside its size's time.
constexpr std::chrono::seconds StrangerRequestTime = 10s;
/// A call's body grows as it arrives, from this.
constexpr qsizetype FirstBodySize = 64 * 1024;
/// From this size on, a reply's body is not copied to be sent.
constexpr qsizetype LargeBody = 64 * 1024;

/// Raises the limit of open files to what the system allows, as each connection takes one; and has large buffers go
/// back to the system when they are freed, where glibc would keep up to 32 MB in the heap of each thread.
void allowManyConnections()
{
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

/// The connections that have not proved the key: downloads, and workplaces between their hello and their proof. A
/// stranger takes no client's place. When there are too many, or too many from one address, one is closed to make
/// room: a new connection always gets in. Which one is chosen so that nobody can aim at it. Those that the server owes
/// go last: first, a connection on which the server waits for the peer, to send more or to read what it sent; then one
/// that the server has yet to take all of, as a newcomer is until its thread has read it, whatever it sent and however
/// long that takes while the server is busy, and a newcomer in its first second while it has sent nothing; last, one
/// whose call it is answering, and one that has been welcomed, which is about to prove the key. A hello recorded on the
/// wire and replayed earns no sparing: only the first time that a hello is seen does. Among those that go first, the
/// one closed comes from the address that holds the most, so that one address cannot crowd out the others, and is
/// picked at random from its oldest eighth, so that neither an address nor the moment of a connection singles it out.
/// Only one that the server waits for gives way to a newcomer from another address: while the server is behind, there
/// may be more strangers than places, all of them unread or owed an answer, until it has caught up, and never more than
/// `Ceiling`. Not thread-safe.
class Strangers
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr size_t Slots = 256;
    static constexpr size_t SlotsPerAddress = 32;
    /// However far behind the server is, no more strangers than these are kept, each with a thread: past it, one that
    /// the server has yet to read gives way too, but never one whose call it answers or that is to prove the key.
    static constexpr size_t Ceiling = 4 * Slots;
    /// What part of the strangers, the oldest, the one to close is chosen from.
    static constexpr size_t OldestShare = 8;
    /// How long a welcomed workplace is spared: as long as its proof may take to arrive.
    static constexpr auto SparedTime = StrangerRequestTime;
    /// How long a newcomer that has sent nothing yet is spared: a workplace sends its hello at once.
    static constexpr auto SilentTime = std::chrono::seconds(1);
    /// How many hellos are remembered to know one seen before.
    static constexpr size_t HellosKept = 4096;

    /// Returns those to close to make room; they are no longer counted. The stream stays until it leaves.
    std::vector<socket_t> enter(const SocketStream &stream)
    {
        const std::string &address = stream.remoteAddress();
        std::map<std::string, size_t> counts;
        for (const Stranger &stranger : m_strangers)
            ++counts[stranger.address];
        std::vector<socket_t> pushedOut;
        if (counts[address] >= SlotsPerAddress) {
            pushedOut.push_back(
                *pushOut(counts, Claim::Answer, [&](const Stranger &s) { return s.address == address; }));
        } else {
            // Two at most, so that the places come back within the limit after the server has caught up.
            for (size_t over = m_strangers.size() + 1; over > Slots && pushedOut.size() < 2; --over) {
                const Claim mayGo = over > Ceiling ? Claim::Unread : Claim::None;
                const std::optional<socket_t> one = pushOut(counts, mayGo, [](const Stranger &) { return true; });
                if (!one)
                    break;
                pushedOut.push_back(*one);
            }
        }
        m_strangers.push_back({&stream, address, Clock::now()});
        return pushedOut;
    }

    /// The stranger has been welcomed after its `hello`.
    void welcome(socket_t socket, const QByteArray &hello)
    {
        if (m_hellosSeen.contains(hello))
            return;
        if (m_hellos.size() >= HellosKept) {
            m_hellosSeen.erase(m_hellos.front());
            m_hellos.pop_front();
        }
        m_hellos.push_back(hello);
        m_hellosSeen.insert(hello);
        const auto stranger = std::ranges::find(m_strangers, socket, &Stranger::socket);
        if (stranger != m_strangers.end())
            stranger->welcomed = Clock::now();
    }

    /// The stranger has sent something.
    void spoken(socket_t socket)
    {
        const auto stranger = std::ranges::find(m_strangers, socket, &Stranger::socket);
        if (stranger != m_strangers.end())
            stranger->spoken = true;
    }

    /// Whether the server is answering a call of the stranger's, which it has read whole.
    void answering(socket_t socket, bool answering)
    {
        const auto stranger = std::ranges::find(m_strangers, socket, &Stranger::socket);
        if (stranger != m_strangers.end())
            stranger->answering = answering;
    }

    void leave(socket_t socket)
    {
        std::erase_if(m_strangers, [&](const Stranger &stranger) { return stranger.socket() == socket; });
    }

private:
    struct Stranger
    {
        const SocketStream *stream;
        std::string address;
        Clock::time_point entered;
        std::optional<Clock::time_point> welcomed = {};
        bool answering = false;
        bool spoken = false;

        socket_t socket() const { return stream->socket(); }
    };

    /// What the server owes a stranger, the least first.
    enum class Claim { None, Unread, Answer };

    static Claim claimOf(const Stranger &stranger, Clock::time_point now)
    {
        if (stranger.answering || (stranger.welcomed && now - *stranger.welcomed < SparedTime))
            return Claim::Answer;
        if (stranger.stream->awaitingPeer() && (stranger.spoken || now - stranger.entered >= SilentTime))
            return Claim::None;
        return Claim::Unread;
    }

    /// One of those that `among` takes and the server owes the least, if that is no more than `most owed`: of those,
    /// from the address that holds the most, one of its oldest eighth at random.
    template <class Among>
    std::optional<socket_t> pushOut(std::map<std::string, size_t> &counts, Claim mostOwed, const Among &among)
    {
        const Clock::time_point now = Clock::now();
        std::vector<std::pair<size_t, Claim>> candidates;
        Claim least = mostOwed;
        for (size_t index = 0; index < m_strangers.size(); ++index) {
            if (among(m_strangers[index])) {
                const Claim claim = claimOf(m_strangers[index], now);
                if (claim <= least) {
                    least = claim;
                    candidates.emplace_back(index, claim);
                }
            }
        }
        std::erase_if(candidates, [&](const auto &candidate) { return candidate.second != least; });
        if (candidates.empty())
            return {};
        const auto countOf = [&](const auto &candidate) { return counts[m_strangers[candidate.first].address]; };
        const size_t most = countOf(std::ranges::max(candidates, {}, countOf));
        std::erase_if(candidates, [&](const auto &candidate) { return countOf(candidate) != most; });
        const size_t oldest = qMax<size_t>(1, candidates.size() / OldestShare);
        const auto chosen = m_strangers.begin() + qsizetype(candidates[randombytes_uniform(quint32(oldest))].first);
        const socket_t socket = chosen->socket();
        --counts[chosen->address];
        m_strangers.erase(chosen);
        return socket;
    }

    std::vector<Stranger> m_strangers; ///< The oldest first.
    std::deque<QByteArray> m_hellos;   ///< The last ones seen, the oldest first.
    std::set<QByteArray> m_hellosSeen;
};

/// A thread for each connection, since a client keeps its connection, and with it its thread, while it is idle. A
/// thread whose connection has ended waits a while for the next, as starting one took longer than the rest of accepting
/// a connection: a crowd of strangers that kept reconnecting made a workplace's connection wait in the backlog for
/// seconds.
class ThreadPerConnection final : public httplib::TaskQueue
{
public:
    void enqueue(std::function<void()> serve) override
    {
        const std::lock_guard lock(m_mutex);
        m_waiting.push_back(std::move(serve));
        if (m_waiting.size() <= m_idle) {
            m_changed.notify_one();
            return;
        }
        ++m_threads;
        std::thread([this] { work(); }).detach();
    }

    void shutdown() override
    {
        std::unique_lock lock(m_mutex);
        m_closing = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_threads == 0; });
    }

private:
    static constexpr auto IdleTime = 10s;

    void work()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            while (!m_waiting.empty()) {
                const std::function<void()> serve = std::move(m_waiting.front());
                m_waiting.pop_front();
                lock.unlock();
                serve();
                lock.lock();
            }
            ++m_idle;
            m_changed.wait_for(lock, IdleTime, [this] { return !m_waiting.empty() || m_closing; });
            --m_idle;
            if (m_waiting.empty()) // idle for long, or closing
                break;
        }
        if (--m_threads == 0)
            m_changed.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_waiting;
    size_t m_idle = 0;    ///< Threads that wait for a connection.
    size_t m_threads = 0; ///< All of them.
    bool m_closing = false;
};

struct Connection
{
    SocketStream stream;
    Conversation conversation;
    bool keepOpen = false;
    bool spoken = false; ///< It has sent something.
};

/// The one that this thread serves; httplib tells its handlers of the request alone.
thread_local Connection *currentConnection = nullptr;

} // namespace

/// httplib parses and answers requests. The loop around them is ours, because keys belong to a connection.
class WebFront::Server : public httplib::Server
{
public:
    explicit Server(Host &host) : m_host(host)
    {
        allowManyConnections();
        new_task_queue = [] { return new ThreadPerConnection; };
        set_tcp_nodelay(true);
        set_keep_alive_timeout(StrangerRequestTime.count());
        set_keep_alive_max_count(std::numeric_limits<int>::max());
        // Not the default SO_REUSEPORT, with which a second server would silently share the port.
        set_socket_options([](socket_t socket) {
            const int on = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        });
        set_pre_routing_handler([this](const httplib::Request &request, httplib::Response &response) {
            return admit(const_cast<httplib::Request &>(request), response) ? HandlerResponse::Unhandled
                                                                            : HandlerResponse::Handled;
        });
        Post(rpc::DefaultModulePath,
             [this](const httplib::Request &request, httplib::Response &response,
                    const httplib::ContentReader &reader) { answerCall(request, response, reader); });

        listenOn(host.settings.address, host.settings.port);
        m_listener = std::jthread([this] { listen_after_bind(); });
        while (!is_running()) // Before that, stop() would go unheard.
            std::this_thread::yield();
    }

    ~Server() override
    {
        stop();
        const std::lock_guard lock(m_mutex);
        for (const socket_t socket : m_sockets)
            shutdown(socket, SHUT_RD); // Ends the waiting for a next request; an answer can still be sent.
    }

    int port = 0;

private:
    void listenOn(const QString &address, int wanted)
    {
        const std::string host = address.toStdString();
        port = wanted == 0 ? bind_to_any_port(host) : bind_to_port(host, wanted) ? wanted : -1;
        if (port < 0)
            throw Error(QString("Cannot listen on %1:%2. Is the port taken?").arg(address).arg(wanted));
        ::listen(svr_sock_, SOMAXCONN); // httplib's own backlog of 5 drops connections when an office starts work.
    }

    void enter(const SocketStream &stream)
    {
        const std::lock_guard lock(m_mutex);
        m_sockets.insert(stream.socket());
        for (const socket_t pushedOut : m_strangers.enter(stream))
            shutdown(pushedOut, SHUT_RDWR); // Its thread closes it.
    }

    void welcome(socket_t socket, const QByteArray &hello)
    {
        const std::lock_guard lock(m_mutex);
        m_strangers.welcome(socket, hello);
    }

    void answering(socket_t socket, bool answering)
    {
        const std::lock_guard lock(m_mutex);
        m_strangers.answering(socket, answering);
    }

    void spoken(socket_t socket)
    {
        const std::lock_guard lock(m_mutex);
        m_strangers.spoken(socket);
    }

    /// The connection has proved the key, or is ending.
    void forget(socket_t socket)
    {
        const std::lock_guard lock(m_mutex);
        m_strangers.leave(socket);
    }

    void leave(socket_t socket)
    {
        const std::lock_guard lock(m_mutex);
        m_strangers.leave(socket);
        m_sockets.erase(socket);
        close(socket);
    }

    bool process_and_close_socket(socket_t socket) override
    {
        const auto closer = qScopeGuard([&] { leave(socket); });
        Connection connection{SocketStream(socket), Conversation(m_host)};
        enter(connection.stream);
        const auto gone = qScopeGuard([&] { forget(socket); }); // Before its stream is.
        currentConnection = &connection;
        while (svr_sock_ != INVALID_SOCKET && serveRequest(connection)) {
        }
        return true;
    }

    /// False when the connection is to end.
    bool serveRequest(Connection &connection)
    {
        using Clock = SocketStream::Clock;
        SocketStream &stream = connection.stream;
        const bool client = connection.conversation.established();
        stream.setDeadline(Clock::now() + (client ? ClientIdleTime : StrangerRequestTime));
        if (!stream.awaitInput())
            return false;
        if (client)
            stream.setDeadline(Clock::now() + RequestTime);
        else if (!connection.spoken)
            spoken(stream.socket());
        connection.spoken = true;
        stream.allow(LargestHead);
        connection.keepOpen = false;
        bool peerCloses = false;
        const bool served = process_request(stream, false, peerCloses, nullptr);
        return stream.flush() && served && connection.keepOpen && !peerCloses;
    }

    /// Answers all but the calls whose body is worth reading.
    bool admit(httplib::Request &request, httplib::Response &response)
    {
        Connection &connection = *currentConnection;
        if (request.method == "GET" || request.method == "HEAD") {
            answerPage(m_host.files, request, response);
            connection.keepOpen = true;
            return false;
        }

        request.ranges.clear();
        const auto size = request.get_header_value<uint64_t>("Content-Length");
        if (request.method != "POST" || request.path != rpc::DefaultModulePath)
            response.status = StatusNotFound;
        else if (request.get_header_value("Content-Type") != CallContentType || request.has_header("Content-Encoding")
                 || request.has_header("Transfer-Encoding")) // a call announces its length
            response.status = StatusBadRequest;
        else if (size > uint64_t(connection.conversation.sizeLimit()))
            response.status = StatusTooLarge;
        else
            connection.stream.allow(size);
        if (response.status < 0 && !connection.conversation.established())
            answering(connection.stream.socket(), true);
        return response.status < 0;
    }

    void answerCall(const httplib::Request &request, httplib::Response &response, const httplib::ContentReader &)
    {
        Connection &connection = *currentConnection;
        const auto answered = qScopeGuard([&] {
            if (!connection.conversation.established())
                answering(connection.stream.socket(), false);
        });
        const Peer peer{QString::fromStdString(request.remote_addr), request.remote_port,
                        QString::fromStdString(request.get_header_value("User-Agent"))};
        // A reply in parts is sent after this returns, and what its call holds is counted until then.
        const auto memory = std::make_shared<CallMemory::Share>(m_host.callMemory);
        std::optional<QByteArray> body;
        try {
            body = readBody(request, connection.stream, *memory);
        } catch (const CallMemory::Exhausted &) {
            qWarning("Refused %s: the calls under way take all the memory allowed them", qUtf8Printable(peer.address));
            response.status = rpc::StatusBusy;
            return;
        }
        if (!body) {
            response.status = StatusBadRequest;
            return;
        }
        const bool wasClient = connection.conversation.established();
        const bool isHello = !wasClient && !connection.conversation.greeted();
        const QByteArray hello = isHello ? *body : QByteArray();
        Conversation::Answer answer = connection.conversation.answer(std::move(*body), peer, memory);
        if (isHello && connection.conversation.greeted())
            welcome(connection.stream.socket(), hello);
        if (!wasClient && connection.conversation.established())
            forget(connection.stream.socket());
        response.status = answer.status;
        connection.keepOpen = answer.status == StatusOk;
        if (!answer.stream && answer.body.size() < LargeBody)
            return response.set_content(answer.body.data(), answer.body.size(), CallContentType);
        if (!answer.stream) { // sent from where it is, and counted until then, where httplib would copy it first
            const qsizetype size = answer.body.size();
            return response.set_content_provider(
                size_t(size), CallContentType,
                [body = std::move(answer.body), memory](size_t offset, size_t length, httplib::DataSink &sink) {
                    return sink.write(body.constData() + offset, length);
                });
        }
        response.set_chunked_content_provider(
            CallContentType,
            [stream = std::move(answer.stream), memory, &socket = connection.stream](size_t, httplib::DataSink &sink) {
                try {
                    const bool sent = stream([&](QByteArrayView bytes, bool isPart) {
                        return sink.write(bytes.data(), size_t(bytes.size())) && (!isPart || socket.flush());
                    });
                    if (sent)
                        sink.done();
                    return sent;
                } catch (const std::exception &error) { // The head has gone, so all that is left is to hang up.
                    qWarning("A reply in parts failed: %s", error.what());
                    return false;
                }
            });
    }

    /// The body grows as it arrives, out of the call's share of memory. Nothing when it does not arrive whole. It is
    /// read from the connection, which admit() has allowed its announced length: httplib's reader would first look
    /// through the head for kinds of body that a call never has, which took longer than the rest of reading it.
    static std::optional<QByteArray> readBody(const httplib::Request &request, SocketStream &stream,
                                              CallMemory::Share &memory)
    {
        const auto announced = qsizetype(request.get_header_value<uint64_t>("Content-Length"));
        QByteArray body;
        qsizetype received = 0;
        while (received < announced) {
            if (received == body.size()) {
                const qsizetype grown = qMin(announced, qMax(received + 1, qMax(FirstBodySize, 2 * body.size())));
                memory.take(grown); // The old one is still there while it is copied.
                QByteArray larger(grown, Qt::Uninitialized);
                std::copy_n(body.constData(), received, larger.data());
                body.swap(larger);
                memory.take(-larger.size());
            }
            const ssize_t read = stream.read(body.data() + received, size_t(body.size() - received));
            if (read <= 0)
                return {};
            received += qsizetype(read);
        }
        return body;
    }

    Host &m_host;
    std::mutex m_mutex;
    std::set<socket_t> m_sockets;
    Strangers m_strangers;
    std::jthread m_listener; ///< Last, so that it and the connections' threads end before the rest does.
};

WebFront::WebFront(Host &host) : m_server(std::make_unique<Server>(host)) {}

WebFront::~WebFront() = default;

int WebFront::port() const
{
    return m_server->port;
}

} // namespace quvex::server
