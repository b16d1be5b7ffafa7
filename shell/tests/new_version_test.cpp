/*
 * Runs the update check against a test server: a release description is written and signed on the
 * server side, the menu command starts the check, and the caption and message of its dialog are
 * compared. A shell script stands in for the update program and records its argument, so a
 * hand-over shows as a file named arguments, and its absence means that nothing was started. Both
 * the check and the script run beside the test, which therefore polls for their results.
 */
#include "middleware/system/update_check.h"
#include "platform/core/files.h"
#include "server/installation/installation.h"
#include "shell/session/session.h"
#include "tests/support/clerk.h"

#include <QTest>

namespace quvex::test {
namespace {

class NewVersion : public testing::Test
{
protected:
    NewVersion()
    {
        // A check already under way must end before the update program is replaced.
        awaitCheck();
        // In place of the update program, which would end every client on this computer.
        writeFile(folder + "update", "#!/bin/sh\nprintf '%s' \"$*\" > noted && mv noted arguments\n");
        // The script has to be executable to be started. It writes noted first and then renames
        // it, so arguments appears with its content complete.
        QFile::setPermissions(folder + "update", QFile::ReadOwner | QFile::ExeOwner);
    }

    static void awaitCheck()
    {
        // ASSERT_TRUE leaves just this function, so after a timeout the caller goes on and fails
        // at its own expectations.
        ASSERT_TRUE(QTest::qWaitFor([] { return !IsCheckingUpdate(); }, PatienceMs));
    }

    /// As "quvex-server publish" would describe a release, signed.
    void publish(const QString &keys)
    {
        writeFile(clerk.server.filePath("update.ini"), "[quvex]\n" + keys.toUtf8());
        server::Installation(clerk.server.directory()).signDescription();
    }

    /// What the menu's check says, answered with `button`.
    QString check(const QString &button)
    {
        QString said;
        clerk.desktop.onDialog([&](Window &dialog) {
            said = dialog.caption() + '|' + dialog.text("Message");
            dialog.press(button);
        });
        // The handler must be registered before the command runs. Without a dialog the result
        // stays empty.
        clerk.run("HP_03");
        awaitCheck();
        return said;
    }

    QString handOver() const
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(folder + "arguments"); }, PatienceMs));
        return QByteArray::fromBase64(readFile(folder + "arguments"));
    }

    static constexpr int PatienceMs = 60'000;
    Clerk clerk{Data::Empty};
    // Declared after clerk, so the session's path is read once the clerk has been set up.
    const QString folder = session().appPath;
};

TEST_F(NewVersion, TheMenuSaysWhatTheServerHas)
{
    for (const char *leftover : {"update.zip", "QUVEX.old", "update.old"})
        writeFile(folder + leftover, "");
    EXPECT_EQ(check("OK"), "提示|您使用的版本已是最新版！");
    EXPECT_EQ(QDir(folder).entryList({"*.zip", "*.old"}), QStringList());

    publish("Version=" + versions());
    EXPECT_EQ(check("OK"), "提示|您使用的版本已是最新版！");
    publish("Version=99.1\nForceUpdate=true");
    // 99.1 is shown filled up to four parts. ForceUpdate does not suppress the question when the
    // check comes from the menu.
    EXPECT_EQ(check("No"), "更新|发现新版本：v99.1.0.0\r\n\r\n\r\n现在是否要更新?");
    EXPECT_FALSE(QFile::exists(folder + "arguments"));

    check("Yes");
    EXPECT_EQ(handOver(), R"({"ExeNames":["QUVEX"],"Urls":[")" + clerk.server.url("/downloads/update.ini")
                              + R"("],"Name":"QUVEX","RootPath":"","Description":"","StyleName":"",)"
                                R"("Standalone":false,"ZipPassword":""})");

    // Changed on the way, or by a key holder, it offers nothing.
    QFile::remove(folder + "arguments");
    // Written without signing, so the signature left by the last publish no longer fits this text.
    writeFile(clerk.server.filePath("update.ini"), "[quvex]\nVersion=99.2\nForceUpdate=1");
    EXPECT_EQ(check("OK"),
              "错误|" + clerk.server.url("/downloads/update.ini") + " 的签名不正确，其中所说的版本未予采用");
    publish("Version=99.1");
    QFile::remove(clerk.server.filePath("update.ini.sig"));
    EXPECT_THAT(check("OK").toStdString(), testing::StartsWith("错误|"));
    EXPECT_FALSE(QFile::exists(folder + "arguments"));

    clerk.setSetting("Port", "1");
    EXPECT_TRUE(check("OK").startsWith("错误|"));
}

TEST_F(NewVersion, AForcedOneIsHandedOverAtTheStartWithoutAQuestion)
{
    publish("Version=99.1\nForceUpdate=1");
    clerk.restart("admin");
    EXPECT_TRUE(handOver().startsWith(R"({"ExeNames":)"));
}

} // namespace
} // namespace quvex::test
