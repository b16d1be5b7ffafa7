/*
 * Checks that presence reporting is off after construction, and what it would send: starting the
 * timer by hand publishes one line, which is caught locally and split at the "@" signs.
 */
#include "middleware/system/utils.h"
#include "platform/core/encoding.h"
#include "shell/main/presence.h"
#include "shell/session/session.h"
#include "tests/support/printers.h"

#include <QTest>

namespace quvex {
namespace {

TEST(Presence, IsOffButWouldNameTheEmployeeAndTheDevice)
{
    Presence presence(nullptr);
    EXPECT_FALSE(presence.mqttTimer.isActive());
    EXPECT_FALSE(presence.MQTTClient1.Enabled());

    QString line;
    presence.MQTTClient1.LocalBounce = true;
    presence.MQTTClient1.Subscribe("mqtt/chat", qtAtMostOnce);
    presence.MQTTClient1.OnMessage = [&](auto, const QByteArray &payload, auto, auto) { line = fromGbk(payload); };
    // The session is shared by the whole process, so the code is cleared again below.
    session().empCode = "销01";
    presence.mqttTimer.start(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !line.isEmpty(); }));
    session().empCode.clear();

    EXPECT_EQ(line.section(u'@', 0, 1), "销01@" + GetDeviceID());
    EXPECT_TRUE(QDateTime::fromString(line.section(u'@', 2), u"yyyy-MM-dd HH:mm:ss").isValid());
}

} // namespace
} // namespace quvex
