#include "middleware/mqtt/mqtt_client.h"
#include "platform/core/files.h"
#include "tests/support/printers.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace quvex {
namespace {

using testing::Contains;
using testing::ElementsAre;

bool eventually(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 60'000);
}

class Mqtt : public testing::Test
{
protected:
    Mqtt()
    {
        listener.listen(QHostAddress::LocalHost);
        client.Host = "127.0.0.1";
        client.Port = listener.serverPort();
        client.OnMonitor = [this](const QString &text) { log << text; };
        client.OnOffline = [this](bool graceful) { log << (graceful ? "left" : "lost"); };
        client.OnMessage = [this](const QString &topic, const QByteArray &payload, int qos, bool) {
            messages << QString("%1 %2 %3").arg(topic, payload).arg(qos);
        };
    }

    /// Plays the broker up to its answer to CONNECT.
    void accept(const char *connAck = "20 02 00 00")
    {
        ASSERT_TRUE(eventually([&] { return listener.hasPendingConnections(); }));
        peer = listener.nextPendingConnection();
        ASSERT_TRUE(eventually([&] { return peer->bytesAvailable() >= 2; }));
        hear(2 + peer->peek(2)[1]);
        log.clear();
        say(connAck);
        ASSERT_TRUE(eventually([&] { return !log.isEmpty(); }));
    }

    void say(const char *hex) { peer->write(QByteArray::fromHex(hex)); }
    QByteArray hear(qint64 count)
    {
        EXPECT_TRUE(eventually([&] { return peer->bytesAvailable() >= count; }));
        return peer->read(count).toHex(' ');
    }

    QStringList log;
    QStringList messages;
    QTcpServer listener;
    QTcpSocket *peer = nullptr;
    TMQTTClient client;
};

TEST_F(Mqtt, TalksToMosquittoAtEveryQualityOfService)
{
    listener.close();
    const QTemporaryDir folder;
    writeFile(folder.filePath("conf"),
              QString("listener %1 127.0.0.1\nallow_anonymous true\n").arg(client.Port).toUtf8());
    QProcess broker;
    broker.start(QStandardPaths::findExecutable("mosquitto", {"/usr/sbin"}), {"-c", folder.filePath("conf")});
    const auto stop = qScopeGuard([&] {
        broker.kill();
        broker.waitForFinished();
    });
    ASSERT_TRUE(broker.waitForStarted());

    client.AutoSubscribe = true;
    client.Subscribe("车间/#", qtExactlyOnce);
    client.Activate(true);
    ASSERT_TRUE(eventually([&] { return client.Online(); })) << broker.readAllStandardError().toStdString();
    for (const TMQTTQOSType qos : {qtAtMostOnce, qtAtLeastOnce, qtExactlyOnce})
        client.Publish("车间/锯床", "完工", qos);
    ASSERT_TRUE(eventually([&] { return messages.size() == 3 && client.InFlight.Count() == 0; }));
    EXPECT_THAT(messages, ElementsAre("车间/锯床 完工 0", "车间/锯床 完工 1", "车间/锯床 完工 2"));

    client.Unsubscribe("车间/#");
    client.Subscribe("仓库", qtAtLeastOnce);
    client.Publish("车间/锯床", "unheard", qtAtLeastOnce);
    client.Publish("仓库", "入库", qtAtLeastOnce);
    ASSERT_TRUE(eventually([&] { return messages.size() > 3 && client.InFlight.Count() == 0; }));
    EXPECT_THAT(messages.mid(3), ElementsAre("仓库 入库 1"));
    EXPECT_EQ(client.Subscriptions.value(0).requestId, 0);

    client.Activate(false);
    EXPECT_TRUE(eventually([&] { return log.contains("left"); }));
}

TEST_F(Mqtt, WhatIsNotAcknowledgedIsSentAgainAndThenEndsTheConnection)
{
    int failures = 0;
    client.OnFailure = [&](int reason, bool &) { failures += reason == TMQTTClient::MaxRetriesExceeded; };
    client.RetryTime = 1;
    client.MaxRetries = 2;
    client.Activate(true);
    ASSERT_NO_FATAL_FAILURE(accept());

    client.Publish("t", "m", qtExactlyOnce);
    EXPECT_EQ(hear(16), "34 06 00 01 74 00 01 6d 3c 06 00 01 74 00 01 6d");
    say("50 02 00 01");
    EXPECT_EQ(hear(8), "62 02 00 01 6a 02 00 01");
    ASSERT_TRUE(eventually([&] { return log.contains("lost"); }));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(client.InFlight.Count(), 1);

    ASSERT_NO_FATAL_FAILURE(accept("20 02 00 05"));
    EXPECT_THAT(log, Contains("Connection NOT AUTHORISED"));
    EXPECT_FALSE(client.Enabled());
}

TEST_F(Mqtt, AMessageSentTwiceArrivesOnceAtItsRelease)
{
    client.Activate(true);
    ASSERT_NO_FATAL_FAILURE(accept());
    say("34 06 00 01 74 00 09 6d  3c 06 00 01 74 00 09 6d");
    EXPECT_EQ(hear(8), "50 02 00 09 50 02 00 09");
    EXPECT_THAT(messages, ElementsAre());
    say("62 02 00 09  6a 02 00 09");
    EXPECT_EQ(hear(8), "70 02 00 09 70 02 00 09");
    EXPECT_THAT(messages, ElementsAre("t m 2"));
}

TEST_F(Mqtt, AQuietSessionIsKeptAlive)
{
    client.SetKeepAlive(1);
    client.Activate(true);
    ASSERT_NO_FATAL_FAILURE(accept());
    EXPECT_EQ(hear(4), "c0 00 c0 00");
}

TEST_F(Mqtt, IdentifiersWrapAroundThoseInFlight)
{
    client.LocalBounce = true;
    client.Subscribe("own/+", qtAtMostOnce);
    client.Publish("own/1", "offline", qtAtLeastOnce);
    EXPECT_THAT(messages, ElementsAre("own/1 offline 1"));

    for (int id = 3; id <= 65535; ++id)
        client.Publish("t", {}, qtAtMostOnce);
    client.InFlight.Add({.ID = 1});
    client.Subscribe("own/+", qtAtMostOnce);
    ASSERT_EQ(client.Subscriptions.size(), 1);
    EXPECT_EQ(client.Subscriptions[0].requestId, 2);
}

TEST(ThreadTimer, TicksOnEitherThreadAndEndsInTheMiddleOfAWait)
{
    for (const bool onMainThread : {false, true}) {
        const std::thread::id mainThread = std::this_thread::get_id();
        std::atomic<int> ticks = 0;
        const auto timer = TSimpleThreadTimer::New(
            [&](TSimpleThreadTimer &self) {
                EXPECT_EQ(std::this_thread::get_id() == mainThread, onMainThread);
                if (++ticks == 3)
                    self.Interval = 3'600'000;
            },
            1, onMainThread);
        timer->SetEnabled(true);
        EXPECT_TRUE(eventually([&] { return ticks == 3; }));
    }
}

} // namespace
} // namespace quvex
