#include "middleware/mqtt/mqtt_parser.h"

#include "platform/core/errors.h"

namespace quvex {

namespace {

constexpr char Protocol[] = "MQIsdp";
constexpr char ProtocolLevel = 3;
constexpr qsizetype LongestString = 0xffff;
/// What four bytes of seven bits can say.
constexpr qsizetype LongestBody = (1 << 28) - 1;
constexpr quint8 MoreLength = 0x80;
constexpr int WillQosShift = 3;

enum ConnectFlag : quint8 {
    CleanSession = 0x02,
    HasWill = 0x04,
    RetainsWill = 0x20,
    HasPassword = 0x40,
    HasUserName = 0x80,
};

QByteArray word(quint16 number)
{
    return QByteArray().append(char(number >> 8)).append(char(number));
}

QByteArray counted(const QByteArray &bytes)
{
    if (bytes.size() > LongestString)
        throw Error("MQTT string too long");
    return word(quint16(bytes.size())) + bytes;
}

QByteArray remainingLength(qsizetype length)
{
    if (length > LongestBody)
        throw Error("MQTT packet too long");
    QByteArray bytes;
    for (; length >= MoreLength; length /= MoreLength)
        bytes += char(length % MoreLength | MoreLength);
    return bytes + char(length);
}

bool carriesIdentifier(TMQTTQOSType qos)
{
    return qos == qtAtLeastOnce || qos == qtExactlyOnce;
}

} // namespace

/// Reads a packet's body from its start. Beyond its end there are zeros and empty strings.
class TMQTTParser::Body
{
public:
    explicit Body(const QByteArray &bytes) : m_bytes(bytes) {}

    qsizetype left() const { return qMax(0, m_bytes.size() - m_next); }
    bool overran() const { return m_next > m_bytes.size(); }

    quint8 byte() { return m_next++ < m_bytes.size() ? m_bytes[m_next - 1] : 0; }
    quint16 word()
    {
        const quint8 high = byte();
        return quint16(high << 8 | byte());
    }
    QByteArray string()
    {
        const qsizetype size = word();
        m_next += size;
        return overran() ? QByteArray() : m_bytes.sliced(m_next - size, size);
    }
    QByteArray rest() const { return m_bytes.last(left()); }

private:
    QByteArray m_bytes;
    qsizetype m_next = 0;
};

void TMQTTParser::send(MQTTHeader header, const QByteArray &body, quint16 id)
{
    OnSend.raise(id, 0, header.byte() + remainingLength(body.size()) + body);
}

void TMQTTParser::sendIdentified(MQTTHeader header, quint16 id, const QByteArray &rest)
{
    send(header, word(id) + rest, id);
}

void TMQTTParser::sendConnect(TMQTTMessageType type, const MQTTConnect &connect)
{
    quint8 flags = connect.Clean ? CleanSession : 0;
    QByteArray strings = counted(connect.ClientID.toUtf8());
    if (WillFlag) {
        flags |= HasWill | WillQos << WillQosShift | (WillRetain ? RetainsWill : 0);
        strings += counted(WillTopic.toUtf8()) + counted(WillMessage);
    }
    if (!connect.UserName.isEmpty()) {
        flags |= HasUserName;
        strings += counted(connect.UserName.toUtf8());
    }
    if (!connect.Password.isEmpty()) {
        flags |= HasPassword;
        strings += counted(connect.Password.toUtf8());
    }
    KeepAlive = connect.KeepAlive;
    send({type, false, qtAtLeastOnce}, counted(Protocol) + ProtocolLevel + char(flags) + word(KeepAlive) + strings);
}

void TMQTTParser::SendConnAck(quint8 code)
{
    send({mtCONNACK}, word(code));
}

void TMQTTParser::SendPublish(quint16 id, const QString &topic, const QByteArray &payload, TMQTTQOSType qos, bool dup,
                              bool retained)
{
    const bool identified = carriesIdentifier(qos);
    send({mtPUBLISH, dup, qos, retained}, counted(topic.toUtf8()) + (identified ? word(id) : QByteArray()) + payload,
         identified ? id : 0);
}

void TMQTTParser::SendSubscribe(quint16 id, const QList<MQTTFilter> &filters)
{
    QByteArray list;
    for (const MQTTFilter &filter : filters)
        list += counted(filter.topic.toUtf8()) + char(filter.qos);
    sendIdentified({mtSUBSCRIBE, false, qtAtLeastOnce}, id, list);
}

void TMQTTParser::SendSubAck(quint16 id, const QList<TMQTTQOSType> &granted)
{
    QByteArray list;
    for (const TMQTTQOSType qos : granted)
        list += char(qos);
    sendIdentified({mtSUBACK}, id, list);
}

void TMQTTParser::SendUnsubscribe(quint16 id, const QStringList &topics)
{
    QByteArray list;
    for (const QString &topic : topics)
        list += counted(topic.toUtf8());
    sendIdentified({mtUNSUBSCRIBE, false, qtAtLeastOnce}, id, list);
}

void TMQTTParser::Parse(const QByteArray &bytes)
{
    // The position is a member so that the order holds when a handler shows a dialog, and more arrives meanwhile.
    m_unparsed = m_unparsed.sliced(std::exchange(m_next, 0)) + bytes;
    while (m_next < m_unparsed.size()) {
        const quint8 byte = m_unparsed[m_next++];
        if (RxState == State::FirstByte) {
            RxHeader = MQTTHeader::of(byte);
            RxMult = 1;
            RxVal = 0;
            RxState = State::Length;
            OnHeader.raise(RxHeader);
        } else if (RxState == State::Length) {
            takeLengthByte(byte);
        } else {
            m_body += char(byte);
        }
        if (RxState == State::Body && m_body.size() == RxVal) {
            RxState = State::FirstByte;
            KeepAliveCount = KeepAlive * 10;
            decode(Body(std::exchange(m_body, {})));
        }
    }
}

void TMQTTParser::takeLengthByte(quint8 byte)
{
    RxVal += (byte & ~MoreLength) * RxMult;
    RxMult *= MoreLength;
    if (!(byte & MoreLength)) {
        KeepAliveCount = KeepAlive * 10;
        RxState = State::Body;
    } else if (RxMult > LongestBody) {
        RxState = State::FirstByte; // There is no fifth length byte.
    }
}

void TMQTTParser::decode(Body body)
{
    const qsizetype size = body.left();
    const auto identified = [&](const MQTTEvent<quint16> &event) {
        if (size == 2)
            event.raise(body.word());
    };
    const auto bare = [&](const MQTTEvent<> &event) {
        if (size == 0)
            event.raise();
    };

    switch (RxHeader.type) {
    case mtBROKERCONNECT:
    case mtCONNECT:
        return size > 0 ? decodeConnect(body) : void();
    case mtCONNACK:
        return size == 2 ? OnConnAck.raise(quint8(body.word())) : void();
    case mtPUBLISH:
        return size >= 4 ? decodePublish(body) : void();
    case mtSUBSCRIBE:
    case mtSUBACK:
    case mtUNSUBSCRIBE:
        return size >= 2 ? decodeSubscription(body) : void();
    case mtPUBACK:
        return identified(OnPubAck);
    case mtPUBREC:
        return identified(OnPubRec);
    case mtPUBREL:
        return identified(OnPubRel);
    case mtPUBCOMP:
        return identified(OnPubComp);
    case mtUNSUBACK:
        return identified(OnUnsubAck);
    case mtPINGREQ:
        return bare(OnPing);
    case mtPINGRESP:
        return bare(OnPingResp);
    case mtDISCONNECT:
        return bare(OnDisconnect);
    case mtReserved15:
        return;
    }
}

void TMQTTParser::decodeConnect(Body &body)
{
    const auto &event = RxHeader.type == mtCONNECT ? OnConnect : OnBrokerConnect;
    const QString protocol = body.string();
    const quint8 version = body.byte();
    const quint8 flags = body.byte();
    MQTTConnect connect{.KeepAlive = body.word(), .Clean = bool(flags & CleanSession)};
    connect.ClientID = body.string();
    if (flags & HasWill) {
        const QString topic = body.string();
        OnSetWill.raise(topic, body.string(), qosOf(flags >> WillQosShift), flags & RetainsWill);
    }
    if (flags & HasUserName)
        connect.UserName = body.string();
    if (flags & HasPassword)
        connect.Password = body.string();
    event.raise(protocol, version, connect);
}

void TMQTTParser::decodePublish(Body &body)
{
    const QString topic = body.string();
    const quint16 id = carriesIdentifier(RxHeader.qos) ? body.word() : 0;
    if (!body.overran())
        OnPublish.raise(id, topic, body.rest());
}

void TMQTTParser::decodeSubscription(Body &body)
{
    const quint16 id = body.word();
    if (RxHeader.type == mtSUBSCRIBE) {
        QList<MQTTFilter> filters;
        while (body.left() >= 3)
            filters << MQTTFilter{body.string(), qosOf(body.byte())};
        OnSubscribe.raise(id, filters);
    } else if (RxHeader.type == mtSUBACK) {
        QList<TMQTTQOSType> granted;
        while (body.left() > 0)
            granted << qosOf(body.byte());
        OnSubAck.raise(id, granted);
    } else {
        QStringList topics;
        while (body.left() >= 2)
            topics << body.string();
        OnUnsubscribe.raise(id, topics);
    }
}

void TMQTTParser::Reset()
{
    RxState = State::FirstByte;
    RxHeader = {};
    m_body.clear();
    m_unparsed.clear();
    m_next = 0;
}

void TMQTTParser::SetWill(const QString &topic, const QByteArray &payload, TMQTTQOSType qos, bool retained)
{
    WillTopic = topic;
    WillMessage = payload;
    WillQos = qos;
    WillRetain = retained;
    WillFlag = !topic.isEmpty() && !payload.isEmpty();
}

void TMQTTParser::SetKeepAlive(quint16 seconds)
{
    KeepAliveCount = KeepAlive = seconds;
}

bool TMQTTParser::CheckKeepAlive()
{
    return KeepAliveCount == 0 || --KeepAliveCount > 0;
}

} // namespace quvex
