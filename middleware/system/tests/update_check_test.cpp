/*
 * Checks how version texts are read and compared, and that a background check reports once, on the
 * main thread, and drops a request made meanwhile.
 */
#include "middleware/system/update_check.h"
#include "tests/support/printers.h"

#include <QThread>

namespace quvex {
namespace {

TEST(FileVersion, IsReadAsFarAsItGoesAndComparedByNumber)
{
    // Reading stops at the first part that is no number, and a part wraps at 16 bits: 70000 -
    // 65536 = 4464.
    const std::pair<QString, QString> cases[] = {
        {"2.0", "2.0.0.0"},          {"1.x.3.4", "1.0.0.0"},    {"1..3.4", "1.0.0.0"},
        {"1 . 2 .3.4.5", "1.2.3.4"}, {"70000.1", "4464.1.0.0"}, {"", "0.0.0.0"},
    };
    for (const auto &[text, read] : cases)
        EXPECT_EQ(TFileVersion::Create(text).ToString(), read);
    EXPECT_GT(TFileVersion::Create("1.10.0.0"), TFileVersion::Create("1.9.9.9"));
    EXPECT_EQ(TFileVersion::CreateForFile(QCoreApplication::applicationFilePath()), TFileVersion{});
    EXPECT_EQ(TFileVersion::CreateForFile("missing"), TFileVersion{});
}

TEST(UpdateCheck, ASecondRequestIsDroppedWhileTheFirstRuns)
{
    QList<TUpdateCheckInfo> results;
    const auto collect = [&](const TUpdateCheckInfo &info) {
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        results << info;
    };
    CheckUpdate({"http://127.0.0.1:1/update.ini"}, "QUVEX", {}, {}, collect);
    // Had this empty list been taken up, its result would carry no error.
    CheckUpdate({}, "QUVEX", {}, {}, collect);
    // The result comes through this thread's event queue, so events must be processed here.
    while (IsCheckingUpdate())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    ASSERT_EQ(results.size(), 1);
    EXPECT_FALSE(results[0].IsUpdateAvailable);
    EXPECT_NE(results[0].Error, "");
}

} // namespace
} // namespace quvex
