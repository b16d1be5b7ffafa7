#pragma once

#include "middleware/mqtt/mqtt_parser.h"
#include "middleware/mqtt/mqtt_stores.h"
#include "middleware/mqtt/thread_timer.h"

#include <QTcpSocket>

namespace quvex {

/// A topic filter that the client has asked for.
struct MQTTSubscription : MQTTFilter
{
    /// The SUBSCRIBE that asked, and the filter's place in it. Once that is answered, the identifier is 0 and `qos` is
    /// what the broker granted.
    quint16 requestId = 0;
    qsizetype requestIndex = 0;
};

/// An MQTT 3.1 session. While enabled it connects and reconnects by itself, keeps the session alive and sends again
/// what was not acknowledged. What is sent while it is not connected is lost. It works on the thread that made it.
class TMQTTClient : public TBaseComponent
{
public:
    /// The reason given to OnFailure.
    static constexpr int MaxRetriesExceeded = 1;

    explicit TMQTTClient(QObject *owner = nullptr);
    ~TMQTTClient() override;

    QTcpSocket Connection;
    TMQTTParser Parser;
    TMQTTPacketStore InFlight;
    TMQTTMessageStore Releasables;
    QList<MQTTSubscription> Subscriptions;

    QString Host;
    int Port = 1883;
    QString &ClientID = Parser.ClientID; ///< An empty one is replaced by a random one.
    QString &Username = Parser.UserName;
    QString &Password = Parser.Password;
    quint16 &MaxRetries = Parser.MaxRetries;
    quint16 &RetryTime = Parser.RetryTime; ///< Seconds.
    bool &Clean = Parser.Clean;            ///< Every connection starts afresh, on both sides.
    bool Broker = false;                   ///< Connects as one broker to another.
    bool AutoSubscribe = false;            ///< Asks for all Subscriptions again at every connection.
    bool LocalBounce = false;              ///< An own message that matches a subscription goes to OnMessage at once.

    quint16 KeepAlive() const { return Parser.KeepAlive; }
    void SetKeepAlive(quint16 seconds) { Parser.SetKeepAlive(seconds); }

    MQTTEvent<QString &> OnClientID; ///< May change it before each connection.
    MQTTEvent<const QString &> OnMonitor;
    MQTTEvent<> OnOnline;
    MQTTEvent<bool> OnOffline; ///< True when the end was asked for.
    MQTTEvent<> OnEnableChange;
    MQTTEvent<int, bool &> OnFailure; ///< The reason, and whether to close the connection.
    MQTTEvent<const QString &, const QByteArray &, TMQTTQOSType, bool> OnMessage; ///< The last: was it retained?

    void Activate(bool enabled);
    bool Enabled() const { return m_enabled; }
    bool Online() const { return m_online; }

    void Subscribe(const QString &topic, TMQTTQOSType qos);
    void Subscribe(const QList<MQTTFilter> &filters);
    void Unsubscribe(const QString &topic);
    void Unsubscribe(const QStringList &topics);
    void Publish(const QString &topic, const QByteArray &payload, TMQTTQOSType qos, bool retained = false);
    void SetWill(const QString &topic, const QByteArray &payload, TMQTTQOSType qos, bool retained = false)
    {
        Parser.SetWill(topic, payload, qos, retained);
    }

private:
    void listenToParser();
    bool isConnected() const { return Connection.state() == QTcpSocket::ConnectedState; }
    void connectToBroker();
    void introduce();
    void closeSoon();
    void closed();

    quint16 nextId();
    void send(quint16 id, int retries, const QByteArray &packet);
    void ping();
    void countDown();
    void retry(TMQTTPacket &packet);

    void connAckReceived(quint8 code);
    void publishReceived(quint16 id, const QString &topic, const QByteArray &payload);
    void pubRecReceived(quint16 id);
    void pubRelReceived(quint16 id);
    void subAckReceived(quint16 id, const QList<TMQTTQOSType> &granted);
    void log(const QString &prefix, quint16 id, const QString &suffix) const;

    quint16 m_lastId = 0;
    bool m_enabled = false;
    bool m_online = false;
    bool m_graceful = false;
    std::unique_ptr<TSimpleThreadTimer> m_connectionTimer;
    std::unique_ptr<TSimpleThreadTimer> m_keepAliveTimer;
    std::unique_ptr<TSimpleThreadTimer> m_resendTimer;
};

} // namespace quvex
