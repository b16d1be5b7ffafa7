#include "middleware/system/file_transfer_client.h"
#include "middleware/system/update_check.h"
#include "middleware/system/utils.h"
#include "platform/core/files.h"
#include "platform/core/ini_file.h"
#include "platform/core/password.h"
#include "platform/core/paths.h"
#include "platform/core/programs.h"
#include "platform/core/signature.h"
#include "server/installation/workplace.h"
#include "tests/support/test_server.h"
#include "tests/support/ui_driver.h"
#include "update/archive/zip_file.h"
#include "update/update_thread.h"

#include <QDirIterator>
#include <QMutex>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <httplib.h>

namespace quvex::test {
namespace {

using testing::ElementsAre;
using Files = QMap<QString, QString>;

constexpr int PatienceMs = 60'000;
const QString NotDownloaded = "下载出错，请重试！";
const QString NotUnpacked = "解压文件出错，可能文件已损坏，请重试！";

void writeProgram(const QString &path, const QByteArray &content)
{
    writeFile(path, content);
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
}

/// A client's folder with a running program. An update ends processes by name, so no other has the name of this one.
class Workplace : public testing::Test
{
protected:
    ~Workplace() override
    {
        KillProcessByName(clientName);
        client.kill();
        client.waitForFinished();
    }

    QString path(const QString &name) const { return root.filePath("client/" + name); }
    QString diary() const { return QFile::exists(root.filePath("diary")) ? readFile(root.filePath("diary")) : ""; }
    bool diaryComesTo(const QString &text) const
    {
        return QTest::qWaitFor([&] { return diary().contains(text); }, PatienceMs);
    }

    /// The trial client, which carries 1.9.0.0, as another version of up to eight characters.
    QByteArray clientOfVersion(const QByteArray &version) const
    {
        return QByteArray(trialClient).replace(QByteArrayView("1.9.0.0\0", 8), version.leftJustified(8, '\0', true));
    }

    void startClient(const QByteArray &version = "1.9.0.0")
    {
        writeProgram(path(clientName), clientOfVersion(version));
        // No pipes, which would close on the programs that it starts and that outlive it.
        client.setStandardOutputFile(QProcess::nullDevice());
        client.setStandardErrorFile(QProcess::nullDevice());
        client.start(path(clientName), QStringList());
        ASSERT_TRUE(diaryComesTo("started " + version));
    }
    /// A new installation, whose client folder the workplace copies. Its program is left out, for a test to publish.
    QString makeInstallation()
    {
        const QString installation = root.filePath("installation");
        EXPECT_EQ(runServerCommand({"init", installation}).exitCode, 0);
        QFile::remove(installation + "/client/QUVEX");
        copyTree(installation + "/client", path(""));
        return installation;
    }

    bool clientRuns() { return client.state() == QProcess::Running && !client.waitForFinished(0); }

    Files snapshot() const
    {
        Files files;
        for (QDirIterator found(root.path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             found.hasNext();) {
            const QFileInfo entry = found.nextFileInfo();
            files[entry.filePath()] = entry.isFile() ? GetFileMD5(entry.filePath()) : QString();
        }
        return files;
    }

    QTemporaryDir root;
    const QString clientName = "trial-" + randomSecret(8);
    const QByteArray trialClient = readFile(programDirectory() + "/trial_client");
    QProcess client;
};

TEST_F(Workplace, APublishedVersionIsOfferedInstalledAndStarted)
{
    const QString installation = makeInstallation();

    TestServer server(installation);
    const QString release = server.directory() + "/client/";
    const QByteArray newClient = clientOfVersion("1.10.0.0");
    writeProgram(release + clientName, newClient);
    writeProgram(release + "QUVEX", newClient); // Never started: it gives the release its version.
    writeFile(release + "help/新功能.txt", "new");
    writeFile(release + "Org1/file/scan.pdf", "a customer's");
    writeFile(release + "QUVEX.ini~", "SecureKey=");
    writeFile(server.filePath("update.ini"), "[QUVEX]\nDescription=新增报表##修正打印\n");
    server::writeClientSettings(release, {.port = server.port(), .secureKey = "the administrator's"});
    ASSERT_EQ(runServerCommand({"publish", server.directory()}).errors, "");

    server::writeClientSettings(path(""), {.port = server.port(), .secureKey = "the workplace's"});
    const QByteArray settings = readFile(path("QUVEX.ini"));
    startClient();

    ASSERT_TRUE(diaryComesTo("最新版")) << diary();
    EXPECT_EQ(diary(), "started 1.9.0.0\n"
                       "发现新版本：v1.10.0.0\r\n\r\n新增报表\r\n修正打印\r\n\r\n现在是否要更新?\n"
                       "started 1.10.0.0\n"
                       "您使用的版本已是最新版！\n");
    EXPECT_FALSE(clientRuns());
    EXPECT_EQ(readFile(path("QUVEX.ini")), settings);
    EXPECT_EQ(readFile(path("help/新功能.txt")), "new");
    EXPECT_TRUE(QFileInfo(path("update")).isExecutable());
    EXPECT_THAT(QDir(path("")).entryList({"*.old", "*.zip*", "*.updating", "*~", "Org1"}), ElementsAre());
}

TEST_F(Workplace, AnOldOrMislabelledArchiveIsRefusedAndTheClientRunsOn)
{
    const QString installation = makeInstallation();

    // Two properly signed releases.
    TestServer server(installation);
    const QString release = server.directory() + "/client/";
    server::writeClientSettings(release, {.port = server.port(), .secureKey = "the administrator's"});
    for (const QByteArray version : {"1.10.0.0", "1.11.0.0"}) {
        writeProgram(release + clientName, clientOfVersion(version));
        writeProgram(release + "QUVEX", clientOfVersion(version));
        ASSERT_EQ(runServerCommand({"publish", server.directory()}).errors, "");
    }
    const IniFile published = IniFile::load(server.filePath("update.ini"));
    const QString archiveOf11 = published.value("QUVEX", "URL");
    const QString archiveOf10 = QString(archiveOf11).replace("1.11.0.0", "1.10.0.0");

    // The workplace runs 1.11, and is not offered what it runs.
    server::writeClientSettings(path(""), {.port = server.port(), .secureKey = "the workplace's"});
    startClient("1.11.0.0");
    ASSERT_TRUE(diaryComesTo("您使用的版本已是最新版！")) << diary();
    const Files before = snapshot();

    // Whoever may write the file area can change what update.ini offers, but not what the archives say they are.
    ScriptedDesktop desktop;
    const TUpdateInfo info{.ExeNames = {clientName},
                           .Urls = {QString("http://127.0.0.1:%1/downloads/update.ini").arg(server.port())},
                           .Name = "QUVEX"};
    const QString refused = "升级包与所提供的版本不符，未安装。";
    const std::pair<QString, const char *> cases[] = {
        {archiveOf10 + "\nVersion=9.0.0.0", "升级包是 1.10.0.0 版，所提供的却是 9.0.0.0 版"},
        {archiveOf10 + "\nVersion=1.10.0.0", "升级包的 1.10.0.0 版比正在使用的 1.11.0.0 版旧"},
        {archiveOf11 + "\nVersion=9.0.0.0", "升级包是 1.11.0.0 版，所提供的却是 9.0.0.0 版"},
    };
    for (const auto &[offer, reason] : cases) {
        SCOPED_TRACE(reason);
        writeFile(server.filePath("update.ini"), ("[QUVEX]\nForceUpdate=1\nURL=" + offer + '\n').toUtf8());
        desktop.onDialog([&](Window &dialog) {
            EXPECT_THAT(dialog.text("Message").toStdString(), testing::StartsWith((refused + reason).toStdString()));
            dialog.press("No");
        });
        TUpdateThread(info, path("update")).Update();
        EXPECT_TRUE(clientRuns());
        EXPECT_TRUE(snapshot() == before);
    }
}

/// The real run and window, in this process, against a web server that a test can make misbehave.
class Updating : public Workplace
{
protected:
    Updating()
    {
        writeFile(path(UpdateKeyFile), keys.publicKey);
        writeFile(path("index.html"), "old page");
        web.Get("/update.ini", [this](const httplib::Request &, httplib::Response &response) {
            response.set_content("[QUVEX]\nVersion=2.0\nURL=" + url("/a.zip").toStdString(), "text/plain");
        });
        web.Get("/a.zip.sig", [this](const httplib::Request &, httplib::Response &response) {
            const QMutexLocker lock(&mutex);
            response.set_content(signature.toStdString(), "text/plain");
        });
        web.Get("/a.zip", [this](const httplib::Request &request, httplib::Response &response) {
            sendArchive(request, response);
        });
        listener = std::thread([this] { web.listen_after_bind(); });
        EXPECT_TRUE(QTest::qWaitFor([this] { return web.is_running(); }, PatienceMs));
    }

    ~Updating() override
    {
        web.stop();
        listener.join();
    }

    void sendArchive(const httplib::Request &request, httplib::Response &response)
    {
        const QMutexLocker lock(&mutex);
        resumedAt = request.ranges.empty() ? 0 : request.ranges.front().first;
        response.set_header("Accept-Ranges", "bytes");
        const auto send = [this, bytes = archive](size_t offset, size_t length, httplib::DataSink &sink) {
            if (trickles)
                QThread::msleep(20);
            return sink.write(bytes.constData() + offset, trickles ? std::min<size_t>(length, 100) : length);
        };
        response.set_content_provider(archive.size(), "application/zip", send);
    }

    QString url(const QString &path) const { return QString("http://127.0.0.1:%1").arg(port) + path; }

    /// An archive that replaces the page and the client before it comes to `last`.
    QByteArray archiveWith(const QString &last, const QString &password = {}, const QByteArray &content = "last") const
    {
        TEncryptedZipFile zip(password);
        zip.add(ReleaseFile, releaseStatement("QUVEX", TFileVersion::Create("2.0")));
        zip.add("index.html", "new page");
        zip.add(clientName.toUpper(), "#!/bin/sh\necho restarted >> ../diary\n");
        zip.add(last, content);
        return zip.bytes();
    }

    void offer(const QByteArray &bytes) { offer(bytes, signatureOf(bytes, keys.secretKey)); }
    void offer(const QByteArray &bytes, const QByteArray &itsSignature)
    {
        const QMutexLocker lock(&mutex);
        archive = bytes;
        signature = itsSignature;
    }

    void expectDialog(const QString &text, const QString &button, const Handler &meanwhile = {})
    {
        desktop.onDialog([=](Window &dialog) {
            EXPECT_THAT(dialog.text("Message").toStdString(), testing::StartsWith(text.toStdString()));
            if (meanwhile)
                meanwhile();
            dialog.press(button);
        });
    }

    /// `whileDownloading` works the window once it shows some progress.
    void update(std::function<void(Window &)> whileDownloading = {})
    {
        TUpdateThread thread(info, path("update"));
        QTimer watch;
        watch.callOnTimeout([&] {
            if (whileDownloading && !thread.view().findChild<QLabel *>("lblFileSize")->text().isEmpty()) {
                watch.stop();
                Window window(&thread.view());
                whileDownloading(window);
            }
        });
        watch.start(10);
        thread.Update();
        EXPECT_FALSE(thread.view().isVisible());
    }

    ScriptedDesktop desktop;
    const SigningKeys keys = makeSigningKeys();
    httplib::Server web;
    const int port = web.bind_to_any_port("127.0.0.1");
    std::thread listener;
    TUpdateInfo info{.ExeNames = {clientName}, .Urls = {"http://127.0.0.1:1/", url("/update.ini")}, .Name = "QUVEX"};

    QMutex mutex;
    QByteArray archive;
    QByteArray signature;
    std::atomic<bool> trickles = false;
    std::atomic<qint64> resumedAt = 0;
};

TEST_F(Updating, ABadArchiveChangesNothingAndLeavesTheClientRunning)
{
    startClient();
    const Files before = snapshot();
    const auto expectRefusal = [&](const QString &text) {
        SCOPED_TRACE(text);
        expectDialog(text, "No");
        update();
        EXPECT_EQ(QFile::remove(path("Update.zip")), text.startsWith(NotUnpacked));
        EXPECT_TRUE(snapshot() == before);
        EXPECT_TRUE(clientRuns());
    };
    const QByteArray sound = archiveWith("a.txt");
    QByteArray flipped = sound;
    flipped[sound.indexOf("a.txt") + 6] ^= 1;
    QByteArray link = sound;
    link[sound.lastIndexOf("a.txt") - 5] = char(0120000 >> 8);

    offer(flipped, signatureOf(sound, keys.secretKey));
    expectRefusal(NotDownloaded + "升级包的签名不正确");
    offer(sound, signatureOf(sound, makeSigningKeys().secretKey));
    expectRefusal(NotDownloaded + "升级包的签名不正确");
    offer(sound, "");
    expectRefusal(NotDownloaded + "升级包的签名不正确");
    offer(flipped);
    expectRefusal(NotUnpacked + "文件校验失败：a.txt");
    offer(link);
    expectRefusal(NotUnpacked + "不安全的文件名：a.txt");
    for (const QString &name : {QString("../evil"), QString("sub\\..\\..\\evil"), root.filePath("evil")}) {
        offer(archiveWith(name));
        expectRefusal(NotUnpacked + "不安全的文件名：" + name);
    }
    offer(archiveWith("index.html/below-a-file"));
    expectRefusal(NotUnpacked + "无法写入文件");
    TEncryptedZipFile unlabelled;
    unlabelled.add("index.html", "new page");
    offer(unlabelled.bytes());
    expectRefusal("升级包与所提供的版本不符，未安装。升级包没有注明所含的版本");
    offer(archiveWith("a.txt", "right"));
    expectRefusal(NotUnpacked + "No password");
    info.ZipPassword = "wrong"; // One time in 256 only the CRC notices.
    expectRefusal(NotUnpacked);
    info.Name = "other";
    expectRefusal("网络连接错误，请检查您的网络后，再重试！");
}

TEST_F(Updating, YesTriesAgain)
{
    startClient();
    info.ZipPassword = "right";
    offer(archiveWith("a.txt", "right").chopped(30));
    QFile::remove(path(UpdateKeyFile));
    expectDialog(NotDownloaded + "缺少", "Yes", [&] { writeFile(path(UpdateKeyFile), keys.publicKey); });
    expectDialog(NotUnpacked, "Yes", [&] { offer(archiveWith("a.txt", "right")); });
    update();

    EXPECT_FALSE(clientRuns());
    EXPECT_TRUE(diaryComesTo("restarted"));
    EXPECT_THAT(QDir(path("")).entryList(QDir::Files),
                ElementsAre("a.txt", "index.html", ReleaseFile, clientName, UpdateKeyFile));
}

TEST_F(Updating, AStandaloneUpdateMovesRunningProgramsAside)
{
    startClient();
    writeProgram(path("update"), "old updater");
    writeFile(path("update.old"), "older updater");
    info.Standalone = true;
    offer(archiveWith("update"));
    expectDialog("已经升级完成，重启软件后生效...", "OK");
    update();

    EXPECT_TRUE(clientRuns());
    EXPECT_TRUE(readFile(path(clientName + ".old")) == trialClient);
    EXPECT_EQ(readFile(path("update.old")), "old updater");
    EXPECT_EQ(readFile(path("update")), "last");
    EXPECT_TRUE(QFileInfo(path("update")).isExecutable());
}

TEST_F(Updating, ACancelledDownloadIsResumed)
{
    QByteArray noise(1'000'000, 0);
    std::ranges::generate(noise, [random = QRandomGenerator(1)]() mutable { return char(random()); });
    offer(archiveWith("noise", {}, noise));
    trickles = true;

    update([&](Window &window) {
        EXPECT_EQ(window.text("lblVersion"), "版本:2.0.0.0");
        expectDialog("当前升级尚未完成，您确定要放弃升级吗？", "Yes");
        window.press("ButtonCancel");
    });
    const qint64 first = GetFileSizeByName(path("Update.zip.parts"));
    EXPECT_GT(first, 0);

    update([&](Window &window) { EXPECT_TRUE(window.close().isOpen()); });
    const qint64 second = GetFileSizeByName(path("Update.zip.parts"));
    EXPECT_EQ(resumedAt, first);
    EXPECT_EQ(readFile(path("index.html")), "old page");

    update([&](Window &window) {
        expectDialog("当前升级尚未完成", "No");
        window.press("ButtonCancel");
        trickles = false;
    });
    EXPECT_EQ(resumedAt, second);
    EXPECT_TRUE(readFile(path("noise")) == noise);
}

TEST(UpdateWindow, ShowsHowFarAResumedDownloadIs)
{
    const ScriptedDesktop desktop;
    TFormUpdate form;
    Window window(&form);
    EXPECT_FALSE(window.isEnabled("ButtonCancel"));
    form.SetUpdateState(TUpdateState::Waiting);
    form.SetUpdateState(TUpdateState::Downloading);
    bool cancel = false;
    form.DownloadProgress({{1 << 20, 1024, 3'723'000, 90'000'000, 1536}, 1 << 20, 2 << 20}, cancel);

    EXPECT_EQ(window.find<QProgressBar>()->value(), 51);
    EXPECT_EQ(window.text("lblFileSize"), "文件大小：1.0 MB/2.0 MB");
    EXPECT_EQ(window.text("lblSpeed"), "下载速度：1.5 KB/s");
    EXPECT_EQ(window.text("lblTimePassed"), "已用时间：01:02:03");
    EXPECT_EQ(window.text("lblTimeLeft"), "剩余时间：1:01:00:00");
    EXPECT_EQ(FormatByteSize(1023, 1), "1023 B");
    EXPECT_EQ(FormatByteSize(1LL << 60, 1), "");
}

TEST(HandOver, OnlyTheBase64OfAnObjectIsTaken)
{
    const TUpdateInfo info{{"a", "b"}, {"http://h/"}, "名", "sub", "\"1\"\n\\", "style", true, "密码"};
    EXPECT_EQ(readHandOver(Base64Encode(info.toJson())), info);
    for (const QString &argument : {info.toJson(), Base64Encode("[]"), QString()})
        EXPECT_THROW(readHandOver(argument), Error);
}

} // namespace
} // namespace quvex::test
