// What a holder of the key can make the server do by what it sends: the server's memory and time are bounded whatever
// the calls hold, and a refusal says why.

#include "middleware/comp/rf_connection.h"
#include "platform/data/dataset_stream.h"
#include "platform/data/parameters.h"
#include "platform/data/value_stream.h"
#include "server/tests/raw_client.h"
#include "tests/support/printers.h"
#include "tests/support/test_server.h"

#include <QFile>
#include <QThread>

#include <future>

namespace quvex::server {
namespace {

using namespace std::chrono_literals;
using enum rpc::FrameKind;

// Reads a memory figure of a process from its status file under /proc, where the kernel gives
// kilobytes: a "VmHWM:" entry of 524288 kB comes back as 512. `line` must include the colon, since
// what follows it is read as the number. Gives -1 when no entry starts with it.
qint64 memoryMb(qint64 process, const char *line)
{
    QFile status(QString("/proc/%1/status").arg(process));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &entry : status.readAll().split('\n')) {
        if (entry.startsWith(line))
            return entry.mid(qsizetype(strlen(line))).trimmed().split(' ').first().toLongLong() / 1024;
    }
    return -1;
}

/// A parameter stream of one parameter "P", written by hand: an array of `places` whose values are `values`, or, with
/// one place, a value of `type` whose bytes are `values`.
QByteArray parameterStream(FieldType type, int places, QByteArrayView values)
{
    ValueWriter writer;
    writer.writeType(vaList);
    for (const int number : {int(type), int(ptInput), 0, 0, 0, 0, places, 0, 0, 0})
        writer.writeInteger(number);
    writer.writeText("P");
    writer.writeText("");
    // A single value goes with its length ahead of it. The places of an array do not: their bytes
    // must already carry their own types, as the nulls of nullArray() do, and are written as they
    // stand.
    if (places <= 1)
        writer.writeInteger(values.size());
    writer.writeRaw(values);
    writer.writeType(vaNull);
    return writer.bytes();
}

/// As many nulls as bytes: the smallest values that a stream can hold.
QByteArray nullArray(int places)
{
    return parameterStream(FieldType::Unknown, places, QByteArray(places, char(vaNull)));
}

/// A table of one column, all of whose cells are NULL.
QByteArray nullTable(int rows)
{
    DatasetWriter writer({Field{"N", FieldType::Integer}});
    for (int row = 0; row < rows; ++row)
        writer.addNull();
    return parameterStream(FieldType::DataSet, 1, writer.finish());
}

/// Changes that insert rows of one NULL.
QByteArray nullInserts(int changes)
{
    DatasetWriter writer({Field{"N", FieldType::Integer}, Field{"Change", FieldType::Integer}});
    // A change takes two rows of the stream, so 4 << 20 changes write 8,388,608 rows, each a NULL
    // and the mark Inserted.
    for (int change = 0; change < 2 * changes; ++change) {
        writer.addNull();
        writer.addInteger(RowChange::Inserted);
    }
    return writer.finish();
}

/// Five digits make 100,000 rows.
constexpr char Digits[] =
    "CREATE TABLE Digit (N INT); INSERT INTO Digit VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9)";
// A row's number takes one digit from each of five copies of Digit: a = 3, b = 2 and zeros give
// 23, so the rows run from 0 to 99,999 without a repeat. `characters` sets the size of the result:
// 4000 make 400 million characters.
QString rowsOfText(int characters)
{
    return QString("SELECT a.N + 10 * b.N + 100 * c.N + 1000 * d.N + 10000 * e.N AS N, REPLICATE(N'x', %1) AS Note "
                   "FROM Digit a CROSS JOIN Digit b CROSS JOIN Digit c CROSS JOIN Digit d CROSS JOIN Digit e")
        .arg(characters);
}

// Gives each test a server of its own, with the ten digits and an empty Probe that shows by its
// rows which statements ran. A test signs in through a RawClient and puts the token it gets into
// its later calls.
class KeyHolder : public testing::Test
{
protected:
    KeyHolder() { server.sql(QString(Digits) + "; CREATE TABLE Probe (N INT)"); }

    rpc::Record statement(const QString &sql, const QString &token)
    {
        return {{"ConnectionDefName", "QUVEX"}, {"SQL", sql}, {"Token", token}, {"WithTransaction", true}};
    }
    static QString signIn(RawClient &client, const QString &name = "张三")
    {
        return client.call("Login", {{"UserName", name}, {"ConnectionDefName", "QUVEX"}, {"DeviceID", "D"}})["Token"]
            .toText();
    }
    /// A call that only a good token may make.
    static rpc::Value clientAddress(RawClient &client, const QString &token)
    {
        // The type of the reply tells the outcomes apart: text with the caller's address for a
        // token that holds, a boolean for one that does not.
        return client.call("Utils", {{"FunctionName", "GetClientAddr"}, {"Token", token}});
    }

    test::TestServer server;
};

TEST_F(KeyHolder, ASignInKeepsLittleAndEndsWithItsConnection)
{
    auto first = std::make_unique<RawClient>(server);
    const rpc::Value oversized =
        first->call("Login", {{"UserName", QString(1 << 20, 'x')}, {"ConnectionDefName", "QUVEX"}, {"DeviceID", "D"}});
    EXPECT_TRUE(oversized.isException());
    EXPECT_THAT(oversized.toText().toStdString(), testing::HasSubstr("用户名不能超过 50 个字"));
    const rpc::Value longDevice =
        first->call("Login", {{"UserName", "张三"}, {"ConnectionDefName", "QUVEX"}, {"DeviceID", QString(65, 'D')}});
    EXPECT_TRUE(longDevice.isException());

    QStringList tokens;
    // The loop variable hides the function of the same name, hence the qualified call. Five
    // sign-ins are one more than a connection keeps, so the first token has to give way while the
    // second to the fifth still hold.
    for (int signIn = 0; signIn < 5; ++signIn)
        tokens << KeyHolder::signIn(*first);
    EXPECT_TRUE(clientAddress(*first, tokens[0]).isBoolean()) << "a connection keeps four sessions";
    EXPECT_EQ(clientAddress(*first, tokens[1]).toText(), "127.0.0.1");
    EXPECT_EQ(clientAddress(*first, tokens[4]).toText(), "127.0.0.1");

    // Destroying the client closes its socket, and nothing signs the tokens out, so their end can
    // come from the closed connection alone.
    first.reset();
    RawClient second(server);
    // The server ends the sessions when it sees the connection close, which this waits for.
    rpc::Value reply;
    // Polls up to 1000 times with 10 ms between, about ten seconds at the least, and stops at the
    // first boolean.
    for (int attempt = 0; attempt < 1000 && !(reply = clientAddress(second, tokens[4])).isBoolean(); ++attempt)
        QThread::msleep(10);
    EXPECT_TRUE(reply.isBoolean()) << "a token ends with its connection";
    // A new sign-in on the same connection works, so the refusal above was of the token and not of
    // the connection.
    EXPECT_EQ(clientAddress(second, KeyHolder::signIn(second)).toText(), "127.0.0.1");
}

TEST_F(KeyHolder, WhatACallHoldsIsCountedAsItIsDecodedAndRefusedUnrunWhenItCannotFit)
{
    RawClient client(server);
    const QString token = signIn(client);
    struct Case
    {
        const char *what;
        QString function;
        rpc::Record parameters;
    };
    // Each is a few kilobytes on the wire, and would take a gigabyte or more as values. Were they read, their
    // statements would fail at once.
    rpc::Record array = statement("INSERT INTO Nowhere (N) VALUES (1)", token);
    // 40 << 20 is 41,943,040 places of one byte each, which compress to almost nothing because
    // they are all alike.
    array.set("Params", nullArray(40 << 20));
    rpc::Record table = statement("INSERT INTO Nowhere (N) SELECT N FROM :P", token);
    table.set("Params", nullTable(30 << 20));
    rpc::Record delta{{"ConnectionDefName", "QUVEX"}, {"Token", token}, {"Delta", nullInserts(4 << 20)}};
    for (const auto &[what, function, parameters] :
         {Case{"an array of nulls", "ExecSQL", array}, Case{"a table of nulls", "ExecSQL", table},
          Case{"a delta of inserts", "ApplyUpdates", delta}}) {
        const rpc::Value reply = client.call(function, parameters);
        // The refusal is an ordinary reply with a text, not an HTTP error. That the text names the
        // memory limit shows that the statement was not reached, as Nowhere does not exist and
        // would give another message.
        EXPECT_EQ(client.status, 200) << what;
        EXPECT_THAT(reply.toText().toStdString(), testing::HasSubstr("超出了服务器为一次调用留出的 256 MB 内存"))
            << what;
    }
    EXPECT_EQ(server.value("SELECT COUNT(*) FROM Probe"), "0");
    // VmHWM is the highest resident size since the process started, so it also catches memory that
    // was taken and given back before this line.
    EXPECT_LT(memoryMb(server.processId(), "VmHWM:"), 1024);

    rpc::Record fits = statement("INSERT INTO Probe (N) VALUES (1)", token);
    // An array runs the statement once for each place, so 1000 nulls insert 1000 rows, although
    // the statement does not use the parameter.
    fits.set("Params", nullArray(1000));
    EXPECT_EQ(client.call("ExecSQL", fits)["RowsAffected"].toInt(), 1000) << "all the memory is back";
}

TEST_F(KeyHolder, AReplyGoesInPartsAsItIsMadeOrIsRefusedSayingItIsTooLarge)
{
    RawClient client(server);
    const QString token = signIn(client);
    const rpc::Record open = statement(rowsOfText(4000), token);

    const rpc::Value whole = client.call("OpenTable", open);
    EXPECT_THAT(whole.toText().toStdString(), testing::HasSubstr("结果过大")) << "400 MB in one frame";
    // The client counts the bytes of the parts and lets them go, so RowCount comes from the
    // closing reply. Over 400,000,000 bytes pass while the server's peak stays under 1024 MB, so
    // it cannot have held the whole result.
    const rpc::Value parts = client.call("OpenTable", open, TakingParts);
    EXPECT_EQ(parts["RowCount"].toInt(), 100'000);
    EXPECT_GT(client.partBytes, 400'000'000);
    EXPECT_LT(memoryMb(server.processId(), "VmHWM:"), 1024);

    const rpc::Value small = client.call("OpenTable", statement(rowsOfText(10), token));
    EXPECT_EQ(small["RowCount"].toInt(), 100'000) << "what fits comes whole, as before";
}

TEST_F(KeyHolder, ACallEndsAtTheTimeLimitHoweverManyBatchesItRuns)
{
    server.setSetting("StatementSeconds", "1");
    // The client connects after the restart, since neither a connection nor its token would
    // outlive the old process.
    server.restart();
    RawClient client(server);
    const QString token = signIn(client);
    constexpr int Places = 2'000'000;
    QByteArray places;
    // A place is two bytes, its type and its value. The remainder keeps the value from 0 to 99,
    // within a signed byte, so two million places take 4,000,000 bytes.
    for (int place = 0; place < Places; ++place)
        places.append(char(vaInt8)).append(char(place % 100));
    for (const bool oneTransaction : {true, false}) {
        rpc::Record call = statement("INSERT INTO Probe (N) VALUES (:P)", token);
        call.set("WithTransaction", oneTransaction);
        call.set("Params", parameterStream(FieldType::Integer, Places, places));
        const rpc::Value reply = client.call("ExecSQL", call);
        EXPECT_THAT(reply.toText().toStdString(), testing::StartsWith("执行超时，操作已取消")) << oneTransaction;
    }
    // The rows counted are those of the second round, since the first ran as one transaction and
    // was cancelled. Fewer than two million shows that the limit cut the run short.
    const int inserted = server.value("SELECT COUNT(*) FROM Probe").toInt();
    EXPECT_GT(inserted, 0) << "each place stood alone in the second";
    EXPECT_LT(inserted, Places);
}

TEST_F(KeyHolder, ManyAtOnceStayWithinTheServersMemory)
{
    server.setSetting("MaxClients", "300");
    server.restart();
    const auto asKeyHolder = [&](const std::function<rpc::Record(const QString &)> &call, const QString &function,
                                 rpc::FrameKind kind) {
        // The arguments are captured by copy because the closure runs on another thread after
        // asKeyHolder() has returned and its parameters are gone. Being turned away as busy counts
        // as a good answer: what matters is that the server answers at all.
        return [&, call, function, kind] {
            RawClient client(server);
            const QString token = signIn(client);
            const rpc::Value reply = client.call(function, call(token), kind);
            return client.status == 200 || client.status == rpc::StatusBusy;
        };
    };
    std::vector<std::function<bool()>> calls;
    for (int login = 0; login < 20; ++login) {
        calls.push_back(asKeyHolder(
            [](const QString &) {
                return rpc::Record{{"UserName", QString(40 << 20, 'x')}, {"ConnectionDefName", "QUVEX"}};
            },
            "Login", Whole));
    }
    for (int array = 0; array < 3; ++array) {
        calls.push_back(asKeyHolder(
            [&](const QString &token) {
                rpc::Record call = statement("SELECT 1", token);
                call.set("Params", nullArray(40 << 20));
                return call;
            },
            "ExecSQL", Whole));
    }
    // Each asks for 100,000 rows of 5000 characters, 500 million in all, two as one frame and two
    // in parts, so both ways of replying compete for memory with the calls above.
    for (const rpc::FrameKind kind : {Whole, Whole, TakingParts, TakingParts}) {
        calls.push_back(
            asKeyHolder([&](const QString &token) { return statement(rowsOfText(5000), token); }, "OpenTable", kind));
    }

    std::vector<std::future<bool>> answered;
    // The futures must be kept until all calls have started: the destructor of a future from
    // std::async waits for its task, so dropping them would run the 27 calls one after another.
    for (const auto &call : calls)
        answered.push_back(std::async(std::launch::async, call));
    for (auto &each : answered)
        EXPECT_TRUE(each.get());
    const qint64 peak = memoryMb(server.processId(), "VmHWM:");
    qInfo("Peak memory %lld MB, now %lld MB", peak, memoryMb(server.processId(), "VmRSS:"));
    EXPECT_LT(peak, 1024);
    // A call on the ordinary connection shows that the server still works after the rush.
    EXPECT_TRUE(server.connection().ServerDateTime().isValid());
}

} // namespace
} // namespace quvex::server
