#include "middleware/mqtt/mqtt_types.h"

#include <QRandomGenerator>

namespace quvex {

MQTTHeader MQTTHeader::of(quint8 byte)
{
    return {TMQTTMessageType(byte >> 4), bool(byte & 8), qosOf(byte >> 1), bool(byte & 1)};
}

QString qosName(TMQTTQOSType qos)
{
    return QStringList{"AT_MOST_ONCE", "AT_LEAST_ONCE", "EXACTLY_ONCE", "RESERVED"}.value(qos);
}

QString ConnAckText(quint8 code)
{
    const QStringList texts{"ACCEPTED",  "PROTOCOL UNACCEPTABLE", "IDENTIFIER REJECTED", "SERVER UNAVILABLE",
                            "BAD LOGIN", "NOT AUTHORISED"};
    return texts.value(code, "RESERVED " + QString::number(code));
}

bool TopicMatches(const QString &filter, const QString &topic)
{
    QStringList wanted = filter.split(u'/');
    QStringList levels = topic.split(u'/');
    if (wanted.last() == u'#') {
        wanted.removeLast();
        levels = levels.mid(0, wanted.size());
    }
    return std::ranges::equal(wanted, levels,
                              [](const QString &want, const QString &level) { return want == u'+' || want == level; });
}

QString NewRandomClientID()
{
    constexpr int Length = 23;
    const QString alphabet = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString id;
    // Not seeded from the clock: clients that start together would take the same name, and throw each other out.
    while (id.size() < Length)
        id += alphabet[QRandomGenerator::global()->bounded(alphabet.size())];
    return id;
}

void SetDup(QByteArray &packet, bool dup)
{
    if (packet.isEmpty())
        return;
    MQTTHeader header = MQTTHeader::of(packet[0]);
    header.dup = dup;
    packet[0] = header.byte();
}

} // namespace quvex
