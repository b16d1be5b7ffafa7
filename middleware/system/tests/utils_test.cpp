/*
 * Exercises the text and file helpers, the progress reports, the JSON records and the id worker,
 * with no state shared between tests. The progress meter is given its milliseconds and the id
 * worker its clock, so the expected numbers are exact. Files are made in temporary folders that go
 * with the test.
 */
#include "middleware/system/progress_file_stream.h"
#include "middleware/system/server_records.h"
#include "middleware/system/snowflake.h"
#include "middleware/system/utils.h"
#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "tests/support/printers.h"

#include <QBuffer>
#include <QTemporaryDir>

namespace quvex {
namespace {

TEST(Utils, EncodesTexts)
{
    const QString path = "Org1\\file\\签 收+~(1)!.pdf";
    // A space becomes + and a real + becomes %2B, so that decoding can tell them apart.
    EXPECT_EQ(URLEncode(path), "Org1%5Cfile%5C%E7%AD%BE+%E6%94%B6%2B%7E(1)!.pdf");
    EXPECT_EQ(URLDecode(URLEncode(path)), path);
    EXPECT_EQ(Base64Encode("钢a"), "6ZKiYQ==");
    EXPECT_EQ(MD5OfText(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Utils, KnowsVehiclePlates)
{
    for (const char *plate : {"粤B12345", "苏EA888挂"})
        EXPECT_TRUE(IsVehiclePlate(plate)) << plate;
    for (const char *plate : {"粤b12345", "粤B1234", "粤B123456", ""})
        EXPECT_FALSE(IsVehiclePlate(plate)) << plate;
}

TEST(Utils, FindsAFreeFileName)
{
    const QTemporaryDir folder;
    // The dot in the folder's name must not count as the start of a suffix, and of a.b.zip only
    // .zip is one.
    for (const char *name : {"v1.2/a.b.zip", "v1.2/a.b(1).zip", "v1.2/plain"})
        writeFile(folder.filePath(name), "xy");
    EXPECT_EQ(UniqueFileName(folder.filePath("v1.2/a.b.zip")), folder.filePath("v1.2/a.b(2).zip"));
    EXPECT_EQ(UniqueFileName(folder.filePath("v1.2/plain")), folder.filePath("v1.2/plain(1)"));
    EXPECT_EQ(GetFileSizeByName(folder.filePath("v1.2\\plain")), 2);
    EXPECT_EQ(GetFileSizeByName(folder.filePath("missing")), -1);
}

TEST(Utils, HashingReportsAndCanBeCancelled)
{
    QByteArray content(12 << 20, 'x');
    QBuffer stream(&content);
    stream.open(QIODevice::ReadOnly);
    QList<qint64> reports;
    EXPECT_EQ(StreamMD5(stream, [&](qint64, qint64 read, bool &) { reports << (read >> 20); }), MD5OfBytes(content));
    EXPECT_THAT(reports, testing::ElementsAre(11, 12));
    stream.reset();
    EXPECT_EQ(StreamMD5(stream, [](qint64, qint64, bool &cancel) { cancel = true; }), "");
}

TEST(Progress, ReportsEachSecondAndAtTheEndAlsoWhenCrawling)
{
    ProgressMeter meter;
    // At 5000 ms one byte has come, less than one per second; the rate counts as 1, so 999 bytes
    // need 999'000 ms. The next speed covers its interval alone, (201 - 1) / 2 s = 100, and the
    // last the whole transfer, 1000 / 7.001 s = 142.
    EXPECT_FALSE(meter.update(1, 1000, 999));
    EXPECT_EQ(meter.update(1, 1000, 5000)->TimeLeft, 999'000);
    EXPECT_EQ(meter.update(201, 1000, 7000)->Speed, 100);
    EXPECT_EQ(meter.update(1000, 1000, 7001)->Speed, 142);
}

TEST(Progress, AFileReportsItsEndAndStopsWhenCancelled)
{
    const QTemporaryDir folder;
    writeFile(folder.filePath("f"), QByteArray(3'000'000, 'x'));
    TProgressFileStream stream(folder.filePath("f"), QIODevice::ReadOnly);
    TransferProgress last;
    stream.OnProgress = [&](const TransferProgress &progress, bool &cancel) {
        last = progress;
        cancel = progress.ReadCount == progress.ContentLength;
    };
    while (!stream.read(1 << 20).isEmpty()) {
    }
    EXPECT_EQ(last.ReadCount, 3'000'000);
    EXPECT_EQ(last.TimeLeft, 0);
    // Cancelling lasts: even back at the start, a read yields nothing.
    stream.seek(0);
    EXPECT_EQ(stream.read(10), "");
}

TEST(ServerRecords, TravelAsJson)
{
    TServerInfo info{.Version = "1.0", .DateTime = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))};
    // Larger than 2^53, so a detour through a double would change its last digits.
    info.RunningStatus.DataInTotal = 558568047640711170;
    EXPECT_TRUE(info.ToJSON().contains(R"("FDateTime":"2026-01-02T03:04:05.000Z")"));
    const TServerInfo read = TServerInfo::FromJSON(info.ToJSON(true));
    EXPECT_EQ(read.DateTime, info.DateTime);
    EXPECT_EQ(read.RunningStatus.DataInTotal, 558568047640711170);
    EXPECT_EQ(TRFFileInfo::ListFromJSON(R"([{"Name":"a"}])").at(0).Size, -1);
    EXPECT_THROW(TRFFileInfo::FromJSON(R"({"Size":"big"})"), Error);
}

TEST(Snowflake, CountsWithinAMillisecondAndWaitsWhenItIsFull)
{
    int readings = 0;
    // Each id takes one reading, so 4096 ids fit before the clock moves. The next one finds the
    // sequence full, and the worker reads on until reading 4101 gives the following millisecond.
    TSnowflakeIdWorker worker([&] { return 1'576'108'800'005 + (++readings > 4100); });
    const qint64 first = 5 << 22 | 1 << 17 | 1 << 12;
    for (int sequence = 0; sequence < 4096; ++sequence)
        ASSERT_EQ(worker.NextId(), first + sequence);
    EXPECT_EQ(worker.NextId(), first + (1 << 22));
}

TEST(Snowflake, RefusesAClockThatWentBack)
{
    // The first id takes 0; the second reads -3, sleeps and goes on with 1. The third reads -2
    // twice and gives up, 3 ms behind; the fourth reads -10 and gives up at once, 11 ms behind.
    QList<qint64> steps{0, -3, 1, -2, -2, -10};
    TSnowflakeIdWorker worker([&] { return 1'700'000'000'000 + steps.takeFirst(); });
    const qint64 first = worker.NextId();
    EXPECT_GT(worker.NextId(), first);
    EXPECT_THROW(worker.NextId(), Error);
    EXPECT_THAT([&] { worker.NextId(); }, testing::ThrowsMessage<Error>(testing::HasSubstr("for 11 milliseconds")));
    EXPECT_THROW(worker.SetEpoch(QDateTime::currentDateTime().addDays(1)), Error);
}

} // namespace
} // namespace quvex
