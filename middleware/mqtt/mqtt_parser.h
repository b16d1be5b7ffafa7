#pragma once

#include "middleware/mqtt/mqtt_types.h"

#include <functional>

namespace quvex {

/// A handler that may be missing: raising it then does nothing.
template <class... Arguments>
struct MQTTEvent : std::function<void(Arguments...)>
{
    using std::function<void(Arguments...)>::operator=;

    void raise(Arguments... arguments) const
    {
        if (*this)
            (*this)(arguments...);
    }
};

/// What a client says of itself when it connects.
struct MQTTConnect
{
    QString ClientID;
    QString UserName;
    QString Password;
    quint16 KeepAlive = 0;
    bool Clean = false;

    bool operator==(const MQTTConnect &) const = default;
};

/// The MQTT 3.1 codec. Each Send… hands one whole packet to OnSend; Parse takes the bytes that arrive, in pieces of any
/// size, and raises an event for each packet. A malformed packet raises nothing.
class TMQTTParser
{
public:
    // Kept for the client.
    quint16 KeepAlive = 120; ///< Seconds.
    quint16 MaxRetries = 8;
    quint16 RetryTime = 60; ///< Seconds.
    QString ClientID;
    QString UserName;
    QString Password;
    bool Clean = false;

    QString WillTopic;
    QByteArray WillMessage;
    TMQTTQOSType WillQos = qtAtLeastOnce;
    bool WillRetain = false;
    bool WillFlag = false;

    quint32 KeepAliveCount = 10'000;
    /// Of the packet being received.
    MQTTHeader RxHeader;

    MQTTEvent<quint16, int, const QByteArray &> OnSend; ///< Identifier or 0, retries so far, packet.
    MQTTEvent<MQTTHeader> OnHeader;
    MQTTEvent<const QString &, quint8, const MQTTConnect &> OnConnect, OnBrokerConnect; ///< After protocol and version.
    MQTTEvent<const QString &, const QByteArray &, TMQTTQOSType, bool> OnSetWill;
    MQTTEvent<quint8> OnConnAck;
    MQTTEvent<quint16, const QString &, const QByteArray &> OnPublish;
    MQTTEvent<quint16> OnPubAck, OnPubRec, OnPubRel, OnPubComp, OnUnsubAck;
    MQTTEvent<quint16, const QList<MQTTFilter> &> OnSubscribe;
    MQTTEvent<quint16, const QList<TMQTTQOSType> &> OnSubAck;
    MQTTEvent<quint16, const QStringList &> OnUnsubscribe;
    MQTTEvent<> OnPing, OnPingResp, OnDisconnect;

    void SendConnect(const MQTTConnect &connect) { sendConnect(mtCONNECT, connect); }
    void SendBrokerConnect(const MQTTConnect &connect) { sendConnect(mtBROKERCONNECT, connect); }
    void SendConnAck(quint8 code);
    /// Throws Error, as do the other writers, for a text or a packet longer than the protocol can say.
    void SendPublish(quint16 id, const QString &topic, const QByteArray &payload, TMQTTQOSType qos, bool dup = false,
                     bool retained = false);
    void SendPubAck(quint16 id) { sendIdentified({mtPUBACK}, id); }
    void SendPubRec(quint16 id) { sendIdentified({mtPUBREC}, id); }
    void SendPubRel(quint16 id, bool dup = false) { sendIdentified({mtPUBREL, dup, qtAtLeastOnce}, id); }
    void SendPubComp(quint16 id) { sendIdentified({mtPUBCOMP}, id); }
    void SendSubscribe(quint16 id, const QList<MQTTFilter> &filters);
    void SendSubAck(quint16 id, const QList<TMQTTQOSType> &granted);
    void SendUnsubscribe(quint16 id, const QStringList &topics);
    void SendUnsubAck(quint16 id) { sendIdentified({mtUNSUBACK}, id); }
    void SendPing() { send({mtPINGREQ}); }
    void SendPingResp() { send({mtPINGRESP}); }
    void SendDisconnect() { send({mtDISCONNECT}); }

    void Parse(const QByteArray &bytes);
    /// Forgets a packet that has arrived in part.
    void Reset();

    void SetWill(const QString &topic, const QByteArray &payload, TMQTTQOSType qos, bool retained);
    void SetKeepAlive(quint16 seconds);
    /// Counts down; false at the call that reaches 0.
    bool CheckKeepAlive();

private:
    class Body;
    enum class State { FirstByte, Length, Body };

    void send(MQTTHeader header, const QByteArray &body = {}, quint16 id = 0);
    void sendIdentified(MQTTHeader header, quint16 id, const QByteArray &rest = {});
    void sendConnect(TMQTTMessageType type, const MQTTConnect &connect);

    void takeLengthByte(quint8 byte);
    void decode(Body body);
    void decodeConnect(Body &body);
    void decodePublish(Body &body);
    void decodeSubscription(Body &body);

    State RxState = State::FirstByte;
    qsizetype RxMult = 0;
    qsizetype RxVal = 0;
    QByteArray m_body;
    QByteArray m_unparsed;
    qsizetype m_next = 0; ///< In m_unparsed.
};

} // namespace quvex
