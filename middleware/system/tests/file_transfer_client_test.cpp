/*
 * Runs the client against a real HTTP server on a local port, started anew for each test. The
 * server hands out 1000 known bytes at /file and keeps the last upload in `posted`, while
 * `misbehave` lets a test alter request or reply inside the handler. Errors reach the tests
 * through `error` as long as OnRequestError is set.
 */
#include "middleware/system/file_transfer_client.h"
#include "middleware/system/utils.h"
#include "platform/core/files.h"
#include "tests/support/printers.h"

#include <QTemporaryDir>
#include <QThread>

#include <httplib.h>

namespace quvex {
namespace {

/// Against a web server that can be made to misbehave.
class FileTransferClient : public testing::Test
{
protected:
    FileTransferClient()
    {
        // 250 numbers of four digits make 1000 bytes in which no aligned group repeats, so a piece
        // put in the wrong place shows.
        for (int number = 1000; number < 1250; ++number)
            content += QByteArray::number(number);
        web.Get("/file", [this](const httplib::Request &request, httplib::Response &response) {
            response.set_content(content.toStdString(), "application/octet-stream");
            // httplib answers HEAD through Get handlers too, so only a GET may set the remembered
            // range.
            if (request.method == "GET")
                range = request.get_header_value("Range");
            if (misbehave)
                misbehave(const_cast<httplib::Request &>(request), response);
        });
        web.Post("/upload", [this](const httplib::Request &request, httplib::Response &response) {
            posted = request;
            response.set_content(uploadReply, "application/json");
        });
        client.BaseURL = QString("http://127.0.0.1:%1").arg(web.bind_to_any_port("127.0.0.1"));
        client.OnRequestError = [this](const QString &text) { error = text; };
        serving = std::jthread([this] { web.listen_after_bind(); });
        // stop() has no effect before the server runs; a test that ended early would then wait for
        // the serving thread for ever.
        while (!web.is_running())
            std::this_thread::yield();
    }
    ~FileTransferClient() override { web.stop(); }

    bool download() { return client.DownloadFile(client.BaseURL + "/file", target); }

    QByteArray content;
    httplib::Server web;
    httplib::Request posted;
    std::string range;
    std::string uploadReply;
    std::function<void(httplib::Request &, httplib::Response &)> misbehave;
    std::jthread serving;

    QTemporaryDir folder;
    QString target = folder.filePath("new/a.zip");
    // The client writes the name it chose into `target`, whereas `partial` keeps to the first one.
    const QString partial = target + ".parts";
    TFileTransferClient client;
    QString error;
};

TEST_F(FileTransferClient, ResumesAndChoosesAFreeName)
{
    // With 400 of 1000 bytes present, the client asks for the other 600 and counts its progress
    // from 400.
    writeFile(partial, content.first(400));
    DownloadProgress last;
    client.OnDownloadProgress = [&](const DownloadProgress &progress, bool &) { last = progress; };
    ASSERT_TRUE(download());
    EXPECT_EQ(range, "bytes=400-");
    EXPECT_EQ(readFile(target), content);
    EXPECT_EQ(std::tuple(last.StartPosition, last.ReadCount, last.EndPosition), std::tuple(400, 600, 1000));

    ASSERT_TRUE(download());
    EXPECT_EQ(target, folder.filePath("new/a(1).zip"));
}

TEST_F(FileTransferClient, StartsAfreshWhenThePartialFileIsOfNoUse)
{
    client.AllowOverwrite = true;
    // In turn: more bytes than the file has, as many but wrong ones, a server that declares no
    // ranges, and one that ignores the range and sends everything. A '?' in the target would be an
    // old byte.
    const std::pair<int, decltype(misbehave)> cases[] = {
        {1200, {}},
        {1000, {}},
        {400, [](auto &, auto &response) { response.set_header("Accept-Ranges", "none"); }},
        {400, [](auto &request, auto &) { request.ranges.clear(); }},
    };
    for (const auto &[size, fault] : cases) {
        writeFile(partial, QByteArray(size, '?'));
        misbehave = fault;
        EXPECT_TRUE(download()) << size;
        EXPECT_EQ(readFile(target), content) << size;
    }
}

TEST_F(FileTransferClient, KeepsErrorPagesOutOfTheFile)
{
    writeFile(partial, content.first(400));
    // The error strikes only the GET; its page must not be added to the 400 bytes already there.
    misbehave = [](auto &request, auto &response) { response.status = request.method == "GET" ? 500 : 200; };
    EXPECT_FALSE(download());
    EXPECT_EQ(error, "Server error 500: Internal Server Error");
    EXPECT_EQ(readFile(partial), content.first(400));

    // Without a handler for errors the client throws instead.
    client.OnRequestError = {};
    EXPECT_THAT([&] { client.DownloadFile(client.BaseURL + "/missing", target); },
                testing::ThrowsMessage<HttpError>("Server error 404: Not Found"));
    EXPECT_EQ(client.GetString(client.BaseURL + "/file"), content);
    EXPECT_THROW(client.GetString("http://127.0.0.1:1/"), HttpError);
}

TEST_F(FileTransferClient, ACancelledDownloadOnAWorkerReportsToTheMainThread)
{
    misbehave = [this](auto &, auto &) { client.CancelDownload = true; };
    // The loop ends with the result as its code, so 0 stands for false. It has to run on this
    // thread for the worker's report to be delivered here.
    QEventLoop loop;
    client.OnRequestCompleted = [&](bool result) {
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        loop.exit(result);
    };
    const std::jthread worker([this] { download(); });
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(QFile::exists(partial));
}

TEST_F(FileTransferClient, UploadsTheRestAndChecksTheReply)
{
    // The server already has the first 1000 bytes as /file, so only the last eight are to be
    // posted, from start=1000.
    writeFile(target, content + "the rest");
    client.IsResume = true;
    client.UserName = "a&b";
    client.ConnectionDefName = "QUVEX";
    uploadReply = R"({"status":0,"md5":"abc"})";
    EXPECT_TRUE(client.UploadFile(target, "file", "abc"));
    EXPECT_EQ(posted.target, "/upload?file=file&user=a%26b&password=" + MD5OfText("").toStdString()
                                 + "&md5=abc&start=1000&db_name=QUVEX");
    EXPECT_EQ(posted.body, "the rest");

    EXPECT_FALSE(client.UploadFile(target, "file", "other"));
    EXPECT_EQ(error, "Error uploading file");
    uploadReply = R"({"status":3,"message":"磁盘已满"})";
    EXPECT_FALSE(client.UploadFile(target));
    EXPECT_EQ(error, "磁盘已满");
    writeFile(target, content);
    EXPECT_FALSE(client.UploadFile(target, "file"));
    EXPECT_EQ(error, "The file already exists on the server");
}

} // namespace
} // namespace quvex
