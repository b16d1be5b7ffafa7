#pragma once

#include <array>
#include <httplib.h>

namespace quvex::server {

/// A client's socket, as httplib reads and writes it. It reads no more than it has been allowed, so a stranger cannot
/// fill the server's memory, and it sends the head and the body of a small answer as one packet.
class SocketStream final : public httplib::Stream
{
public:
    /// The caller closes the socket.
    explicit SocketStream(socket_t socket);

    /// Whether anything arrives within `limit`; the end of the connection counts.
    bool awaitInput(std::chrono::seconds limit) const;
    /// Sets how much more may be read.
    void allow(size_t bytes) { m_allowance = bytes; }
    bool flush();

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
    bool sendAll(std::string_view bytes) const;

    socket_t m_socket;
    Endpoint m_remote;
    Endpoint m_local;
    size_t m_allowance = 0;
    std::array<char, BufferSize> m_input;
    std::string_view m_unread;
    std::string m_output;
};

} // namespace quvex::server
