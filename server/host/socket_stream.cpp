/*
 * Carries httplib's reads and writes over a socket, with every wait bounded by one deadline.
 * recv() and send() never block: when they would, await() polls for the time that is left. Input
 * passes through `m_input`, of which `m_unread` is the part not yet handed out, and small writes
 * gather in `m_output` until flush(), the next wait for input, or a write that no longer fits.
 * setDeadline() and allow() come before a read, since the allowance starts at zero.
 */
#include "server/host/socket_stream.h"

#include <QScopeGuard>

#include <poll.h>

namespace quvex::server {

namespace {

/// The slowest that a request or an answer may travel, beside the fixed time that each has: bytes a second.
constexpr size_t SlowestRate = 64 * 1024;

} // namespace

// `m_socket` must stay declared before both endpoints, as endpoint() uses it while they are
// initialized.
SocketStream::SocketStream(socket_t socket)
    : m_socket(socket), m_remote(endpoint(getpeername)), m_local(endpoint(getsockname))
{
}

SocketStream::Endpoint SocketStream::endpoint(decltype(&getpeername) ask) const
{
    sockaddr_storage storage{};
    auto *address = reinterpret_cast<sockaddr *>(&storage);
    socklen_t size = sizeof storage;
    char host[NI_MAXHOST];
    char port[NI_MAXSERV];
    if (ask(m_socket, address, &size) != 0
        || getnameinfo(address, size, host, sizeof host, port, sizeof port, NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return {};
    return {host, std::atoi(port)};
}

bool SocketStream::await(short events)
{
    pollfd wanted{.fd = m_socket, .events = events};
    bool waiting = false; // Once it is not ready at once.
    const auto done = qScopeGuard([&] {
        if (waiting)
            m_awaitingPeer.store(false, std::memory_order_relaxed);
    });
    for (;;) {
        // Rounded up, so that a last fraction of a millisecond is still waited for and does not
        // count as none.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        // The first poll only looks, so a socket that is ready at once never shows as awaiting its
        // peer. Later ones wait for what is left, worked out anew after an interruption.
        const int ready =
            poll(&wanted, 1, waiting ? int(std::min<decltype(left)>(left, std::numeric_limits<int>::max())) : 0);
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready == 0 && !waiting) {
            waiting = true;
            m_awaitingPeer.store(true, std::memory_order_relaxed);
        }
    }
}

bool SocketStream::awaitInput()
{
    return !m_unread.empty() || await(POLLIN);
}

void SocketStream::allow(size_t bytes)
{
    m_allowance = bytes;
    extendDeadline(bytes);
}

void SocketStream::extendDeadline(size_t bytes)
{
    // 1 MiB at 64 KiB a second adds 16000 ms; fewer than 66 bytes add nothing.
    m_deadline += std::chrono::milliseconds(bytes * 1000 / SlowestRate);
}

ssize_t SocketStream::read(char *data, size_t size)
{
    if (m_allowance == 0)
        return -1;
    while (m_unread.empty()) {
        // What is still held back goes out first, or the peer might wait for it while the server
        // waits for the peer.
        if (!flush() || !await(POLLIN))
            return -1;
        const ssize_t received = recv(m_socket, m_input.data(), m_input.size(), MSG_DONTWAIT);
        if (received == 0 || (received < 0 && errno != EAGAIN && errno != EINTR))
            return received;
        if (received > 0)
            m_unread = {m_input.data(), size_t(received)};
    }
    // One recv() may bring more than the allowance; the rest stays in `m_unread` until allow() is
    // called again.
    const size_t taken = m_unread.copy(data, std::min(size, m_allowance));
    m_unread.remove_prefix(taken);
    m_allowance -= taken;
    return ssize_t(taken);
}

ssize_t SocketStream::write(const char *data, size_t size)
{
    extendDeadline(size);
    // With 20 KiB held, another 20 KiB does not fit: the held bytes go first, to keep the order,
    // and the new ones follow without being copied.
    if (m_output.size() + size <= BufferSize)
        m_output.append(data, size);
    else if (!flush() || !sendAll({data, size}))
        return -1;
    return ssize_t(size);
}

bool SocketStream::flush()
{
    const bool sent = sendAll(m_output);
    m_output.clear();
    return sent;
}

bool SocketStream::sendAll(std::string_view bytes)
{
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a connection closed by the peer into an error here, where SIGPIPE
        // would end the process.
        const ssize_t sent = send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0)
            bytes.remove_prefix(size_t(sent));
        else if (sent == 0 || (errno != EINTR && (errno != EAGAIN || !await(POLLOUT))))
            return false;
    }
    return true;
}

void SocketStream::get_remote_ip_and_port(std::string &ip, int &port) const
{
    ip = m_remote.ip;
    port = m_remote.port;
}

void SocketStream::get_local_ip_and_port(std::string &ip, int &port) const
{
    ip = m_local.ip;
    port = m_local.port;
}

} // namespace quvex::server
