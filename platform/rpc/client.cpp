#include "platform/rpc/client.h"

#include "platform/rpc/channel.h"
#include "platform/rpc/codec.h"
#include "platform/rpc/http_message.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QPointer>
#include <QSslSocket>
#include <QThread>
#include <QTimer>

#include <deque>

namespace quvex::rpc {

namespace {

constexpr int StatusOk = 200;
/// What a frame holds beside its message.
constexpr qsizetype FrameOverhead = 64;

/// A call on its way. Exactly one of its two handlers runs.
struct Request
{
    QByteArray message;
    std::function<void(Value reply)> answered;
    std::function<void(const QString &error)> failed;
    Client::PartHandler part = {};
};

/// What the windows would paint while a call is out shows the state before its answer, which is painted again after
/// it. So painting waits for the answer, unless that takes long enough for the user to wonder.
class PaintsHeldBack : public QObject
{
public:
    static constexpr std::chrono::milliseconds Longest{200};

    PaintsHeldBack()
    {
        QCoreApplication *application = QCoreApplication::instance();
        if (!application || application->thread() != QThread::currentThread())
            return;
        application->installEventFilter(this);
        m_isHolding = true;
        m_clock.start();
    }
    PaintsHeldBack(const PaintsHeldBack &) = delete;
    ~PaintsHeldBack() override { release(); }

private:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (!m_isHolding || event->type() != QEvent::UpdateRequest)
            return false;
        if (!m_held.contains(receiver))
            m_held << receiver;
        if (!m_timer) { // Most calls paint nothing, and need no timer.
            m_timer = std::make_unique<QTimer>();
            m_timer->setSingleShot(true);
            m_timer->callOnTimeout([this] { release(); });
            m_timer->start(std::max(Longest - std::chrono::milliseconds(m_clock.elapsed()), {}));
        }
        return true;
    }

    void release()
    {
        if (!std::exchange(m_isHolding, false))
            return;
        QCoreApplication::instance()->removeEventFilter(this);
        for (const QPointer<QObject> &receiver : std::as_const(m_held)) {
            if (receiver)
                QCoreApplication::postEvent(receiver, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
        }
    }

    bool m_isHolding = false;
    QElapsedTimer m_clock;
    std::unique_ptr<QTimer> m_timer;
    QList<QPointer<QObject>> m_held;
};

template <class Handler, class... Arguments>
void notify(const Handler &handler, const Arguments &...arguments)
{
    if (handler)
        handler(arguments...);
}

QAbstractSocket::NetworkLayerProtocol protocolOf(IpVersion version)
{
    return version == IpVersion::V4   ? QAbstractSocket::IPv4Protocol
           : version == IpVersion::V6 ? QAbstractSocket::IPv6Protocol
                                      : QAbstractSocket::AnyIPProtocol;
}

} // namespace

/// The connection and its queue of calls, driven by the socket's signals.
class Client::Link : public QObject
{
public:
    Link(Client &client, const ClientOptions &clientOptions) : options(clientOptions), m_client(client)
    {
        m_openingTimer.setSingleShot(true);
        connect(&m_openingTimer, &QTimer::timeout, this, [this] { fail("#10060: 连接服务器超时"); });
    }

    const ClientOptions &options;

    bool isOpen()
    {
        if (m_state == State::Idle && m_target != target())
            close();
        // Without a turn of the event loop, the socket does not know yet that the server has closed it.
        if (m_state == State::Idle)
            m_socket->waitForReadyRead(0);
        return m_state == State::Idle || m_state == State::Calling;
    }

    void open()
    {
        if (isOpen() || m_state != State::Closed)
            return;
        m_state = State::Connecting;
        m_target = target();
        m_openingTimer.start(options.RtcTimeout);
        const quint16 port = options.ServerPort.toUShort();
        if (options.UseSSL) {
            auto *socket = makeSocket<QSslSocket>(&QSslSocket::encrypted);
            socket->connectToHostEncrypted(options.ServerAddr, port, QIODevice::ReadWrite,
                                           protocolOf(options.IPVersion));
        } else {
            auto *socket = makeSocket<QTcpSocket>(&QTcpSocket::connected);
            socket->connectToHost(options.ServerAddr, port, QIODevice::ReadWrite, protocolOf(options.IPVersion));
        }
    }

    void closeIfQuiet()
    {
        if (m_queue.empty())
            close();
    }

    void enqueue(Request request)
    {
        const bool closed = !isOpen() && m_state == State::Closed;
        if (closed && !options.AutoConnect)
            return request.failed("尚未连接服务器");
        m_queue.push_back(std::move(request));
        if (closed)
            open();
        else
            sendNext();
    }

    /// Ends the connection and with it every call in the queue.
    void fail(const QString &error)
    {
        const bool opening = m_state == State::Connecting || m_state == State::Greeting || m_state == State::Proving;
        const std::deque<Request> requests = std::exchange(m_queue, {});
        m_knocks = 0;
        close();
        if (opening) {
            notify(options.OnConnectError, error);
            notify(options.OnConnectFail);
        } else {
            notify(options.OnConnectLost);
        }
        for (const Request &request : requests)
            request.failed(error);
    }

private:
    enum class State { Closed, Connecting, Greeting, Proving, Idle, Calling };

    /// How often a connection that the server closes while it opens is opened again.
    static constexpr int Knocks = 3;

    QStringList target() const { return {options.ServerAddr, options.ServerPort, options.SecureKey}; }

    template <class Socket, class Signal>
    Socket *makeSocket(Signal ready)
    {
        auto *socket = new Socket(this);
        m_socket = socket;
        socket->setProxy(QNetworkProxy::NoProxy);
        connect(socket, ready, this, &Link::greet);
        connect(socket, &QIODevice::readyRead, this, &Link::receive);
        connect(socket, &QAbstractSocket::errorOccurred, this, &Link::socketFailed);
        return socket;
    }

    void close()
    {
        const bool wasOpen = m_channel.has_value();
        m_state = State::Closed;
        m_openingTimer.stop();
        m_channel.reset();
        m_answer = {};
        m_reply.reset();
        m_replySize = 0;
        if (QTcpSocket *socket = std::exchange(m_socket, nullptr)) {
            socket->disconnect(this);
            socket->abort();
            socket->deleteLater(); // We may be inside one of its signals.
        }
        if (wasOpen) {
            notify(m_client.disconnected);
            notify(options.OnDisconnect);
        }
    }

    void socketFailed(QAbstractSocket::SocketError error)
    {
        const bool timedOut = error == QAbstractSocket::SocketTimeoutError;
        const bool opening = m_state == State::Connecting || m_state == State::Greeting || m_state == State::Proving;
        if (opening && error == QAbstractSocket::RemoteHostClosedError && m_knocks < Knocks) {
            // A server that is short of room for strangers closes the oldest. No call has left yet, so nothing is
            // lost by knocking again.
            ++m_knocks;
            m_channel.reset(); // It was never announced, so its end is not either.
            close();
            open();
        } else if (opening) {
            fail(QString("%1: 无法连接服务器 %2:%3（%4）")
                     .arg(timedOut ? "#10060" : "#10065", options.ServerAddr, options.ServerPort,
                          m_socket->errorString()));
        } else if (!timedOut) { // The look of isOpen() ends with a time-out when all is well.
            fail("与服务器的连接已中断，本次操作的结果未知，请查询确认后再试");
        }
    }

    void greet()
    {
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
        if (!options.ForceEncryption)
            notify(options.OnEncryptRequired);
        m_state = State::Greeting;
        m_handshake.emplace(options.SecureKey);
        send(m_handshake->hello());
    }

    void sendNext()
    {
        if (m_state != State::Idle || m_queue.empty())
            return;
        m_state = State::Calling;
        notify(options.OnBeginRequest);
        const FrameKind kind = m_queue.front().part ? FrameKind::TakingParts : FrameKind::Whole;
        send(m_channel->seal(std::exchange(m_queue.front().message, {}), options.Compression, kind));
    }

    void send(const QByteArray &body)
    {
        // The head differs only in its length from call to call, and making it anew took as long as sealing one.
        const QStringList headFor{options.ServerAddr, options.ModuleFileName, m_client.userAgent};
        if (headFor != m_headFor) {
            m_headStart = httpPostHeadStart(options.ServerAddr, options.ModuleFileName, m_client.userAgent);
            m_headFor = headFor;
        }
        QByteArray request;
        request.reserve(m_headStart.size() + 24 + body.size());
        request.append(m_headStart).append(QByteArray::number(body.size())).append("\r\n\r\n").append(body);
        notify(options.OnDataOut, qint64(request.size()));
        m_socket->write(request);
        m_socket->flush();
    }

    void receive()
    {
        try {
            notify(options.OnDataIn, m_socket->bytesAvailable());
            notify(m_client.responded);
            notify(options.OnResponseData);
            const bool whole = m_answer.readFrom(*m_socket);
            if (m_state == State::Calling && m_answer.status == StatusOk)
                takeFrames();
            if (!whole)
                return;
            HttpAnswer answer = std::exchange(m_answer, {});
            if (m_state == State::Greeting)
                return finishGreeting(answer);
            if (m_state == State::Proving)
                finishProof(answer);
            else
                finishCall(std::move(answer));
            m_state = State::Idle;
            sendNext();
        } catch (const TransportError &error) {
            fail(error.message());
        }
    }

    void finishGreeting(const HttpAnswer &answer)
    {
        if (answer.status != StatusOk && answer.status != StatusWrongKey) {
            notify(options.OnEncryptNotSupported);
            throw TransportError(QString("该地址不是应用服务器（HTTP %1），请检查 ...").arg(answer.status));
        }
        m_channel = std::exchange(m_handshake, {})->finish(answer.body);
        if (!m_channel) {
            notify(options.OnEncryptWrongKey);
            throw TransportError("通讯密钥（SecureKey）与服务器不一致，请检查 ...");
        }
        m_state = State::Proving;
        send(m_channel->proof());
    }

    void finishProof(const HttpAnswer &answer)
    {
        if (answer.status == StatusTooManyClients)
            throw TransportError("#10035: 服务器的连接数已满");
        if (answer.status != StatusOk)
            throw TransportError(QString("服务器拒绝了连接（HTTP %1）").arg(answer.status));
        m_openingTimer.stop();
        m_knocks = 0;
        notify(options.OnConnect);
    }

    /// Opens the frames of the reply that have arrived whole. Parts go to the call's handler as they come; the reply
    /// waits for the end of the answer.
    void takeFrames()
    {
        qsizetype taken = 0;
        while (std::optional<QByteArray> frame = takeFramed(m_answer.body, taken, LargestReply + FrameOverhead)) {
            if (m_reply)
                throw TransportError("服务器的应答无法识别");
            QByteArray message = m_channel->open(std::move(*frame), LargestReply - m_replySize);
            m_replySize += message.size();
            if (m_channel->peerKind() != FrameKind::Part) {
                m_reply = decode(message);
                continue;
            }
            const PartHandler &handler = m_queue.front().part;
            if (!handler)
                throw TransportError("服务器的应答无法识别");
            handler(std::move(message));
        }
        m_answer.body.remove(0, taken);
    }

    void finishCall(HttpAnswer answer)
    {
        if (m_state == State::Calling && answer.status == StatusBusy)
            throw TransportError(BusyMessage);
        if (m_state != State::Calling || answer.status != StatusOk)
            throw TransportError(QString("服务器拒绝了请求（HTTP %1）").arg(answer.status));
        if (!m_reply || !answer.body.isEmpty())
            throw TransportError("通讯数据不完整");
        Value reply = std::move(*std::exchange(m_reply, {}));
        m_replySize = 0;
        const Request request = std::move(m_queue.front());
        m_queue.pop_front();
        notify(options.OnResponseDone);
        request.answered(std::move(reply));
    }

    Client &m_client;
    State m_state = State::Closed;
    QStringList m_target;
    QTcpSocket *m_socket = nullptr;
    QTimer m_openingTimer;
    std::optional<ClientHandshake> m_handshake;
    std::optional<Channel> m_channel;
    HttpAnswer m_answer;
    std::optional<Value> m_reply; ///< Of the call under way, once its last frame is open.
    qsizetype m_replySize = 0;    ///< What its frames have held so far.
    std::deque<Request> m_queue;  ///< While Calling, the first has been sent.
    int m_knocks = 0;
    QStringList m_headFor; ///< What the head of a request was made for.
    QByteArray m_headStart;
};

Client::Client(const ClientOptions &options) : m_link(std::make_unique<Link>(*this, options)) {}

Client::~Client()
{
    // Nobody is left to be told of the sockets' end.
    for (QObject *socket : m_link->children())
        socket->disconnect();
}

bool Client::isConnected()
{
    return m_link->isOpen();
}

void Client::connectToServer()
{
    m_link->open();
}

void Client::disconnectFromServer()
{
    m_link->closeIfQuiet();
}

Value Client::call(const QString &function, const Record &parameters, std::chrono::milliseconds limit,
                   PartHandler onPart)
{
    // Shared with the queue, which keeps the request should an event handler's exception end this wait.
    const auto outcome = std::make_shared<std::variant<std::monostate, Value, QString>>();
    const auto finish = [outcome](auto result) {
        outcome->emplace<decltype(result)>(std::move(result));
        QAbstractEventDispatcher::instance()->wakeUp();
    };
    const auto waiting = [&] { return std::holds_alternative<std::monostate>(*outcome); };

    QTimer timer;
    if (limit.count() > 0) {
        timer.setSingleShot(true);
        timer.callOnTimeout([&] {
            if (waiting())
                m_link->fail("#10060: 等待服务器应答超时，本次操作的结果未知");
        });
        timer.start(limit);
    }

    const PaintsHeldBack paints;
    m_link->enqueue({encodeCall(function, parameters), finish, finish, std::move(onPart)});
    // No QEventLoop: it would not run while the program is ending, when windows still store their settings.
    while (waiting())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);

    if (const QString *error = std::get_if<QString>(outcome.get()))
        throw TransportError(*error);
    return std::get<Value>(std::move(*outcome));
}

void Client::post(const QString &function, const Record &parameters, QObject *context, ReplyHandler onReply,
                  PartHandler onPart)
{
    const auto deliver = [link = m_link.get(), context = QPointer(context), onReply = std::move(onReply)](Value reply) {
        const auto handle = [link, context, onReply, reply = std::move(reply)] {
            try {
                if (context)
                    onReply(reply);
            } catch (const Abort &) {
            } catch (const Error &error) {
                notify(link->options.OnResultError, error.message());
            }
        };
        QMetaObject::invokeMethod(link, handle, Qt::QueuedConnection);
    };
    m_link->enqueue({encodeCall(function, parameters), deliver,
                     [deliver](const QString &error) { deliver(Exception{error}); }, std::move(onPart)});
}

} // namespace quvex::rpc
