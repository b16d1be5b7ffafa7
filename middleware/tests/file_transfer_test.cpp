#include "middleware/comp/rf_file_transfer.h"
#include "middleware/system/file_transfer_client.h"
#include "middleware/system/utils.h"
#include "platform/core/files.h"
#include "tests/support/printers.h"
#include "tests/support/test_server.h"

#include <QRandomGenerator>

using testing::ElementsAre;
using testing::StartsWith;
using testing::ThrowsMessage;

namespace quvex {
namespace {

QByteArray noise(qsizetype size)
{
    QByteArray bytes(size, 0);
    QRandomGenerator random(7);
    std::ranges::generate(bytes, [&] { return char(random.generate()); });
    return bytes;
}

class FileTransfer : public testing::Test
{
protected:
    FileTransfer() { files.Connection = &server.connection(); }

    QString local(const QString &name, const QByteArray &content)
    {
        writeFile(scratch + name, content);
        return scratch + name;
    }

    QStringList listed(const QString &folder, const QString &mask, bool recursive, bool folders = true)
    {
        QStringList names;
        for (const TRFFileInfo &entry : files.ListFiles(folder, mask, recursive, true, folders))
            names << entry.FullName;
        return names;
    }

    test::TestServer server;
    const QString scratch = server.scratchDirectory() + '/';
    TRFFileTransfer files;
};

TEST_F(FileTransfer, AnUploadIsListedAndDownloadsEqual)
{
    const QByteArray content = noise(3 << 20);
    ASSERT_TRUE(files.Upload(local("scan.pdf", content), "Org1\\file", "签 收.pdf"));

    const QList<TRFFileInfo> entries = files.ListFiles("Org1/file/");
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].FullName, "Org1\\file\\签 收.pdf");
    EXPECT_EQ(entries[0].Size, content.size());
    EXPECT_EQ(entries[0].MD5, MD5OfBytes(content));
    EXPECT_EQ(files.FileMD5("org1\\FILE\\签 收.PDF"), entries[0].MD5);

    files.DownloadsPath = scratch + "new\\folder";
    ASSERT_TRUE(files.Download("Org1\\file\\签 收.pdf"));
    EXPECT_TRUE(readFile(scratch + "new/folder/签 收.pdf") == content);
    EXPECT_EQ(files.Connection->LoginState(), lsNone);
}

TEST_F(FileTransfer, WhatIsMissingIsNoError)
{
    EXPECT_FALSE(files.Download("Org1\\none", scratch + "none"));
    EXPECT_FALSE(QFile::exists(scratch + "none"));
    EXPECT_FALSE(files.Upload(scratch + "none", "Org1"));
    EXPECT_FALSE(files.Delete("Org1\\none"));
    EXPECT_EQ(files.FileMD5("Org1\\none"), "");
    EXPECT_EQ(files.FileInfo("Org1\\none").Size, -1);
    EXPECT_TRUE(files.ListFiles("Org1\\none").isEmpty());
}

TEST_F(FileTransfer, MovesCopiesAndListsByMask)
{
    files.Upload(local("a.txt", "a"), "T");
    EXPECT_TRUE(files.CopyFile("T\\a.txt", "T\\sub\\b.txt"));
    EXPECT_FALSE(files.MoveFile("T\\a.txt", "T\\sub\\b.txt"));
    EXPECT_TRUE(files.RenameFile("T\\sub\\b.txt", "c.png"));
    EXPECT_TRUE(files.CreateDir("T\\z"));
    EXPECT_THAT(listed("T", "*.*", true), ElementsAre("T\\a.txt", "T\\sub", "T\\sub\\c.png", "T\\z"));
    EXPECT_THAT(listed("T", "*.PNG", true, false), ElementsAre("T\\sub\\c.png"));
    EXPECT_FALSE(files.Delete("T\\sub"));
    EXPECT_TRUE(files.Delete("T\\a.txt"));
    EXPECT_FALSE(files.FileExists("T\\a.txt"));
}

TEST_F(FileTransfer, ReportsThroughItsEventsWhenNotWaitedFor)
{
    QEventLoop loop;
    QString error;
    files.Blocking = false;
    files.OnUploadDone = files.OnDownloadDone = [&](bool result, const QString &text) {
        error = text;
        loop.exit(result);
    };
    files.Upload(local("a.txt", "a"), "T");
    EXPECT_EQ(loop.exec(), 1);
    files.Download("T\\a.txt", scratch + "b.txt");
    EXPECT_EQ(loop.exec(), 1);
    EXPECT_EQ(readFile(scratch + "b.txt"), "a");
    files.Download("..\\x");
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_TRUE(error.startsWith("不允许的文件路径"));
}

TEST_F(FileTransfer, NoNameLeavesTheFileArea)
{
    const QString file = local("a.txt", "a");
    files.Upload(file, "T");
    QFile::link(server.directory(), server.filePath("out"));
    const std::function<void()> attempts[] = {
        [&] { files.Upload(file, "..\\..", "x"); },
        [&] { files.Upload(file, "T", "..\\..\\x"); },
        [&] { files.Download("..\\server.ini", scratch + "stolen"); },
        [&] { files.Download("OUT\\server.ini", scratch + "stolen"); },
        [&] { files.ListFiles("T/../.."); },
        [&] { files.CopyFile("../server.ini", "T\\key"); },
        [&] { files.MoveFile("T\\a.txt", "..\\x"); },
        [&] { files.Delete("..\\server.ini"); },
    };
    for (const auto &attempt : attempts)
        EXPECT_THAT(attempt, ThrowsMessage<Error>(StartsWith("不允许的文件路径"))) << &attempt - attempts;
}

TEST_F(FileTransfer, AnUploadMustBeWholeAndWithinTheLimit)
{
    server.setSetting("UploadFileMaxSize", "1");
    server.restart();
    EXPECT_TRUE(files.Upload(local("a", noise(1 << 20)), "T"));
    EXPECT_THAT([&] { files.Upload(local("b", noise((1 << 20) + 1)), "T"); },
                ThrowsMessage<Error>("上传的文件不能超过 1 MB"));

    const rpc::Record damaged{{"FilePath", "T"},
                              {"FileName", "a"},
                              {"FileMD5", MD5OfText("abc")},
                              {"FileStream", QByteArray("abd")},
                              {"FileSize", 3},
                              {"Token", files.AccessToken()}};
    EXPECT_TRUE(files.Connection->Call("FileUpload", damaged, 0).isException());
    EXPECT_EQ(files.FileInfo("T\\a").Size, 1 << 20);
}

TEST_F(FileTransfer, OnlyPublishedFilesNeedNoSignIn)
{
    const std::pair<QString, bool> cases[] = {
        {"update.ini", true},
        {"update.ini.sig", true},
        {"update.ini.old", false},
        {"Update.zip", true},
        {"Org7\\reports\\order\\合 同+1.fr3", true},
        {"Org7/imgs/status/a.png", true},
        {"Org7/layout/OP_01/a.ini", true},
        {"Org7/imgs/employee/a.jpg", false},
        {"Org7/file/a.zip", false},
        {"Org7/reports/..\\file\\a.zip", false},
        {"..\\server.ini", false},
    };
    TFileTransferClient web;
    for (const auto &[name, published] : cases) {
        writeFile(server.filePath(name), "content");
        EXPECT_EQ(web.GetString(server.url("/downloads/" + name)) == "content", published) << name;
    }
    EXPECT_TRUE(web.GetString(server.url("/")).contains("QUVEX"));
}

TEST_F(FileTransfer, ADownloadCutShortResumes)
{
    const QByteArray content = noise(1'000'000);
    writeFile(server.filePath("Update.zip"), content);
    local("Update.zip.parts", content.first(400'000));

    TFileTransferClient web;
    qint64 fetched = 0;
    web.OnDownloadProgress = [&](const DownloadProgress &progress, bool &) { fetched = progress.ReadCount; };
    QString target = scratch + "Update.zip";
    ASSERT_TRUE(web.DownloadFile(server.url("/downloads/Update.zip"), target));
    EXPECT_EQ(fetched, 600'000);
    EXPECT_TRUE(readFile(target) == content);

    writeFile(server.filePath("update.ini"), "0123456789");
    for (const auto &[range, body] : {std::pair("2-3", "23"), {"-2", "89"}, {"8-99", "89"}, {"10-", ""}}) {
        web.SetCustomHeaderValue("Range", QString("bytes=") + range);
        EXPECT_EQ(web.GetString(server.url("/downloads/update.ini")), body) << range;
    }
}

} // namespace
} // namespace quvex
