#include "server/host/socket_stream.h"

#include <poll.h>

namespace quvex::server {

namespace {

/// How long a peer may stall in the middle of a request or of its answer.
constexpr timeval StallLimit{.tv_sec = 30, .tv_usec = 0};

} // namespace

SocketStream::SocketStream(socket_t socket)
    : m_socket(socket), m_remote(endpoint(getpeername)), m_local(endpoint(getsockname))
{
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &StallLimit, sizeof StallLimit);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &StallLimit, sizeof StallLimit);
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

bool SocketStream::awaitInput(std::chrono::seconds limit) const
{
    pollfd wanted{.fd = m_socket, .events = POLLIN};
    return !m_unread.empty() || poll(&wanted, 1, int(std::chrono::milliseconds(limit).count())) > 0;
}

ssize_t SocketStream::read(char *data, size_t size)
{
    if (m_allowance == 0)
        return -1;
    if (m_unread.empty()) {
        const ssize_t received = flush() ? recv(m_socket, m_input.data(), m_input.size(), 0) : -1;
        if (received <= 0)
            return received;
        m_unread = {m_input.data(), size_t(received)};
    }
    const size_t taken = m_unread.copy(data, std::min(size, m_allowance));
    m_unread.remove_prefix(taken);
    m_allowance -= taken;
    return ssize_t(taken);
}

ssize_t SocketStream::write(const char *data, size_t size)
{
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

bool SocketStream::sendAll(std::string_view bytes) const
{
    while (!bytes.empty()) {
        const ssize_t sent = send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno != EINTR)
            return false;
        bytes.remove_prefix(size_t(std::max<ssize_t>(0, sent)));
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
