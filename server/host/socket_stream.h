#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <httplib.h>

namespace quvex::server {

/// A client's socket, as httplib reads and writes it. It reads no more than it has been allowed, so a stranger cannot
/// fill the server's memory, and it sends the head and the body of a small answer as one packet. A request and its
/// answer have one deadline, so a peer that sends or reads a byte at a time cannot hold the connection for long.
class SocketStream final : public httplib::Stream
{
public:
    using Clock = std::chrono::steady_clock;

    /// The caller closes the socket.
    explicit SocketStream(socket_t socket);

    /// The time by which what follows must be read or sent.
    void setDeadline(Clock::time_point deadline) { m_deadline = deadline; }
    /// Whether anything arrives before the deadline; the end of the connection counts.
    bool awaitInput();
    /// Sets how much more may be read, and gives the deadline the time that it takes at the slowest rate allowed.
    void allow(size_t bytes);
    bool flush();

    const std::string &remoteAddress() const { return m_remote.ip; }
    /// Whether the server waits for the peer: to send more, having taken all that it sent, or to take what it sent. Any
    /// thread may ask.
    bool awaitingPeer() const { return m_awaitingPeer.load(std::memory_order_relaxed); }

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char *data, size_t size) override;
    ssize_t write(const char *data, size_t size) override;
    void get_remote_ip_and_port(std::string &ip, int &port) const override;
    void get_local_ip_and_port(std::string &ip, int &port) const override;
    socket_t socket() const override { return m_socket; }

private:
    struct Endpoint
    {
        std::string ip;
        int port = 0;
    };

    static constexpr size_t BufferSize = 32 * 1024;

    Endpoint endpoint(decltype(&getpeername) ask) const;
    /// Whether the socket is ready for `events` before the deadline.
    bool await(short events);
    void extendDeadline(size_t bytes);
    bool sendAll(std::string_view bytes);

    socket_t m_socket;
    Endpoint m_remote;
    Endpoint m_local;
    Clock::time_point m_deadline = Clock::now();
    size_t m_allowance = 0;
    std::array<char, BufferSize> m_input;
    std::string_view m_unread;
    std::string m_output;
    std::atomic<bool> m_awaitingPeer = false;
};

} // namespace quvex::server
