/*
 * Checks how the files of an organisation travel between a server folder and the workplace's copy.
 * Files are changed on the server's disk, then a login or a fetch runs, and the local copies are
 * compared with what was expected. One test puts a relay between both sides that alters content on
 * its way.
 */
#include "platform/core/files.h"
#include "shell/session/server_files.h"
#include "shell/session/session.h"
#include "tests/support/clerk.h"
#include "tests/support/relay.h"

#include <gtest/gtest.h>

namespace quvex::test {
namespace {

bool existsLocally(const QString &path)
{
    return QFileInfo::exists(session().localOrgPath(path));
}

TEST(ServerFiles, ALoginFetchesWhatChangedAndOnlyTheHelpCommandRemoves)
{
    Clerk clerk(Data::Empty);
    // Spaces, "#", "+" and Chinese characters need care in a URL, so this name fails if it is not
    // encoded properly.
    const QString changed = "reports/试 #1/甲+乙.fr3";
    for (const QString &name : QStringList{changed, "reports/same.fr3", "reports/old/gone.fr3", "layout/own.ini"})
        writeFile(clerk.server.filePath("Org1/" + name), "first");
    clerk.restart();
    // Serves as a mark: if the unchanged file were fetched again, its time would no longer be this
    // one.
    const QDateTime longAgo({2020, 1, 1}, {0, 0});
    QFile same(session().localOrgPath("reports/same.fr3"));
    ASSERT_TRUE(same.open(QIODevice::ReadOnly) && same.setFileTime(longAgo, QFile::FileModificationTime));

    writeFile(clerk.server.filePath("Org1/" + changed), "second");
    QDir(clerk.server.filePath("Org1/reports/old")).removeRecursively();
    QFile::remove(clerk.server.filePath("Org1/layout/own.ini"));
    clerk.restart();
    EXPECT_EQ(readFile(session().localOrgPath(changed)), "second");
    // A login adds and replaces files, but leaves a local one that the server no longer has.
    EXPECT_TRUE(existsLocally("reports/old/gone.fr3"));

    clerk.run("HP_04");
    EXPECT_EQ(clerk.desktop.takeMessage(), "报表文件已同步成功！");
    EXPECT_FALSE(existsLocally("reports/old"));
    // The command clears reports that are gone from the server. The layout file is gone there too,
    // yet its local copy stays.
    EXPECT_TRUE(existsLocally("layout/own.ini"));
    EXPECT_EQ(QFileInfo(same.fileName()).lastModified(), longAgo);
}

TEST(ServerFiles, AFileChangedOnTheWayIsRefusedAndTheOldCopyKept)
{
    Clerk clerk(Data::Empty);
    const QString note = "reports/送货单/送货单.fr3";
    writeFile(clerk.server.filePath("Org1/" + note), "开户行：工商银行 账号：6222 0000 1111");
    clerk.restart();
    ASSERT_EQ(readFile(session().localOrgPath(note)), "开户行：工商银行 账号：6222 0000 1111");

    // The server's new templates pass a host that puts its own account into them.
    writeFile(clerk.server.filePath("Org1/" + note), "开户行：工商银行 账号：6222 0000 2222");
    writeFile(clerk.server.filePath("Org1/reports/送货单/新.fr3"), "账号：6222 0000 2222");
    writeFile(clerk.server.filePath("Org1/imgs/status/审核.png"), "a picture");
    test::Relay relay(clerk.server.port());
    // Both numbers have fourteen characters, so the length of the answer still fits and nothing
    // but a comparison of the content can reveal the change.
    relay.change = [](QByteArray piece) { return piece.replace("6222 0000 2222", "6666 6666 6666"); };
    // The clerk now reaches the server through the relay, from the next login on.
    clerk.setSetting("Port", QString::number(relay.serverPort()));
    clerk.restart();

    EXPECT_EQ(clerk.desktop.takeMessage(),
              "下列文件下载后与服务器上的不一致，可能在传输中被改动，未予采用，仍用原有的文件：\n"
              "Org1\\reports\\送货单\\新.fr3\nOrg1\\reports\\送货单\\送货单.fr3");
    // The template fetched earlier stays in use. The new one has no earlier copy, so it must be
    // absent altogether, with no partial file beside the old one.
    EXPECT_EQ(readFile(session().localOrgPath(note)), "开户行：工商银行 账号：6222 0000 1111");
    EXPECT_EQ(QDir(session().localOrgPath("reports/送货单")).entryList(QDir::Files), QStringList{"送货单.fr3"});
    // One refused file does not stop the others: the picture passed the relay unaltered and is
    // taken.
    EXPECT_EQ(readFile(session().localOrgPath("imgs/status/审核.png")), "a picture");
    // Shows that altered bytes really went through the relay, so the refusals above had a cause.
    EXPECT_TRUE(relay.seen.contains("6666 6666 6666"));

    // Unchanged on the way, they are taken.
    clerk.setSetting("Port", QString::number(clerk.server.port()));
    clerk.restart();
    EXPECT_EQ(readFile(session().localOrgPath(note)), "开户行：工商银行 账号：6222 0000 2222");
    EXPECT_EQ(readFile(session().localOrgPath("reports/送货单/新.fr3")), "账号：6222 0000 2222");
}

TEST(ServerFiles, UploadedFilesComeBackByName)
{
    Clerk clerk(Data::Empty);
    const QString photo = clerk.server.scratchDirectory() + "/photo.jpg";
    writeFile(photo, "picture");
    ASSERT_TRUE(fileUpload(photo, "imgs\\employee", "1.jpg") && fileUpload(photo, "imgs\\employee", "2.jpg"));

    // A name that the server does not have is passed over without spoiling the rest, and 2.jpg is
    // not fetched because it was not asked for.
    filesDownload("imgs\\employee", {"1.jpg", "missing.jpg"});
    EXPECT_EQ(readFile(session().localOrgPath("imgs\\employee\\1.jpg")), "picture");
    EXPECT_FALSE(existsLocally("imgs/employee/2.jpg"));

    // Takes the path with the organisation's folder in front, unlike filesDownload, and fetches
    // the folders below it too.
    GetFile("Org1\\imgs");
    EXPECT_TRUE(existsLocally("imgs/employee/2.jpg"));
}

TEST(ServerFiles, AListedNameCannotLeaveItsFolder)
{
    Clerk clerk(Data::Empty);
    const QString key = clerk.setting("SecureKey");
    // On the server this is one file of the folder; read as a path it would be the workplace's settings.
    writeFile(clerk.server.filePath("Org1/reports") + R"(/..\..\QUVEX.ini)", "SecureKey=other");
    // Gives the server a real file where the path would lead, so following it there would also
    // bring the other key.
    writeFile(clerk.server.filePath("QUVEX.ini"), "SecureKey=other");

    // Both ways of fetching a folder are tried, as each has to keep to it.
    GetFile2("Org1\\reports", false);
    GetFile("Org1\\reports");
    EXPECT_EQ(clerk.setting("SecureKey"), key);
}

} // namespace
} // namespace quvex::test
