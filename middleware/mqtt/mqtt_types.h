#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// MQTT 3.1: what the codec and the client have in common.

namespace quvex {

/// Type 0, which the standard reserves, is the CONNECT of one broker to another.
enum TMQTTMessageType : quint8 {
    mtBROKERCONNECT,
    mtCONNECT,
    mtCONNACK,
    mtPUBLISH,
    mtPUBACK,
    mtPUBREC,
    mtPUBREL,
    mtPUBCOMP,
    mtSUBSCRIBE,
    mtSUBACK,
    mtUNSUBSCRIBE,
    mtUNSUBACK,
    mtPINGREQ,
    mtPINGRESP,
    mtDISCONNECT,
    mtReserved15,
};

enum TMQTTQOSType : quint8 { qtAtMostOnce, qtAtLeastOnce, qtExactlyOnce, qtReserved };

/// The first byte of a packet.
struct MQTTHeader
{
    TMQTTMessageType type = mtReserved15;
    bool dup = false;
    TMQTTQOSType qos = qtAtMostOnce;
    bool retain = false;

    static MQTTHeader of(quint8 byte);
    char byte() const { return char(type << 4 | dup << 3 | qos << 1 | retain); }
};

struct MQTTFilter
{
    QString topic;
    TMQTTQOSType qos = qtAtMostOnce;

    bool operator==(const MQTTFilter &) const = default;
};

/// The quality of service in the two lowest bits.
inline TMQTTQOSType qosOf(quint32 bits)
{
    return TMQTTQOSType(bits & 3);
}

QString qosName(TMQTTQOSType qos);
QString ConnAckText(quint8 code);
/// "+" stands for one level of the topic, and a last "#" for all further ones.
bool TopicMatches(const QString &filter, const QString &topic);
/// 23 letters and digits.
QString NewRandomClientID();
/// Marks an encoded packet as sent before, or as not.
void SetDup(QByteArray &packet, bool dup);

} // namespace quvex
