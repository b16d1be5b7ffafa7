#pragma once

#include <memory>

namespace quvex::server {

class Host;

/// The server's HTTP side: calls, "/downloads/" and a help page. It serves from its construction, on threads of its
/// own; its destructor lets the calls under way finish.
class WebFront
{
public:
    /// Throws when the address cannot be listened on.
    explicit WebFront(Host &host);
    ~WebFront();

    /// The one in use, also when the settings leave the choice to the system.
    int port() const;

private:
    class Server;
    std::unique_ptr<Server> m_server;
};

} // namespace quvex::server
