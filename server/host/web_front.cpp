#include "server/host/web_front.h"

#include "server/host/conversation.h"
#include "server/host/pages.h"
#include "server/host/socket_stream.h"

#include <QScopeGuard>

#include <sodium.h>
#include <sys/ioctl.h>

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
/// room: a new connection always gets in. Which one is chosen so that nobody can aim at it. It comes from the address
/// that holds the most, so that one address cannot crowd out the others. Among those, and between addresses that hold
/// as many, one that the server owes is spared while there are others: a newcomer in the first second before it has
/// sent anything, one whose bytes wait to be read, as a newcomer's hello does while the server is busy, one whose call
/// it is answering, and one that has been welcomed,
/// which is about to prove the key. A hello recorded on the wire and replayed earns no sparing: only the first time
/// that a hello is seen does. Of the rest, the one closed is picked at random from the oldest eighth, so that neither
/// an address nor the moment of a connection singles it out, and a newcomer is not among them until nearly all the
/// others have been replaced after it. Not thread-safe.
class Strangers
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr size_t Slots = 256;
    static constexpr size_t SlotsPerAddress = 32;
    /// What part of the strangers, the oldest, the one to close is chosen from.
    static constexpr size_t OldestShare = 8;
    /// How long a welcomed workplace is spared: as long as its proof may take to arrive.
    static constexpr auto SparedTime = StrangerRequestTime;
    /// How long a newcomer that has sent nothing yet is spared: a workplace sends its hello at once.
    static constexpr auto SilentTime = std::chrono::seconds(1);
    /// How many hellos are remembered to know one seen before.
    static constexpr size_t HellosKept = 4096;

    /// Returns the one to close to make room, if any; it is no longer counted.
    std::optional<socket_t> enter(socket_t socket, const std::string &address)
    {
        std::map<std::string, size_t> counts;
        for (const Stranger &stranger : m_strangers)
            ++counts[stranger.address];
        std::optional<socket_t> pushedOut;
        if (counts[address] >= SlotsPerAddress) {
            pushedOut = pushOut([&](const Stranger &stranger) { return stranger.address == address; });
        } else if (m_strangers.size() >= Slots) {
            const size_t most = std::ranges::max(counts | std::views::values);
            pushedOut = pushOut([&](const Stranger &stranger) { return counts[stranger.address] == most; });
        }
        m_strangers.push_back({socket, address, Clock::now()});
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
        std::erase_if(m_strangers, [&](const Stranger &s) { return s.socket == socket; });
    }

private:
    struct Stranger
    {
        socket_t socket;
        std::string address;
        Clock::time_point entered;
        std::optional<Clock::time_point> welcomed = {};
        bool answering = false;
        bool spoken = false;
    };

    /// Whether the server owes it: it is being answered, it has been welcomed lately, it is new and has yet to send
    /// anything, or what it sent waits to be read.
    static bool spared(const Stranger &stranger, Clock::time_point now)
    {
        if (stranger.answering || (stranger.welcomed && now - *stranger.welcomed < SparedTime)
            || (!stranger.spoken && now - stranger.entered < SilentTime))
            return true;
        int waiting = 0;
        return ioctl(stranger.socket, FIONREAD, &waiting) == 0 && waiting > 0;
    }

    /// One of the oldest eighth of those that `among` takes, at random; the spared are passed over while there are
    /// others.
    template <class Among>
    socket_t pushOut(const Among &among)
    {
        std::vector<size_t> candidates;
        for (size_t index = 0; index < m_strangers.size(); ++index) {
            if (among(m_strangers[index]))
                candidates.push_back(index);
        }
        const size_t wanted = qMax<size_t>(1, candidates.size() / OldestShare);
        std::vector<size_t> oldest;
        const Clock::time_point now = Clock::now();
        for (size_t candidate = 0; candidate < candidates.size() && oldest.size() < wanted; ++candidate) {
            if (!spared(m_strangers[candidates[candidate]], now))
                oldest.push_back(candidates[candidate]);
        }
        if (oldest.empty())
            oldest.assign(candidates.begin(), candidates.begin() + qsizetype(wanted));
        const auto chosen = m_strangers.begin() + qsizetype(oldest[randombytes_uniform(quint32(oldest.size()))]);
        const socket_t socket = chosen->socket;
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

    void enter(socket_t socket, const std::string &address)
    {
        const std::lock_guard lock(m_mutex);
        m_sockets.insert(socket);
        if (const std::optional<socket_t> pushedOut = m_strangers.enter(socket, address))
            shutdown(*pushedOut, SHUT_RDWR); // Its thread closes it.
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

    /// The connection has proved the key.
    void promote(socket_t socket)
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
        enter(socket, connection.stream.remoteAddress());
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
            promote(connection.stream.socket());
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
