#pragma once

#include "middleware/mqtt/mqtt_types.h"

#include <QDateTime>

namespace quvex {

/// A packet that was sent and awaits its acknowledgement.
struct TMQTTPacket
{
    quint16 ID = 0;
    QByteArray Msg;
    int Retries = 0;
    quint32 Counter = 0;    ///< Seconds until it is sent again; 0 for never.
    bool Publishing = true; ///< False once its PUBREC has come.
    QDateTime Stamp = QDateTime::currentDateTime();
};

/// A message that was received "exactly once", and is held until its PUBREL.
struct TMQTTMessage
{
    quint16 ID = 0;
    QString Topic;
    QByteArray Payload;
    TMQTTQOSType Qos = qtAtMostOnce;
    bool Retained = false;
    int Retries = 0;
    quint32 Counter = 0;
    QDateTime Stamp = QDateTime::currentDateTime();
    QDateTime LastUsed = Stamp;
};

/// Items in the order of their arrival, found by their message identifier.
template <class Item>
struct MQTTStore
{
    QList<Item> Items;
    QDateTime Stamp = QDateTime::currentDateTime();

    void Add(const Item &item) { Items.append(item); }
    /// Null when there is none; good until the store changes.
    Item *Get(quint16 id)
    {
        const auto found = std::ranges::find(Items, id, &Item::ID);
        return found == Items.end() ? nullptr : &*found;
    }
    void Del(quint16 id)
    {
        Items.removeIf([id](const Item &item) { return item.ID == id; });
    }
    void Clear() { Items.clear(); }
    qsizetype Count() const { return Items.size(); }
};

using TMQTTPacketStore = MQTTStore<TMQTTPacket>;
using TMQTTMessageStore = MQTTStore<TMQTTMessage>;

} // namespace quvex
