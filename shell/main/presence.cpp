/*
 * Publishes who is signed in, on which device and since when, each time its timer fires.
 */
#include "shell/main/presence.h"

#include "middleware/system/utils.h"
#include "platform/core/encoding.h"
#include "platform/ui/guard.h"
#include "shell/session/session.h"

namespace quvex {

Presence::Presence(QObject *owner) : QObject(owner)
{
    MQTTClient1.setObjectName("MQTTClient1");
    MQTTClient1.Clean = true;
    mqttTimer.setObjectName("mqttTimer");
    mqttTimer.setInterval(std::chrono::seconds(30));
    mqttTimer.callOnTimeout([this] { guarded([this] { mqttTimerTimer(); }); });
}

void Presence::mqttTimerTimer()
{
    // The time is when this object was made, so it stays the same in every message:
    // E01@PC7@2026-01-05 08:30:00.
    const QStringList line{session().empCode, GetDeviceID(), m_loginTime.toString(u"yyyy-MM-dd HH:mm:ss")};
    MQTTClient1.Publish("mqtt/chat", toGbk(line.join(u'@')), qtAtMostOnce);
}

} // namespace quvex
