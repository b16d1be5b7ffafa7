#include "middleware/mqtt/mqtt_client.h"

#include "platform/core/errors.h"

#include <QNetworkProxy>
#include <QTimer>

namespace quvex {

namespace {

constexpr quint32 Second = 1000;
constexpr quint32 ReconnectMs = 6000;
constexpr quint16 LastId = 0xffff;

bool awaitsAcknowledgement(MQTTHeader header)
{
    return (header.qos == qtAtLeastOnce || header.qos == qtExactlyOnce)
           && (header.type == mtPUBLISH || header.type == mtSUBSCRIBE || header.type == mtUNSUBSCRIBE);
}

} // namespace

TMQTTClient::TMQTTClient(QObject *owner)
    : TBaseComponent(owner), m_connectionTimer(TSimpleThreadTimer::New([this] { connectToBroker(); }, Second, true)),
      m_keepAliveTimer(TSimpleThreadTimer::New([this] { ping(); }, Second, true)),
      m_resendTimer(TSimpleThreadTimer::New([this] { countDown(); }, Second, true))
{
    Connection.setProxy(QNetworkProxy::NoProxy);
    connect(&Connection, &QTcpSocket::connected, this, &TMQTTClient::introduce);
    connect(&Connection, &QTcpSocket::readyRead, this, [this] { Parser.Parse(Connection.readAll()); });
    // Unlike "disconnected", this also tells of an attempt that failed.
    connect(&Connection, &QTcpSocket::stateChanged, this, [this](QTcpSocket::SocketState state) {
        if (state == QTcpSocket::UnconnectedState)
            closed();
    });
    listenToParser();
}

TMQTTClient::~TMQTTClient()
{
    Connection.disconnect(this);
}

void TMQTTClient::listenToParser()
{
    const auto disposing = [this](const QString &packetName) {
        return [this, packetName](quint16 id) {
            InFlight.Del(id);
            log(packetName + " Message ", id, " disposed of.");
        };
    };
    Parser.OnSend = std::bind_front(&TMQTTClient::send, this);
    Parser.OnConnAck = std::bind_front(&TMQTTClient::connAckReceived, this);
    Parser.OnPublish = std::bind_front(&TMQTTClient::publishReceived, this);
    Parser.OnPubAck = disposing("ACK");
    Parser.OnPubComp = disposing("COMP");
    Parser.OnPubRec = std::bind_front(&TMQTTClient::pubRecReceived, this);
    Parser.OnPubRel = std::bind_front(&TMQTTClient::pubRelReceived, this);
    Parser.OnSubAck = std::bind_front(&TMQTTClient::subAckReceived, this);
    Parser.OnUnsubAck = [this](quint16 id) { InFlight.Del(id); };
}

void TMQTTClient::log(const QString &prefix, quint16 id, const QString &suffix) const
{
    OnMonitor.raise(prefix + QString::number(id) + suffix);
}

// The connection.

void TMQTTClient::Activate(bool enabled)
{
    if (enabled == std::exchange(m_enabled, enabled))
        return;
    if (isConnected()) {
        Parser.SendDisconnect();
        m_graceful = true;
    }
    closeSoon();
    m_connectionTimer->SetEnabled(enabled);
    if (!enabled) {
        m_keepAliveTimer->SetEnabled(false);
        m_resendTimer->SetEnabled(false);
    }
    OnEnableChange.raise();
}

void TMQTTClient::connectToBroker()
{
    m_connectionTimer->SetEnabled(false);
    // A timer ticks once more when it was stopped during its wait.
    if (!m_enabled || Connection.state() != QTcpSocket::UnconnectedState)
        return;
    OnMonitor.raise("Connecting to " + Host + " on Port " + QString::number(Port));
    Connection.connectToHost(Host, quint16(Port));
}

void TMQTTClient::introduce()
{
    m_graceful = false;
    Parser.Reset();
    if (ClientID.isEmpty())
        ClientID = NewRandomClientID();
    OnClientID.raise(ClientID);
    if (Clean) {
        InFlight.Clear();
        Releasables.Clear();
    }
    const MQTTConnect connect{ClientID, Username, Password, KeepAlive(), Clean};
    Broker ? Parser.SendBrokerConnect(connect) : Parser.SendConnect(connect);
}

void TMQTTClient::connAckReceived(quint8 code)
{
    OnMonitor.raise("Connection " + ConnAckText(code));
    if (code != 0)
        return Activate(false);

    m_online = true;
    m_graceful = false;
    m_keepAliveTimer->SetEnabled(true);
    m_resendTimer->SetEnabled(true);
    OnOnline.raise();
    if (AutoSubscribe) {
        for (const MQTTFilter &filter : Subscriptions)
            Parser.SendSubscribe(nextId(), {filter});
    }
}

void TMQTTClient::closeSoon()
{
    QTimer::singleShot(0, &Connection, &QTcpSocket::close);
}

void TMQTTClient::closed()
{
    m_keepAliveTimer->SetEnabled(false);
    m_resendTimer->SetEnabled(false);
    if (std::exchange(m_online, false))
        OnOffline.raise(m_graceful);
    if (m_enabled) {
        m_connectionTimer->Interval = ReconnectMs;
        m_connectionTimer->SetEnabled(true);
    }
}

// Sending.

quint16 TMQTTClient::nextId()
{
    if (InFlight.Count() >= LastId)
        throw Error("No free MQTT message identifier");
    do
        m_lastId = m_lastId % LastId + 1;
    while (InFlight.Get(m_lastId));
    return m_lastId;
}

void TMQTTClient::send(quint16 id, int retries, const QByteArray &packet)
{
    if (!isConnected())
        return;
    if (KeepAlive() > 0)
        m_keepAliveTimer->Interval = KeepAlive() * Second;
    m_keepAliveTimer->SetEnabled(KeepAlive() > 0);
    if (id != 0 && awaitsAcknowledgement(MQTTHeader::of(packet[0])))
        InFlight.Add({.ID = id, .Msg = packet, .Retries = retries, .Counter = RetryTime});
    Connection.write(packet);
}

void TMQTTClient::ping()
{
    m_keepAliveTimer->SetEnabled(false);
    Parser.SendPing();
}

void TMQTTClient::countDown()
{
    // A last tick after the connection has gone would send a packet into nothing, and so lose it.
    if (!m_online || !isConnected())
        return;
    // By identifier, since sending again reorders the store, and a handler may change it too.
    QList<quint16> due;
    for (TMQTTPacket &packet : InFlight.Items) {
        if (packet.Counter > 0 && --packet.Counter == 0)
            due.prepend(packet.ID);
    }
    for (const quint16 id : due) {
        if (TMQTTPacket *packet = InFlight.Get(id))
            retry(*packet);
    }
}

void TMQTTClient::retry(TMQTTPacket &packet)
{
    const quint16 id = packet.ID;
    const int retries = ++packet.Retries;
    const QString attempt = " Retry " + QString::number(retries);
    if (retries > MaxRetries) {
        bool closeClient = true;
        OnFailure.raise(MaxRetriesExceeded, closeClient);
        if (closeClient)
            closeSoon();
    } else if (packet.Publishing) {
        QByteArray bytes = packet.Msg;
        SetDup(bytes, true);
        InFlight.Del(id);
        log("Message ", id, " disposed of..");
        log("Re-issuing Message ", id, attempt);
        send(id, retries, bytes);
    } else {
        packet.Counter = RetryTime;
        log("Re-issuing PUBREL Message ", id, attempt);
        Parser.SendPubRel(id, true);
    }
}

// Messages.

void TMQTTClient::Publish(const QString &topic, const QByteArray &payload, TMQTTQOSType qos, bool retained)
{
    const auto matches = [&](const MQTTFilter &filter) { return TopicMatches(filter.topic, topic); };
    if (LocalBounce && std::ranges::any_of(Subscriptions, matches))
        OnMessage.raise(topic, payload, qos, false);
    Parser.SendPublish(nextId(), topic, payload, qos, false, retained);
}

void TMQTTClient::pubRecReceived(quint16 id)
{
    if (TMQTTPacket *packet = InFlight.Get(id)) {
        packet->Counter = RetryTime;
        log("REC Message ", id, std::exchange(packet->Publishing, false) ? " recorded." : " already recorded.");
    } else {
        log("REC Message ", id, " not found.");
    }
    Parser.SendPubRel(id);
}

void TMQTTClient::publishReceived(quint16 id, const QString &topic, const QByteArray &payload)
{
    const MQTTHeader header = Parser.RxHeader;
    if (header.qos == qtExactlyOnce) {
        Parser.SendPubRec(id);
        const bool isNew = !Releasables.Get(id);
        if (isNew)
            Releasables.Add({id, topic, payload, header.qos, header.retain});
        log("Message ", id, isNew ? " stored and idle." : " already stored.");
    } else if (header.qos != qtReserved) {
        if (header.qos == qtAtLeastOnce)
            Parser.SendPubAck(id);
        OnMessage.raise(topic, payload, header.qos, header.retain);
    }
}

void TMQTTClient::pubRelReceived(quint16 id)
{
    if (const TMQTTMessage *held = Releasables.Get(id)) {
        const TMQTTMessage message = *held;
        Releasables.Del(id);
        log("REL Message ", id, " publishing @ " + qosName(message.Qos));
        OnMessage.raise(message.Topic, message.Payload, message.Qos, message.Retained);
        log("REL Message ", id, " removed from storage.");
    } else {
        log("REL Message ", id, " has been already removed from storage.");
    }
    Parser.SendPubComp(id);
}

// Subscriptions.

void TMQTTClient::Subscribe(const QString &topic, TMQTTQOSType qos)
{
    if (!topic.isEmpty())
        Subscribe({MQTTFilter{topic, qos}});
}

void TMQTTClient::Subscribe(const QList<MQTTFilter> &filters)
{
    if (filters.isEmpty())
        return;
    const quint16 id = nextId();
    for (qsizetype index = 0; const MQTTFilter &filter : filters) {
        const auto known = std::ranges::find(Subscriptions, filter.topic, &MQTTFilter::topic);
        (known != Subscriptions.end() ? *known : Subscriptions.emplace_back()) = {filter, id, index++};
    }
    Parser.SendSubscribe(id, filters);
}

void TMQTTClient::subAckReceived(quint16 id, const QList<TMQTTQOSType> &granted)
{
    InFlight.Del(id);
    for (MQTTSubscription &entry : Subscriptions) {
        if (id != 0 && entry.requestId == id && entry.requestIndex < granted.size())
            entry = {{entry.topic, granted[entry.requestIndex]}};
    }
}

void TMQTTClient::Unsubscribe(const QString &topic)
{
    if (!topic.isEmpty())
        Unsubscribe(QStringList{topic});
}

void TMQTTClient::Unsubscribe(const QStringList &topics)
{
    if (topics.isEmpty())
        return;
    Subscriptions.removeIf([&](const MQTTFilter &filter) { return topics.contains(filter.topic); });
    Parser.SendUnsubscribe(nextId(), topics);
}

} // namespace quvex
