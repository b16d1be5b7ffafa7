#include "middleware/comp/rf_connection.h"
#include "platform/rpc/codec.h"
#include "server/tests/raw_client.h"
#include "tests/support/printers.h"
#include "tests/support/test_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <arpa/inet.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace quvex::server {
namespace {

using namespace std::chrono_literals;

/// Hundreds of connections at once, in the test and in the server that inherits the limit.
void allowManyFiles()
{
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

/// Connections that a stranger to the key holds open: each sends `opening`, then a byte of `trickle` at every round,
/// and is opened again when the server closes it. They come from the loopback addresses 127.0.`network`.1 and on,
/// `perAddress` from each, as from a few hosts of the office's network or from many.
class Siege
{
public:
    Siege(int port, int network, int connections, QByteArray opening, char trickle = 0, int perAddress = 20)
        : m_port(port), m_network(network), m_perAddress(perAddress), m_opening(std::move(opening)), m_trickle(trickle),
          m_sockets(size_t(connections), -1)
    {
    }
    ~Siege()
    {
        for (const int socket : m_sockets)
            if (socket >= 0)
                close(socket);
    }
    Q_DISABLE_COPY_MOVE(Siege)

    /// One round: reads what the server sent, opens again what it closed, and trickles into the rest.
    void keepUp()
    {
        for (size_t index = 0; index < m_sockets.size(); ++index) {
            int &socket = m_sockets[index];
            if (socket >= 0 && !stillOpen(socket)) {
                close(socket);
                socket = -1;
                ++closedByServer;
            }
            if (socket < 0)
                socket = connectFrom(int(index) / m_perAddress);
            else if (m_trickle != 0)
                send(socket, &m_trickle, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        }
    }

    int open() const
    {
        return int(std::ranges::count_if(m_sockets, [](int socket) { return socket >= 0; }));
    }

    std::atomic<int> closedByServer = 0;
    /// Connections on which the server has answered something.
    std::atomic<int> answered = 0;

private:
    int connectFrom(int host) const
    {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        const timeval patience{.tv_sec = 5, .tv_usec = 0};
        setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        sockaddr_in local{
            .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(0x7f000001 + (m_network << 8) + host)}};
        sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(quint16(m_port)), .sin_addr = {htonl(0x7f000001)}};
        if (bind(socket, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0
            || connect(socket, reinterpret_cast<sockaddr *>(&server), sizeof server) != 0
            || send(socket, m_opening.data(), size_t(m_opening.size()), MSG_NOSIGNAL) != m_opening.size()) {
            close(socket);
            return -1;
        }
        return socket;
    }

    bool stillOpen(int socket)
    {
        char buffer[4096];
        bool got = false;
        for (;;) {
            const ssize_t received = recv(socket, buffer, sizeof buffer, MSG_DONTWAIT);
            if (received > 0) {
                got = true;
                continue;
            }
            answered += int(got);
            return received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }

    int m_port;
    int m_network;
    int m_perAddress;
    QByteArray m_opening;
    char m_trickle;
    std::vector<int> m_sockets;
};

QByteArray postHead(qsizetype size)
{
    return rpc::httpPostHead("localhost", rpc::DefaultModulePath, "test", size);
}

/// Signs a new workplace in, as the client's data module does.
bool signIn(const test::TestServer &server)
{
    TRFConnection workplace;
    server.configure(workplace);
    workplace.RtcTimeout = 10s; // Generous, for a loaded machine: it takes milliseconds.
    QElapsedTimer clock;
    clock.start();
    try {
        const bool signedIn = workplace.EnsureConnected(true);
        qInfo("Signed in after %lld ms", clock.elapsed());
        return signedIn;
    } catch (const Error &error) {
        qInfo("No sign-in after %lld ms: %s", clock.elapsed(), qUtf8Printable(error.message()));
        return false;
    }
}

qint64 peakMemoryMb(qint64 process)
{
    QFile status(QString("/proc/%1/status").arg(process));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
    return -1;
}

TEST(HostileNetwork, ARecordedHandshakeOpensNoConnection)
{
    test::TestServer server;
    server.setSetting("MaxClients", "1");
    server.restart();
    const rpc::ClientHandshake handshake(server.secureKey());
    const QByteArray hello = handshake.hello();
    RawClient honest(server, false);
    std::optional<rpc::Channel> channel = handshake.finish(honest.post(hello).body);
    ASSERT_TRUE(channel);
    const QByteArray proof = channel->proof();
    const QByteArray call =
        channel->seal(rpc::encodeCall("Utils", {{"Action", "GetDateTime"}}), rpc::Compression::None);

    RawClient replay(server, false);
    const rpc::HttpAnswer welcome = replay.post(hello);
    EXPECT_EQ(welcome.status, 200);
    EXPECT_EQ(replay.post(proof).status, 403);

    ASSERT_EQ(honest.post(proof).status, 200) << "the replay took no client's place";
    EXPECT_EQ(honest.post(call).status, 200);
    EXPECT_FALSE(RawClient(server).channel) << "MaxClients is 1";
}

TEST(HostileNetwork, AWorkplaceSignsInWhileStrangersHoldConnections)
{
    allowManyFiles();
    test::TestServer server;
    TRFConnection &before = server.connection();
    ASSERT_TRUE(before.EnsureConnected());

    // A hello seen on the wire, replayed; and requests that never end, a byte at a time.
    const QByteArray hello = rpc::ClientHandshake(server.secureKey()).hello();
    Siege replays(server.port(), 2, 200, postHead(hello.size()) + hello);
    Siege slow(server.port(), 1, 400, "POST /RemoteFunction HTTP/1.1\r\nX-Wait: ", 'a');

    replays.keepUp();
    for (int round = 0; round < 1000 && replays.answered + replays.closedByServer < 200; ++round) {
        QThread::msleep(10);
        replays.keepUp();
    }
    EXPECT_TRUE(signIn(server)) << "while replayed hellos are held";

    slow.keepUp();
    std::jthread attack([&](std::stop_token stop) {
        for (int round = 0; round < 600 && !stop.stop_requested(); ++round) {
            std::this_thread::sleep_for(200ms);
            replays.keepUp();
            slow.keepUp();
        }
    });
    EXPECT_TRUE(signIn(server)) << "while slow requests and replayed hellos are held";
    EXPECT_TRUE(before.ServerDateTime().isValid()) << "a workplace that was signed in before";
    attack.request_stop();
    attack.join();
    qInfo("Held open at the end: %d replays, %d slow; closed by the server: %d, %d", replays.open(), slow.open(),
          replays.closedByServer.load(), slow.closedByServer.load());
}

TEST(HostileNetwork, AWorkplaceSignsInWhileThousandsOfAddressesRenewTheStrangersPlaces)
{
    allowManyFiles();
    test::TestServer server;
    // From 127.0.3.1 to 127.0.10.208, one each, all after the workplace's 127.0.0.1 as text, and opened again as soon
    // as the server has closed it. While the server is behind, nearly all the places are held by newcomers that it has
    // yet to read.
    Siege crowd(server.port(), 3, 2000, "POST /RemoteFunction HTTP/1.1\r\nX-Wait: ", 0, 1);
    std::jthread attack([&](std::stop_token stop) {
        while (!stop.stop_requested()) {
            crowd.keepUp();
            std::this_thread::sleep_for(10ms);
        }
    });
    for (int round = 0; round < 3000 && crowd.closedByServer < 2000; ++round)
        QThread::msleep(10);
    ASSERT_GE(crowd.closedByServer, 2000) << "the strangers' places are full and change hands";

    QStringList times;
    for (int attempt = 0; attempt < 10; ++attempt) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(signIn(server));
        times << QString::number(clock.elapsed());
        // By hand, without re-knocking: from an address before the crowd's, from one of the crowd's own, and after.
        for (const char *from : {"127.0.1.1", "127.0.5.5", "127.0.99.99"})
            EXPECT_TRUE(RawClient(server, true, QHostAddress(from)).channel) << "from " << from;
    }
    attack.request_stop();
    attack.join();
    qInfo("Signed in after (ms): %s; closed by the server: %d", qUtf8Printable(times.join(' ')),
          crowd.closedByServer.load());
}

TEST(HostileNetwork, AStrangersRequestHasOneDeadline)
{
    test::TestServer server;
    Siege slow(server.port(), 3, 1, "POST /RemoteFunction HTTP/1.1\r\nX-Wait: ", 'a');
    slow.keepUp();
    for (int round = 0; round < 600 && slow.closedByServer == 0; ++round) {
        QThread::msleep(200);
        slow.keepUp();
    }
    EXPECT_EQ(slow.closedByServer, 1);
}

TEST(HostileNetwork, InflatingCallsStayWithinTheServersMemory)
{
    constexpr int Connections = 200;
    allowManyFiles();
    test::TestServer server;
    server.setSetting("MaxClients", "300");
    server.restart();

    rpc::Record padded{{"ConnectionDefName", "QUVEX"}, {"SQL", "SELECT 1"}, {"Token", ""}};
    padded.set("Padding", QByteArray(40 << 20, 0));
    const QByteArray message = rpc::encodeCall("ExecSQL", padded);
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int client = 0; client < Connections; ++client) {
        clients.push_back(std::make_unique<RawClient>(server));
        ASSERT_TRUE(clients.back()->channel);
    }
    for (auto &client : clients)
        client->send(client->channel->seal(message, rpc::Compression::Fast));

    std::map<int, int> statuses;
    for (auto &client : clients)
        ++statuses[client->receive().status];
    const qint64 peak = peakMemoryMb(server.processId());
    QStringList answers;
    for (const auto &[status, count] : statuses)
        answers << QString("%1 × %2").arg(count).arg(status);
    qInfo("Peak memory %lld MB; answers: %s", peak, qUtf8Printable(answers.join(", ")));
    EXPECT_LT(peak, 1024);
    EXPECT_EQ(statuses[200] + statuses[503], Connections) << "each is answered, or refused unrun";

    clients.clear();
    RawClient after(server);
    EXPECT_EQ(after.post(after.channel->seal(message, rpc::Compression::Fast)).status, 200) << "all memory is back";
}

} // namespace
} // namespace quvex::server
