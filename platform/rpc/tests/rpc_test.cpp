/*
 * Runs the codec, the encrypted channel and the HTTP answer reader in one process, with byte
 * arrays and buffers in place of a network. The codec tests encode, damage and decode bytes. The
 * channel tests play both sides of the key exchange, several of them through shakeHands(); a
 * channel changes as frames pass through it, so the order of the seal and open calls is part of
 * what they check. The last test joins the layers: sealed frames, wrapped in HTTP, are cut into
 * pieces and put together again.
 */
#include "platform/rpc/channel.h"
#include "platform/rpc/codec.h"
#include "platform/rpc/http_message.h"
#include "tests/support/printers.h"

#include <QBuffer>
#include <QRandomGenerator>

namespace quvex::rpc {
namespace {

using namespace Qt::StringLiterals;

// Holds every type at least once, with the values that are easily spoilt: text beyond ASCII,
// milliseconds, a zero byte inside bytes, a null date-time, and an integer above 2^53, which would
// lose digits if it passed through a double.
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

// The whole exchange in its fixed order: the client's hello, the server's welcome, the client's
// proof. A refusal at any step throws, so a test that gets its ends can rely on both.
Ends shakeHands()
{
    const ClientHandshake handshake("key");
    Acceptance accepted = acceptHandshake("key", handshake.hello()).value();
    Channel client = handshake.finish(accepted.welcome).value();
    if (!accepted.channel.acceptsProof(client.proof()))
        throw Error("The proof was refused");
    return {client, accepted.channel};
}

TEST(Codec, KeepsEveryTypeAndTheOrderOfMembers)
{
    const Call call = decodeCall(encodeCall("Open", Sample));
    EXPECT_EQ(call.function, "Open");
    EXPECT_TRUE(call.parameters == Sample);
    // Written as "Large": lookup ignores case.
    EXPECT_EQ(call.parameters["large"].toLargeInt(), 558568047640711170);
    EXPECT_EQ(toJson(fromJson(R"({"a":[1,2.5,"钢",true,null]})")), R"({"a":[1,2.5,"钢",true,null]})");
}

TEST(Codec, RefusesDamagedBytes)
{
    const QByteArray bytes = encode(Sample);
    // Counts and lengths stand before their content, so any cut leaves something announced but
    // absent.
    for (qsizetype size = 0; size < bytes.size(); ++size)
        EXPECT_THROW(decode(bytes.first(size)), TransportError) << size;
    EXPECT_THROW(decode(bytes + 'x'), TransportError);
    // Without its last byte, the encoded array is a tag and a count of 1 with no element.
    // Repeated, each copy becomes the element of the one before, which makes arrays nested 100,000
    // deep; the depth limit has to stop them before the stack runs out.
    EXPECT_THROW(decode(encode(Array{Value()}).chopped(1).repeated(100'000)), TransportError);
    QByteArray repeated = encode(Record{{"a", 1}, {"b", 2}});
    // Renames the second member from "b" to "A", which equals "a" when case is ignored.
    repeated[repeated.indexOf('b')] = 'A';
    EXPECT_THROW(decode(repeated), TransportError) << "a name twice";

    // The fixed seed gives the same damage on every run. A changed byte may still decode, to
    // another value, so only some rounds need to be refused; an exception of any other type fails
    // the test.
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

TEST(Codec, NamesDifferInCaseOnlyAsQtComparesThem)
{
    const Record record{{"Token", 1}, {"Größe", 2}, {u"\u212Aelvin"_s, 3}, {"T", 4}};
    EXPECT_EQ(record["token"].toInt(), 1);
    EXPECT_EQ(record[u"TOKEN"].toInt(), 1);
    EXPECT_EQ(record[QLatin1StringView("tOkEn")].toInt(), 1);
    EXPECT_EQ(record[QUtf8StringView("GRÖSSE")].toInt(), 0);
    EXPECT_EQ(record[QUtf8StringView("GRÖßE")].toInt(), 2);
    EXPECT_EQ(record[u"größe"].toInt(), 2);
    EXPECT_EQ(record["kelvin"].toInt(), 3);
    EXPECT_EQ(record["t"].toInt(), 4);
    for (const char *other : {"Tokens", "Toke", "Tokén", "", "Token\u00e9"})
        EXPECT_FALSE(record.contains(QUtf8StringView(other))) << other;

    // add() takes a repeated name without complaint, which lets the test encode what decode() must
    // refuse.
    for (const auto &[first, second] : {std::pair{"Größe", "GRÖßE"}, {"kelvin", "\u212Aelvin"}, {"Ab", "aB"}}) {
        Record twice;
        twice.add(QString::fromUtf8(first), 1);
        twice.add(QString::fromUtf8(second), 2);
        EXPECT_THROW(decode(encode(twice)), TransportError) << first;
    }
    // Past the few members of a call, names are checked another way.
    for (const QString &again : {u"N3"_s, u"n19"_s, u"Größe"_s}) {
        Record wide{{"größe", 0}};
        for (int member = 0; member < 20; ++member)
            wide.add("n" + QString::number(member), member);
        EXPECT_EQ(decode(encode(wide)).record().size(), 21);
        wide.add(again, 1);
        EXPECT_THROW(decode(encode(wide)), TransportError) << again;
    }
}

// Comparing each name with all earlier ones would take some 45 billion comparisons here, so a
// return to that shows as a test that hardly ends.
TEST(Codec, ReadsARecordOfManyMembersInLinearTime)
{
    Record wide;
    for (int member = 0; member < 300'000; ++member)
        wide.add(QString::number(member), member);
    EXPECT_EQ(decode(encode(wide)).record().size(), 300'000);
}

TEST(Channel, BothSidesMustHoldTheKey)
{
    const ClientHandshake client("key");
    EXPECT_FALSE(acceptHandshake("other", client.hello()));
    // The client's own hello, sent back to it, is no welcome.
    EXPECT_FALSE(client.finish(client.hello()));
    // A welcome made with the right key still fails when it answers another client's hello.
    EXPECT_FALSE(client.finish(acceptHandshake("key", ClientHandshake("key").hello())->welcome));
}

TEST(Channel, AReplayedHelloYieldsNothingUsable)
{
    const ClientHandshake client("key");
    const QByteArray hello = client.hello();
    Acceptance original = acceptHandshake("key", hello).value();
    // The same hello is accepted twice, so accepting one proves nothing yet; the proof, which
    // depends on the server's fresh part, tells the two channels apart.
    Acceptance replayed = acceptHandshake("key", hello).value();
    EXPECT_NE(original.welcome, replayed.welcome) << "the server's part is fresh";

    Channel honest = client.finish(original.welcome).value();
    const QByteArray proof = honest.proof();
    EXPECT_FALSE(replayed.channel.acceptsProof(proof));
    EXPECT_FALSE(replayed.channel.acceptsProof(Channel(Key{}, Key{}).proof())) << "a guess";
    EXPECT_FALSE(replayed.channel.acceptsProof(honest.seal("a call", Compression::None))) << "not empty";
    EXPECT_TRUE(original.channel.acceptsProof(proof));
}

TEST(Channel, OpensEachFrameOnceAndOnlyInItsPlace)
{
    auto [client, server] = shakeHands();
    const QByteArray first = client.seal("first", Compression::None);
    const QByteArray second = client.seal("second", Compression::None);

    // The refusals come first on purpose: a frame out of turn, one cut short, one returned to its
    // sender and one from another connection. That `first` opens afterwards shows that failed
    // attempts do not move the server's place in the sequence.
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
    // The frame itself is small; the limit applies to the inflated message, here one byte too
    // long.
    EXPECT_THROW(server.open(client.seal(message, Compression::Default), message.size() - 1), TransportError);
}

TEST(Channel, SendsAsTheyAreTheMessagesThatCompressionWouldNotShrink)
{
    auto [client, server] = shakeHands();
    QByteArray noise(5000, Qt::Uninitialized);
    QRandomGenerator(1).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    // A short repetitive message and a longer random one both travel uncompressed, as the frame is
    // just 17 bytes longer than the message. The receiver still learns which level the sender
    // asked for.
    for (const QByteArray &message : {QByteArray(4000, 'x'), noise}) {
        const QByteArray frame = client.seal(message, Compression::Max);
        EXPECT_EQ(frame.size(), message.size() + 17);
        EXPECT_EQ(server.open(frame, message.size()), message);
        EXPECT_EQ(server.peerCompression(), Compression::Max);
    }
}

TEST(Channel, TakesMemoryAsTheMessageInflatesAndStopsWhenRefused)
{
    auto [client, server] = shakeHands();
    const QByteArray message(10 << 20, '\0');
    qsizetype taken = 0;
    const Reserve count = [&](qsizetype bytes) { taken += bytes; };
    EXPECT_EQ(server.open(client.seal(message, Compression::Fast), message.size(), count), message);
    // The upper bound leaves room for a buffer that grows in steps, but not for charging the
    // message many times over.
    EXPECT_GE(taken, message.size());
    EXPECT_LT(taken, 3 * message.size());

    struct Refused
    {
    };
    taken = 0;
    // Refuses once the total would pass 4 MiB, partway through the 10 MiB message. The exception
    // must come out as it was thrown, not as a TransportError.
    const Reserve upTo4Mb = [&](qsizetype bytes) {
        if (taken + bytes > 4 << 20)
            throw Refused();
        taken += bytes;
    };
    EXPECT_THROW(server.open(client.seal(message, Compression::Fast), message.size(), upTo4Mb), Refused);

    // Each null is a single byte in the message, so a budget that counted only input bytes would
    // miss nearly all the memory that the array takes.
    const QByteArray nulls = encodeCall("Open", {{"Nulls", Array(100'000)}});
    taken = 0;
    EXPECT_EQ(decodeCall(nulls, count).parameters["Nulls"].array().size(), 100'000);
    EXPECT_GE(taken, 100'000 * qsizetype(sizeof(Value)));
}

TEST(Reply, ItsFramesAreTakenAsTheyArriveInPiecesOfAnySize)
{
    auto [client, server] = shakeHands();
    const QByteArray part(5000, 'p');
    QByteArray frames;
    appendFramed(frames, server.seal(part, Compression::Default, FrameKind::Part));
    appendFramed(frames, server.seal("reply", Compression::None));
    QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Chunks of 1, 4, 13, 40 bytes and so on, so that their borders fall inside frames and have
    // nothing to do with where those begin.
    for (qsizetype at = 0, size = 1; at < frames.size(); at += size, size = size * 3 + 1) {
        const QByteArray chunk = frames.mid(at, size);
        // The extension after the size must be skipped by the reader.
        chunked += QByteArray::number(chunk.size(), 16) + ";x=y\r\n" + chunk + "\r\n";
    }
    chunked += "0\r\nTrailer: ignored\r\n\r\n";
    const QByteArray sized =
        "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(frames.size()) + "\r\n\r\n" + frames;

    for (const QByteArray &answerBytes : {chunked, sized}) {
        for (const qsizetype piece : {1, 7, 4096}) {
            // A fresh copy for each run: a channel that has opened these frames would refuse them
            // the next time.
            Channel reader = client;
            QByteArray arrived;
            QBuffer socket(&arrived);
            socket.open(QIODevice::ReadOnly);
            HttpAnswer answer;
            QList<std::pair<FrameKind, QByteArray>> messages;
            bool whole = false;
            for (qsizetype at = 0; at < answerBytes.size(); at += piece) {
                // Only the last piece may complete the answer.
                ASSERT_FALSE(whole);
                arrived += answerBytes.mid(at, piece);
                whole = answer.readFrom(socket);
                qsizetype taken = 0;
                // One piece may complete several frames or none. What is left after the removal
                // below is the start of the next frame, so `taken` begins at 0 again.
                while (const std::optional<QByteArray> frame = takeFramed(answer.body, taken, 1 << 20)) {
                    QByteArray message = reader.open(*frame, 1 << 20);
                    messages.emplace_back(reader.peerKind(), std::move(message));
                }
                answer.body.remove(0, taken);
            }
            EXPECT_TRUE(whole && answer.body.isEmpty()) << piece;
            EXPECT_EQ(messages,
                      (QList<std::pair<FrameKind, QByteArray>>{{FrameKind::Part, part}, {FrameKind::Whole, "reply"}}))
                << piece;
        }
    }

    HttpAnswer tooLarge;
    // Claims about 140 TB, far above twice LargestReply, and must fail on the size line alone,
    // with no data behind it.
    QByteArray claim = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n7fffffffffff\r\n";
    QBuffer socket(&claim);
    socket.open(QIODevice::ReadOnly);
    EXPECT_THROW(tooLarge.readFrom(socket), TransportError);
    HttpAnswer tooLong;
    // The number is just 1 after its zeros, so it is the length of the line that must be refused,
    // not its value.
    QByteArray longLine =
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + QByteArray(9000, '0') + "1\r\nx\r\n";
    QBuffer longSocket(&longLine);
    longSocket.open(QIODevice::ReadOnly);
    EXPECT_THROW(tooLong.readFrom(longSocket), TransportError);
    qsizetype offset = 0;
    // A frame announced as longer than the limit is refused from its first four bytes, without
    // waiting for the rest.
    EXPECT_THROW(takeFramed(QByteArray("\xff\xff\xff\x7f", 4), offset, 1 << 20), TransportError);
}

} // namespace
} // namespace quvex::rpc
