#include "middleware/mqtt/mqtt_parser.h"
#include "platform/core/errors.h"
#include "tests/support/printers.h"

#include <QRandomGenerator>

namespace quvex {
namespace {

using testing::ElementsAre;

class Codec : public testing::Test
{
protected:
    Codec()
    {
        writer.OnSend = [this](quint16, int, const QByteArray &packet) { written += packet; };
        reader.OnSetWill = [this](auto topic, auto payload, int qos, bool retained) {
            note("will", topic, payload, qos, retained);
        };
        reader.OnConnect = [this](auto protocol, int version, const MQTTConnect &c) {
            note(protocol, version, c.ClientID, c.UserName, c.Password, c.KeepAlive, c.Clean);
        };
        reader.OnConnAck = [this](int code) { note(ConnAckText(code)); };
        reader.OnPublish = [this](int id, auto topic, auto payload) { note("publish", id, topic, payload.size()); };
        reader.OnSubscribe = [this](int id, auto list) {
            note("sub", id, list.value(1).topic, int(list.value(1).qos));
        };
        reader.OnSubAck = [this](int id, auto granted) { note("suback", id, granted.size()); };
        reader.OnUnsubscribe = [this](int id, auto topics) { note("unsub", id, topics.join(u',')); };
        reader.OnUnsubAck = [this](int id) { note("unsuback", id); };
        reader.OnPing = [this] { note("ping"); };
    }

    void note(const auto &...values) { events << QStringList{QVariant(values).toString()...}.join(u' '); }
    QByteArray takeHex() { return std::exchange(written, {}).toHex(' '); }

    TMQTTParser writer;
    TMQTTParser reader;
    QByteArray written;
    QStringList events;
};

TEST_F(Codec, WritesTheBytesOfTheProtocol)
{
    writer.SendConnect({.ClientID = "abc", .KeepAlive = 120, .Clean = true});
    EXPECT_EQ(takeHex(), "12 11 00 06 4d 51 49 73 64 70 03 02 00 78 00 03 61 62 63");
    writer.SetWill("t", "m", qtAtLeastOnce, true);
    writer.SendBrokerConnect({});
    EXPECT_EQ(takeHex(), "02 14 00 06 4d 51 49 73 64 70 03 2c 00 00 00 00 00 01 74 00 01 6d");
    writer.SendPublish(7, "t", "m", qtAtMostOnce, false, true);
    writer.SendPubRel(258, true);
    EXPECT_EQ(takeHex(), "31 04 00 01 74 6d 6a 02 01 02");
    writer.SendPublish(7, "t", QByteArray(316, 'x'), qtExactlyOnce, true);
    EXPECT_EQ(takeHex().first(23), "3c c1 02 00 01 74 00 07");
    EXPECT_THROW(writer.SendPublish(1, QString(70'000, u't'), "", qtAtMostOnce), Error);
}

TEST_F(Codec, ReadsPacketsInPiecesOfAnySize)
{
    writer.SetWill("gone", "bye", qtExactlyOnce, true);
    writer.SendConnect({"id", "用户", "secret", 30, true});
    writer.SendConnAck(4);
    writer.SendPublish(9, "车间/1", QByteArray(20'000, 0), qtAtLeastOnce);
    writer.SendSubscribe(2, {{"a"}, {"b/#", qtExactlyOnce}});
    writer.SendSubAck(2, {qtAtMostOnce, qtAtLeastOnce});
    writer.SendUnsubscribe(3, {"a", "b/#"});
    writer.SendUnsubAck(258);
    writer.SendPing();

    for (const qsizetype piece : {qsizetype(1), qsizetype(7), written.size()}) {
        for (qsizetype at = 0; at < written.size(); at += piece)
            reader.Parse(written.mid(at, piece));
        EXPECT_THAT(std::exchange(events, {}), ElementsAre("will gone bye 2 true", "MQIsdp 3 id 用户 secret 30 true",
                                                           "BAD LOGIN", "publish 9 车间/1 20000", "sub 2 b/# 2",
                                                           "suback 2 2", "unsub 3 a,b/#", "unsuback 258", "ping"));
    }
}

TEST_F(Codec, MalformedPacketsAreSkipped)
{
    for (const char *hex : {"20 03 00 00 00", "b0 01 01", "c0 01 00", "f0 02 01 02", "30 03 00 01 74", "10 00",
                            "30 04 ff ff 74 6d", "32 04 00 02 74 74", "82 01 00", "30 ff ff ff ff"}) {
        reader.Parse(QByteArray::fromHex(hex) + QByteArray::fromHex("c0 00"));
        EXPECT_THAT(std::exchange(events, {}), ElementsAre("ping")) << hex;
    }

    QRandomGenerator random(1);
    for (int round = 0; round < 20'000; ++round) {
        QByteArray body(random.bounded(16), 0);
        std::ranges::generate(body, [&] { return char(random.bounded(2) ? random.bounded(4) : random()); });
        reader.Parse(char(random()) + (char(body.size()) + body) + QByteArray::fromHex("c0 00"));
        ASSERT_TRUE(std::exchange(events, {}).endsWith("ping"));
    }
}

TEST(Topics, MatchLevelByLevel)
{
    const std::tuple<QString, QString, bool> cases[] = {
        {"a/#", "a", true},  {"a/#", "a/b/c", true}, {"#", "/x", true},       {"a/+", "a/", true},
        {"a/+", "a", false}, {"a/b", "A/b", false},  {"a/+", "a/b/c", false}, {"a/b/#", "a", false},
        {"a#", "ab", false}, {"#/b", "a/b", false},  {"#/b", "#/b", true},
    };
    for (const auto &[filter, topic, matches] : cases)
        EXPECT_EQ(TopicMatches(filter, topic), matches) << filter << " on " << topic;
}

} // namespace
} // namespace quvex
