#include "server/host/web_front.h"

#include "server/host/conversation.h"
#include "server/host/pages.h"
#include "server/host/socket_stream.h"

#include <QScopeGuard>

#include <future>
#include <set>

namespace quvex::server {

using namespace std::chrono_literals;

namespace {

constexpr int StatusOk = 200;
constexpr int StatusBadRequest = 400;
constexpr int StatusNotFound = 404;
constexpr int StatusTooLarge = 413;
constexpr char CallContentType[] = "application/octet-stream";
constexpr size_t LargestHead = 16 * 1024;
/// How long a quiet connection stays open, once it has shown the key and before.
constexpr std::chrono::seconds ClientIdleTime = 30min;
constexpr std::chrono::seconds StrangerIdleTime = 15s;
/// Connections taken beyond the clients' own, for downloads and for telling further clients that there is no room.
constexpr size_t SpareConnections = 200;

/// A thread for each connection, since a client keeps its connection, and with it its thread, while it is idle.
class ThreadPerConnection final : public httplib::TaskQueue
{
public:
    void enqueue(std::function<void()> serve) override
    {
        m_threads.remove_if(
            [](const std::future<void> &thread) { return thread.wait_for(0s) == std::future_status::ready; });
        m_threads.push_back(std::async(std::launch::async, std::move(serve)));
    }

    void shutdown() override { m_threads.clear(); }

private:
    std::list<std::future<void>> m_threads;
};

struct Connection
{
    SocketStream stream;
    Conversation conversation;
    bool keepOpen = false;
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
        new_task_queue = [] { return new ThreadPerConnection; };
        set_tcp_nodelay(true);
        set_keep_alive_timeout(StrangerIdleTime.count());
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
        Post(rpc::DefaultModulePath, answerCall);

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

    bool enter(socket_t socket)
    {
        const std::lock_guard lock(m_mutex);
        return m_sockets.size() < m_host.settings.maxClients + SpareConnections && m_sockets.insert(socket).second;
    }

    void leave(socket_t socket)
    {
        const std::lock_guard lock(m_mutex);
        m_sockets.erase(socket);
        close(socket);
    }

    bool process_and_close_socket(socket_t socket) override
    {
        const auto closer = qScopeGuard([&] { leave(socket); });
        if (!enter(socket))
            return false;
        Connection connection{SocketStream(socket), Conversation(m_host)};
        currentConnection = &connection;
        while (svr_sock_ != INVALID_SOCKET && serveRequest(connection)) {
        }
        return true;
    }

    /// False when the connection is to end.
    bool serveRequest(Connection &connection)
    {
        if (!connection.stream.awaitInput(connection.conversation.established() ? ClientIdleTime : StrangerIdleTime))
            return false;
        connection.stream.allow(LargestHead);
        connection.keepOpen = false;
        bool peerCloses = false;
        const bool served = process_request(connection.stream, false, peerCloses, nullptr);
        return connection.stream.flush() && served && connection.keepOpen && !peerCloses;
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
        else if (request.get_header_value("Content-Type") != CallContentType || request.has_header("Content-Encoding"))
            response.status = StatusBadRequest;
        else if (size > uint64_t(connection.conversation.sizeLimit()))
            response.status = StatusTooLarge;
        else
            connection.stream.allow(size);
        return response.status < 0;
    }

    static void answerCall(const httplib::Request &request, httplib::Response &response)
    {
        const Peer peer{QString::fromStdString(request.remote_addr), request.remote_port,
                        QString::fromStdString(request.get_header_value("User-Agent"))};
        const auto [status, body] =
            currentConnection->conversation.answer(QByteArray::fromStdString(request.body), peer);
        response.status = status;
        response.set_content(body.data(), body.size(), CallContentType);
        currentConnection->keepOpen = status == StatusOk;
    }

    Host &m_host;
    std::mutex m_mutex;
    std::set<socket_t> m_sockets;
    std::jthread m_listener; ///< Last, so that it and the connections' threads end before the rest does.
};

WebFront::WebFront(Host &host) : m_server(std::make_unique<Server>(host)) {}

WebFront::~WebFront() = default;

int WebFront::port() const
{
    return m_server->port;
}

} // namespace quvex::server
