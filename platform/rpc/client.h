#pragma once

#include "platform/rpc/settings.h"
#include "platform/rpc/value.h"

#include <chrono>
#include <functional>
#include <memory>

class QObject;

namespace quvex::rpc {

enum class IpVersion { Any, V4, V6 };

/// Where and how a client calls, and whom it tells what happens on the way. Handlers neither throw nor call.
struct ClientOptions
{
    QString ServerAddr = "127.0.0.1";
    QString ServerPort = QString::number(DefaultPort);
    QString ModuleFileName = DefaultModulePath;
    /// The key that the server holds too.
    QString SecureKey;
    /// Calls are encrypted in any case, as the server takes no others; without this, OnEncryptRequired says so.
    bool ForceEncryption = false;
    rpc::Compression Compression = rpc::Compression::None;
    /// A call opens the connection when there is none.
    bool AutoConnect = true;
    IpVersion IPVersion = IpVersion::Any;
    /// For a server behind a TLS tunnel.
    bool UseSSL = false;
    /// How long opening the connection and exchanging keys may take.
    std::chrono::milliseconds RtcTimeout = std::chrono::seconds(15);

    std::function<void()> OnConnect;
    std::function<void()> OnDisconnect;
    /// The connection could not be opened. The message begins "#10065:" when the server cannot be reached, "#10060:"
    /// when it does not answer in time and "#10035:" when it takes no more clients.
    std::function<void(const QString &message)> OnConnectError;
    std::function<void()> OnConnectFail;
    /// The connection ended without the client's asking.
    std::function<void()> OnConnectLost;
    std::function<void()> OnBeginRequest;
    std::function<void()> OnResponseData;
    std::function<void()> OnResponseDone;
    std::function<void(qint64 bytes)> OnDataIn;
    std::function<void(qint64 bytes)> OnDataOut;
    std::function<void()> OnEncryptRequired;
    std::function<void()> OnEncryptWrongKey;
    std::function<void()> OnEncryptNotSupported;
    /// The handler of a reply that nobody waited for threw this.
    std::function<void(const QString &message)> OnResultError;
};

/// Calls remote functions over one keep-alive connection, one after the other. No call is ever sent twice: when its
/// reply is lost it fails, and only the caller can know whether trying again is safe.
class Client
{
public:
    using ReplyHandler = std::function<void(const Value &reply)>;
    /// Takes parts of a reply as they arrive, before the reply itself; it must not throw.
    using PartHandler = std::function<void(QByteArray part)>;

    /// The options are read at each use, so they must outlive the client.
    explicit Client(const ClientOptions &options);
    ~Client();

    QString userAgent;
    /// For the owner; they run before the options' OnDisconnect and OnResponseData.
    std::function<void()> disconnected;
    std::function<void()> responded;

    /// Whether a connection to the server that the options name is open and the server has not closed it.
    bool isConnected();
    /// Starts opening the connection unless it is open.
    void connectToServer();
    /// Drops the connection, unless a call is under way: cutting that off would leave its outcome unknown.
    void disconnectFromServer();

    /// Waits for the reply, at most `limit` unless that is 0. Events other than user input are handled meanwhile, and
    /// may make calls of their own; in the main thread, painting waits for the reply or 200 ms. Throws TransportError.
    /// With `onPart`, the server may send the reply in parts (a result set while it is read, say).
    Value call(const QString &function, const Record &parameters, std::chrono::milliseconds limit = {},
               PartHandler onPart = {});
    /// Returns at once. `onReply` runs from the event loop unless `context` is gone; a failure of the transport
    /// reaches it as an exception value. Parts reach `onPart` as they arrive.
    void post(const QString &function, const Record &parameters, QObject *context, ReplyHandler onReply,
              PartHandler onPart = {});

private:
    class Link;
    std::unique_ptr<Link> m_link;
};

} // namespace quvex::rpc
