/*
 * Drives a running server over its wire protocol and checks what it runs, refuses and survives
 * when frames are damaged, tokens are bad, connections drop or calls never end. Ordinary calls go
 * through the fixture's `link`; a RawClient seals and sends frames by hand where a test must
 * misuse them or look at single frames, and a Relay stands between the two sides to record
 * traffic, lose a reply or drop connections. The rows of Probe are the evidence of which inserts
 * really ran. A changed setting is followed by a restart, after which `link` has to connect again
 * before a call is built, because calls carry its current token.
 */
#include "middleware/comp/rf_connection.h"
#include "platform/data/dataset_stream.h"
#include "platform/rpc/channel.h"
#include "platform/rpc/codec.h"
#include "platform/rpc/http_message.h"
#include "server/tests/raw_client.h"
#include "tests/support/printers.h"
#include "tests/support/relay.h"
#include "tests/support/test_server.h"

#include <QThread>

namespace quvex::server {
namespace {

using test::Relay;

class Protocol : public testing::Test
{
protected:
    Protocol()
    {
        server.sql("CREATE TABLE Probe (Note NVARCHAR(50))");
        link.EnsureConnected();
    }

    // The token is read when the record is built, so a record made before a new sign-in still
    // carries the old one.
    rpc::Record statement(const QString &sql = "INSERT INTO Probe (Note) VALUES ('secret')")
    {
        return {{"ConnectionDefName", "QUVEX"}, {"SQL", sql}, {"Token", link.AccessToken()}, {"WithTransaction", true}};
    }
    QByteArray insertCall() { return rpc::encodeCall("ExecSQL", statement()); }
    QString rowCount() { return server.value("SELECT COUNT(*) FROM Probe"); }

    test::TestServer server;
    // Must stay below `server`: members are initialised in the order of declaration, and this
    // reference is taken from it.
    TRFConnection &link = server.connection();
};

TEST_F(Protocol, ABrokenFrameRunsNothingAndLeavesTheServerUp)
{
    using enum rpc::Compression;
    RawClient honest(server);
    // The frame is sealed once and sent three times. The first runs and leaves the single row
    // counted at the end; the same bytes are then refused on this connection and on one with a
    // handshake of its own.
    const QByteArray frame = honest.channel->seal(insertCall(), None);
    ASSERT_EQ(honest.post(frame).status, 200);
    EXPECT_EQ(honest.post(frame).status, 400) << "replayed";
    EXPECT_EQ(RawClient(server).post(frame).status, 400) << "replayed on another connection";

    RawClient cut(server);
    // The length announced is that of the shortened body, so the HTTP message is complete and it
    // is the frame inside that lacks its last byte.
    EXPECT_EQ(cut.post(cut.channel->seal(insertCall(), None).chopped(1)).status, 400);
    RawClient chunked(server);
    const QByteArray sealed = chunked.channel->seal(insertCall(), None);
    // Written straight to the socket because send() always announces a length. A chunk gives its
    // size in hexadecimal, and the chunk of size 0 ends the body.
    chunked.socket.write("POST " + QByteArray(rpc::DefaultModulePath)
                         + " HTTP/1.1\r\nHost: localhost\r\n"
                           "Content-Type: application/octet-stream\r\nTransfer-Encoding: chunked\r\n\r\n"
                         + QByteArray::number(sealed.size(), 16) + "\r\n" + sealed + "\r\n0\r\n\r\n");
    EXPECT_EQ(chunked.receive().status, 400) << "a call announces its length";
    RawClient oversized(server);
    // Announces 1,073,741,824 bytes but sends a short frame. The 413 therefore has to come from
    // the header, without waiting for the rest of the body.
    EXPECT_EQ(oversized.post(oversized.channel->seal(insertCall(), None), 1 << 30).status, 413);

    rpc::Record padded = statement();
    // 104,857,600 zero bytes shrink to under 10,000 on the wire, so the size of the frame gives no
    // warning and the limit has to hold while it is unpacked.
    padded.set("Padding", QByteArray(100 << 20, 0));
    RawClient bomber(server);
    const QByteArray bomb = bomber.channel->seal(rpc::encodeCall("ExecSQL", padded), Default);
    EXPECT_LT(bomb.size(), 10'000);
    EXPECT_EQ(bomber.post(bomb).status, 400);

    link.Disconnect();
    link.SecureKey = "a key that is not the server's";
    EXPECT_THROW(link.Call("ExecSQL", statement(), 0), rpc::TransportError);
    // Gives the link its proper settings back, which the last checks need in order to reach the
    // server.
    server.configure(link);

    EXPECT_EQ(rowCount(), "1");
    EXPECT_TRUE(link.ServerDateTime().isValid());
    EXPECT_FALSE(server.log().contains(server.secureKey()));
}

TEST_F(Protocol, EveryFunctionThatTakesATokenChecksIt)
{
    rpc::Record parameters = statement();
    parameters.set("Token", "guessed");
    for (const char *function : {"OpenTable",
                                 "OpenDataSets",
                                 "ExecSQL",
                                 "PrepareSQL",
                                 "ApplyUpdates",
                                 "MultiTableUpdates",
                                 "ExecStoredProc",
                                 "OpenStoredProc",
                                 "PrepareStoredProc",
                                 "FileDownload",
                                 "FileUpload",
                                 "FileMD5",
                                 "GetFileInfo",
                                 "ListFiles",
                                 "FileOperations",
                                 "GetUploadRootPath",
                                 "GetTableNames",
                                 "GetFieldNames",
                                 "GetKeyFieldNames",
                                 "GetServerInfo",
                                 "GetClients",
                                 "SendMessage",
                                 "AddConnectionDef",
                                 "Logout",
                                 "Utils"}) {
        EXPECT_TRUE(link.Call(function, parameters, 0).isBoolean()) << function;
        // With a good token and no other parameters a function may well fail, but not with a
        // boolean. This shows that the boolean above was about the token and not about the
        // function.
        EXPECT_FALSE(link.Call(function, {{"Token", link.AccessToken()}}, 0).isBoolean()) << function;
        // Logout is among the functions, so the link signs in anew before the next one is tried.
        link.Login();
    }
    EXPECT_EQ(rowCount(), "0");
}

TEST_F(Protocol, AnIdleTokenExpires)
{
    server.setSetting("TokenIdleSeconds", "1");
    server.restart();
    link.EnsureConnected();
    // Just over the limit of 1 second set above.
    QThread::msleep(1100);
    EXPECT_TRUE(link.Call("ExecSQL", statement(), 0).isBoolean());
}

TEST_F(Protocol, TheWireShowsNothingAndALostReplyIsNotAskedForAgain)
{
    Relay relay(server.port());
    link.ServerPort = QString::number(relay.serverPort());
    // Compressed text would not be found in the recorded bytes even if it were sent in the clear,
    // so compression is off to make the search below mean something.
    link.Compression = rpc::Compression::None;
    link.EnsureConnected();
    const QByteArray token = link.AccessToken().toUtf8();

    relay.loseNextReply = true;
    // The server has run the insert by the time its reply is lost. The client cannot know that, so
    // it must report the failure: sending the call again would leave two rows, and the count below
    // would not be 1.
    EXPECT_THROW(link.Call("ExecSQL", statement(), 0), rpc::TransportError);
    link.EnsureConnected();
    EXPECT_TRUE(link.Call("OpenTable", statement("SELECT * FROM Probe"), 0).isRecord());
    EXPECT_EQ(rowCount(), "1");

    // Proves that the relay did record the traffic, without which the absence of the other texts
    // would show nothing.
    EXPECT_TRUE(relay.seen.contains("POST /RemoteFunction"));
    for (const QByteArray &text : {QByteArray("INSERT"), QByteArray("secret"), token, server.secureKey().toUtf8()})
        EXPECT_FALSE(relay.seen.contains(text)) << text.data();
}

TEST_F(Protocol, ALargeResultComesInPartsAheadOfItsReplyOnlyWhenAskedFor)
{
    using enum rpc::FrameKind;
    server.sql("CREATE TABLE Digit (N INT); INSERT INTO Digit VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9)");
    const rpc::Record open = statement(R"(
        SELECT a.N + 10 * b.N + 100 * c.N + 1000 * d.N AS N, REPLICATE(N'钢', 30) AS Note
        FROM Digit a CROSS JOIN Digit b CROSS JOIN Digit c CROSS JOIN Digit d)");
    RawClient raw(server);
    const auto framesOf = [&](rpc::FrameKind kind) {
        const rpc::HttpAnswer answer =
            raw.post(raw.channel->seal(rpc::encodeCall("OpenTable", open), rpc::Compression::Fast, kind));
        EXPECT_EQ(answer.status, 200);
        std::vector<std::pair<rpc::FrameKind, QByteArray>> frames;
        qsizetype offset = 0;
        // takeFramed() moves `offset` past each frame it takes and gives nothing when no whole
        // frame is left. Ending exactly at the size of the body shows that no stray bytes follow
        // the last frame.
        while (std::optional<QByteArray> frame = rpc::takeFramed(answer.body, offset, rpc::LargestReply)) {
            // Frames are opened in the order they came, and the kind is asked for after opening
            // because it belongs to the frame just opened.
            QByteArray message = raw.channel->open(*frame, rpc::LargestReply);
            frames.emplace_back(raw.channel->peerKind(), std::move(message));
        }
        EXPECT_EQ(offset, answer.body.size());
        return frames;
    };
    // Joins the rows of an answer whichever way it came. A part is a piece of the dataset itself,
    // while the closing reply is a record that holds its piece under DataSet. Writing the joined
    // table out again gives bytes that do not depend on where the parts were cut, so two answers
    // can be compared.
    const auto rowsOf = [](const auto &frames) {
        DatasetReader reader;
        for (const auto &[kind, message] : frames)
            reader.read(kind == Part ? message : rpc::decode(message)["DataSet"]["0"].toBytes());
        MemoryTable table;
        reader.finish(table);
        return writeDataset(table);
    };

    const auto whole = framesOf(Whole);
    ASSERT_EQ(whole.size(), 1);
    EXPECT_EQ(whole.front().first, Whole);
    const auto parted = framesOf(TakingParts);
    ASSERT_GT(parted.size(), 2);
    // All frames but one are parts, and the next line puts the one whole reply at the end.
    EXPECT_EQ(std::ranges::count(parted, Part, &std::pair<rpc::FrameKind, QByteArray>::first), parted.size() - 1);
    EXPECT_EQ(parted.back().first, Whole);
    EXPECT_EQ(rowsOf(parted), rowsOf(whole));
    // The next reply of the connection is sent in parts as the first was.
    EXPECT_EQ(rowsOf(framesOf(TakingParts)), rowsOf(whole));
    MemoryTable table;
    readDataset(table, rowsOf(parted));
    EXPECT_EQ(table.rowCount(), 10'000);
}

TEST_F(Protocol, AClientThatHangsUpAmidAReplyInPartsEndsOnlyItsCall)
{
    server.sql("CREATE TABLE Digit (N INT); INSERT INTO Digit VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9)");
    // Far more than the connection holds on its way, uncompressed, so that the server is still sending when it goes.
    const rpc::Record open = statement(R"(
        SELECT a.N + 10 * b.N + 100 * c.N + 1000 * d.N + 10000 * e.N AS N, REPLICATE(N'钢', 300) AS Note
        FROM Digit a CROSS JOIN Digit b CROSS JOIN Digit c CROSS JOIN Digit d CROSS JOIN Digit e)");
    for (int round = 0; round < 3; ++round) {
        RawClient raw(server);
        raw.send(
            raw.channel->seal(rpc::encodeCall("OpenTable", open), rpc::Compression::None, rpc::FrameKind::TakingParts));
        // The first bytes have arrived, so the reply is under way when abort() drops the
        // connection at once, without a proper close.
        ASSERT_TRUE(raw.socket.waitForReadyRead(120'000));
        raw.socket.abort();
    }
    EXPECT_EQ(rowCount(), "0");
    EXPECT_TRUE(link.ServerDateTime().isValid());
}

TEST_F(Protocol, AConnectionClosedWhileItOpensIsOpenedAgainAFewTimes)
{
    Relay relay(server.port());
    link.Disconnect();
    link.ServerPort = QString::number(relay.serverPort());
    // Three openings are closed and the fourth gets through, after which the call runs once.
    relay.dropConnections = 3;
    link.EnsureConnected();
    link.Call("ExecSQL", statement(), 0);
    EXPECT_EQ(rowCount(), "1");

    link.Disconnect();
    relay.dropConnections = 4;
    EXPECT_THAT([&] { link.EnsureConnected(); },
                testing::ThrowsMessage<rpc::TransportError>(testing::StartsWith("#10065:")));
    // With four to drop, the link gives up. Nothing left to drop means it tried four times, and a
    // fifth try would have got through, so four is the whole number of its attempts.
    EXPECT_EQ(relay.dropConnections, 0);
}

TEST_F(Protocol, ARunawayBatchEndsAtEitherSidesLimit)
{
    // Switches @n between 0 and 1, so the loop cannot end by overflowing and a time limit has to
    // stop it.
    const QString endless = "DECLARE @n INT = 0 WHILE 1 = 1 SET @n = 1 - @n";
    server.setSetting("StatementSeconds", "2");
    server.restart();
    link.EnsureConnected();
    // The client's 1000 ms pass before the server's 2 seconds, so the client gives up and throws.
    // The second call sets no such limit, so the server's comes first and arrives as a reply that
    // holds an exception.
    EXPECT_THAT([&] { link.Call("ExecSQL", statement(endless), 1000); },
                testing::ThrowsMessage<rpc::TransportError>(testing::StartsWith("#10060:")));
    link.EnsureConnected();
    EXPECT_TRUE(link.Call("ExecSQL", statement(endless), 0).isException());
}

TEST_F(Protocol, WritersAtTheSameTimeLoseNothing)
{
    server.sql("INSERT INTO Probe (Note) VALUES ('0')");
    // Reads and writes in two statements, so the calls must not overlap: if two both read 5, both
    // write 6 and one count is lost.
    const rpc::Record count =
        statement("DECLARE @n INT SELECT @n = CAST(Note AS INT) FROM Probe UPDATE Probe SET Note = @n + 1");
    std::array<TRFConnection, 8> clients;
    QEventLoop loop;
    int waiting = 0;
    for (TRFConnection &client : clients) {
        server.configure(client);
        // `waiting` rises to 80 as eight clients queue ten calls each and falls with each reply,
        // so the last reply ends the loop.
        for (int call = 0; call < 10; ++call, ++waiting) {
            client.CallAsync("ExecSQL", count, &loop, [&](const rpc::Value &reply) {
                EXPECT_TRUE(reply.isRecord()) << reply.toText();
                if (--waiting == 0)
                    loop.quit();
            });
        }
    }
    loop.exec();
    // The server is killed rather than stopped, so the 80 must already have been stored when the
    // replies were sent.
    server.kill();
    EXPECT_EQ(server.value("SELECT Note FROM Probe"), "80");
}

} // namespace
} // namespace quvex::server
