#include "platform/rpc/channel.h"
#include "platform/rpc/codec.h"
#include "tests/support/printers.h"

#include <QRandomGenerator>

namespace quvex::rpc {
namespace {

const Record Sample{{"Text", "O'Neil 钢"},
                    {"Time", QDateTime(QDate(2026, 3, 1), QTime(23, 59, 58, 997))},
                    {"Float", 12.345},
                    {"Null", Value()},
                    {"Bytes", QByteArray("\0\xff\1", 3)},
                    {"Large", qint64(558568047640711170)},
                    {"Nested", Array{-7, true, Exception{"失败"}, Record{{"0", QDateTime()}}}}};

struct Ends
{
    Channel client;
    Channel server;
};

Ends shakeHands()
{
    const ClientHandshake handshake("key");
    const Acceptance accepted = acceptHandshake("key", handshake.hello()).value();
    return {handshake.finish(accepted.welcome).value(), accepted.channel};
}

TEST(Codec, KeepsEveryTypeAndTheOrderOfMembers)
{
    const Call call = decodeCall(encodeCall("Open", Sample));
    EXPECT_EQ(call.function, "Open");
    EXPECT_TRUE(call.parameters == Sample);
    EXPECT_EQ(call.parameters["large"].toLargeInt(), 558568047640711170);
    EXPECT_EQ(toJson(fromJson(R"({"a":[1,2.5,"钢",true,null]})")), R"({"a":[1,2.5,"钢",true,null]})");
}

TEST(Codec, RefusesDamagedBytes)
{
    const QByteArray bytes = encode(Sample);
    for (qsizetype size = 0; size < bytes.size(); ++size)
        EXPECT_THROW(decode(bytes.first(size)), TransportError) << size;
    EXPECT_THROW(decode(bytes + 'x'), TransportError);
    EXPECT_THROW(decode(encode(Array{Value()}).chopped(1).repeated(100'000)), TransportError);

    QRandomGenerator random(1);
    int refused = 0;
    for (int round = 0; round < 2000; ++round) {
        QByteArray mutated = bytes;
        mutated[random.bounded(int(bytes.size()))] = char(random.bounded(256));
        try {
            decode(mutated);
        } catch (const TransportError &) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
}

TEST(Channel, BothSidesMustHoldTheKey)
{
    const ClientHandshake client("key");
    EXPECT_FALSE(acceptHandshake("other", client.hello()));
    EXPECT_FALSE(client.finish(client.hello()));
    EXPECT_FALSE(client.finish(acceptHandshake("key", ClientHandshake("key").hello())->welcome));
}

TEST(Channel, OpensEachFrameOnceAndOnlyInItsPlace)
{
    auto [client, server] = shakeHands();
    const QByteArray first = client.seal("first", Compression::None);
    const QByteArray second = client.seal("second", Compression::None);

    EXPECT_THROW(server.open(second, 100), TransportError);
    EXPECT_THROW(server.open(first.chopped(1), 100), TransportError);
    EXPECT_THROW(client.open(first, 100), TransportError);
    EXPECT_THROW(shakeHands().server.open(first, 100), TransportError);
    EXPECT_EQ(server.open(first, 100), "first");
    EXPECT_THROW(server.open(first, 100), TransportError);
    EXPECT_EQ(server.open(second, 100), "second");
}

TEST(Channel, CompressesButInflatesNoFurtherThanAllowed)
{
    auto [client, server] = shakeHands();
    const QByteArray message(100'000, 'x');
    for (const Compression level : {Compression::Fast, Compression::Default, Compression::Max}) {
        const QByteArray frame = client.seal(message, level);
        EXPECT_LT(frame.size(), 1000);
        EXPECT_EQ(server.open(frame, message.size()), message);
        EXPECT_EQ(server.peerCompression(), level);
    }
    EXPECT_THROW(server.open(client.seal(message, Compression::Default), message.size() - 1), TransportError);
}

} // namespace
} // namespace quvex::rpc
