/*
 * Tests updates from publishing to restart, and some parts alone. Workplace sets up a client's
 * folder with a running trial client, whose diary tells what happened; releases come from a test
 * server and are installed either by that client or by a TUpdateThread in this process. Updating
 * builds on it with its own web server, where signatures, contents and speed can be spoilt.
 * Snapshots taken before and after show that a refused update changed nothing. The last tests take
 * StagedFiles, the window's figures and the hand-over by themselves.
 */
#include "middleware/system/file_transfer_client.h"
#include "middleware/system/update_check.h"
#include "middleware/system/utils.h"
#include "platform/core/files.h"
#include "platform/core/ini_file.h"
#include "platform/core/password.h"
#include "platform/core/paths.h"
#include "platform/core/programs.h"
#include "platform/core/signature.h"
#include "server/installation/installation.h"
#include "server/installation/workplace.h"
#include "tests/support/test_server.h"
#include "tests/support/ui_driver.h"
#include "update/archive/zip_file.h"
#include "update/staged_files.h"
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

// The longest that a wait may last before the test counts as failed; it ends as soon as its
// condition holds.
constexpr int PatienceMs = 60'000;
// These are beginnings: the run appends a reason to them, which a test compares too or leaves
// open.
const QString NotDownloaded = "下载出错，请重试！";
const QString NotUnpacked = "解压文件出错，可能文件已损坏，请重试！";
const QString NotInstallable = "升级包中有不能安装的文件，未安装。";
const QString Unreached = "网络连接错误，请检查您的网络后，再重试！";

void writeProgram(const QString &path, const QByteArray &content)
{
    writeFile(path, content);
    // Adds to the permissions that the file has, since setPermissions() replaces them all.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
}

/// Every file and folder below `folder`, with the digests of the files.
Files snapshotOf(const QString &folder)
{
    // Sorted by path, so that the order in which entries are found does not matter. A folder has
    // an empty digest, and thus an empty folder left behind shows up too.
    Files files;
    // Hidden brings in dot files, and System links that lead nowhere; leftovers of these kinds
    // would otherwise go unnoticed.
    for (QDirIterator found(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                            QDirIterator::Subdirectories);
         found.hasNext();) {
        const QFileInfo entry = found.nextFileInfo();
        files[entry.filePath()] = entry.isFile() ? GetFileMD5(entry.filePath()) : QString();
    }
    return files;
}

/// The archive with its entry of that name marked as a symbolic link, in the mode of its central directory.
QByteArray asLink(QByteArray archive, const QString &name)
{
    // The central directory follows the data, so the last occurrence of the name is there. In its
    // record the name starts at byte 46 and the external attributes fill bytes 38 to 41, with the
    // Unix mode in the upper two. 46 - 5 = 41 is therefore the high byte of the mode, and 0120000
    // >> 8 = 0xA0 makes it a link. No later entry may contain the same name.
    archive[archive.lastIndexOf(name.toUtf8()) - 5] = char(0120000 >> 8);
    return archive;
}

/// A client's folder with a running program. An update ends processes by name, so no other has the name of this one.
class Workplace : public testing::Test
{
protected:
    ~Workplace() override
    {
        // An update may have started a new client that this QProcess knows nothing of, so it is
        // ended by name. The process itself is waited for, so that it has gone before the folder
        // is deleted.
        KillProcessByName(clientName);
        client.kill();
        client.waitForFinished();
    }

    QString path(const QString &name) const { return root.filePath("client/" + name); }
    // The client makes the diary with its first note, so a missing one counts as empty.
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
        // Once this note is there, a client without a port in its settings writes nothing more, so
        // a snapshot taken afterwards stays valid.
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

    // state() may lag behind a process that has just ended; waitForFinished(0) takes notice of
    // that without waiting.
    bool clientRuns() { return client.state() == QProcess::Running && !client.waitForFinished(0); }

    // Covers the diary beside the client's folder as well, so a client that was started again
    // would show as a changed digest.
    Files snapshot() const { return snapshotOf(root.path()); }

    /// Runs an update in this process, which says `message` and leaves every file as it was and the client running.
    void expectRefusal(const TUpdateInfo &info, const QString &message, const Files &before, const char *button = "OK")
    {
        // Has to be in place beforehand, as the dialog comes up while Update() is still running.
        desktop.onDialog([&](Window &dialog) {
            EXPECT_EQ(dialog.text("Message"), message);
            dialog.press(button);
        });
        // Stands for the program path that main() passes, so that the update goes into the
        // client's folder although the test program lies elsewhere.
        TUpdateThread(info, path("update")).Update();
        EXPECT_TRUE(clientRuns());
        // Compared outside EXPECT_EQ, which would print both maps on a failure.
        EXPECT_TRUE(snapshot() == before);
    }

    ScriptedDesktop desktop;
    QTemporaryDir root;
    const QString clientName = "trial-" + randomSecret(8);
    const QByteArray trialClient = readFile(programDirectory() + "/trial_client");
    QProcess client;
};

// Goes the whole way with separate programs: the test only publishes, starts the old client and
// then reads what the diary and the folder say.
TEST_F(Workplace, APublishedVersionIsOfferedInstalledAndStarted)
{
    const QString installation = makeInstallation();

    TestServer server(installation);
    const QString release = server.directory() + "/client/";
    const QByteArray newClient = clientOfVersion("1.10.0.0");
    writeProgram(release + clientName, newClient);
    writeProgram(release + "QUVEX", newClient); // Never started: it gives the release its version.
    writeFile(release + "help/新功能.txt", "new");
    // Neither this file nor the copy of the settings below may reach the workplace; the last check
    // looks for both.
    writeFile(release + "Org1/file/scan.pdf", "a customer's");
    writeFile(release + "QUVEX.ini~", "SecureKey=");
    // "##" stands for a line break: the offer in the diary shows the two parts on lines of their
    // own.
    writeFile(server.filePath("update.ini"), "[QUVEX]\nDescription=新增报表##修正打印\n");
    server::writeClientSettings(release, {.port = server.port(), .secureKey = "the administrator's"});
    ASSERT_EQ(runServerCommand({"publish", server.directory()}).errors, "");

    // The keys differ, so the comparison with `settings` further down would show if the release's
    // file had replaced the workplace's.
    server::writeClientSettings(path(""), {.port = server.port(), .secureKey = "the workplace's"});
    const QByteArray settings = readFile(path("QUVEX.ini"));
    startClient();

    // Only the new client, at its own check, finds that there is nothing newer, so this text marks
    // the end of the whole chain.
    ASSERT_TRUE(diaryComesTo("最新版")) << diary();
    EXPECT_EQ(diary(), "started 1.9.0.0\n"
                       "发现新版本：v1.10.0.0\r\n\r\n新增报表\r\n修正打印\r\n\r\n现在是否要更新?\n"
                       "started 1.10.0.0\n"
                       "您使用的版本已是最新版！\n");
    // This is the process that the test started, which the update has to end; the new version runs
    // as another one.
    EXPECT_FALSE(clientRuns());
    EXPECT_EQ(readFile(path("QUVEX.ini")), settings);
    EXPECT_EQ(readFile(path("help/新功能.txt")), "new");
    EXPECT_TRUE(QFileInfo(path("update")).isExecutable());
    // The list must be empty: no archive, temporary file or replaced program stays behind.
    EXPECT_THAT(QDir(path("")).entryList({"*.old", "*.zip*", "*.updating", "*~", "Org1"}), ElementsAre());
}

// A valid signature is not enough: the version stated inside the archive must be the one offered,
// and not older than the one in use.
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
    // The two addresses differ only in the version that is part of the name.
    const QString archiveOf10 = QString(archiveOf11).replace("1.11.0.0", "1.10.0.0");

    // The workplace runs 1.11, and is not offered what it runs.
    server::writeClientSettings(path(""), {.port = server.port(), .secureKey = "the workplace's"});
    startClient("1.11.0.0");
    ASSERT_TRUE(diaryComesTo("您使用的版本已是最新版！")) << diary();
    // Taken after the client's last note, since the diary is part of it.
    const Files before = snapshot();

    // Whoever may write the file area can change what update.ini offers, but not what the archives say they are.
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
        // Signs the altered description anew, so that the run accepts it and has to refuse because
        // of the archive.
        server::Installation(server.directory()).signDescription();
        expectRefusal(info, refused + reason, before);
    }
}

TEST_F(Workplace, ADescriptionChangedAfterItWasSignedOffersNothing)
{
    const QString installation = makeInstallation();
    TestServer server(installation);
    const QString release = server.directory() + "/client/";
    writeProgram(release + clientName, clientOfVersion("1.10.0.0"));
    writeProgram(release + "QUVEX", clientOfVersion("1.10.0.0"));
    server::writeClientSettings(release, {.port = server.port(), .secureKey = "the administrator's"});
    ASSERT_EQ(runServerCommand({"publish", server.directory()}).errors, "");
    const QString description = server.filePath("update.ini");
    // Changes a single character and leaves the signature as it was, which then no longer fits.
    writeFile(description, QString(readFile(description)).replace("ForceUpdate=0", "ForceUpdate=1").toUtf8());

    server::writeClientSettings(path(""), {.port = server.port(), .secureKey = "the workplace's"});
    startClient();
    const QString refusal = server.url("/downloads/update.ini") + " 的签名不正确，其中所说的版本未予采用";
    ASSERT_TRUE(diaryComesTo(refusal)) << diary();
    // The whole diary is compared, which shows that the client offered nothing besides noting the
    // refusal.
    EXPECT_EQ(diary(), "started 1.9.0.0\n" + refusal + '\n');
    const Files before = snapshot();

    // Here the failure comes as a question whether to try again, so the answer is "No" where other
    // refusals have only "OK".
    expectRefusal({.ExeNames = {clientName}, .Urls = {server.url("/downloads/update.ini")}, .Name = "QUVEX"},
                  Unreached + refusal, before, "No");
}

TEST_F(Workplace, ASignedArchiveThatCannotBeInstalledWhollyLeavesTheClientAsItWas)
{
    const QString installation = makeInstallation();
    TestServer server(installation);
    server::writeClientSettings(path(""), {.port = server.port(), .secureKey = "the workplace's"});
    // Gives the archive's "update" a file to replace, so that a partial installation would change
    // two programs.
    writeProgram(path("update"), "the running updater");
    startClient();
    ASSERT_TRUE(diaryComesTo("您使用的版本已是最新版！")) << diary();
    const Files before = snapshot();

    // Each replaces both programs, and then holds what cannot be put in place.
    const auto signedArchive = [&](const QStringList &names, bool lastIsLink = false) {
        TEncryptedZipFile zip;
        zip.add(ReleaseFile, releaseStatement("QUVEX", TFileVersion::Create("2.0")));
        zip.add(clientName, clientOfVersion("2.0.0.0"), true);
        zip.add("update", "a new updater", true);
        for (const QString &name : names)
            zip.add(name, "last");
        // Marked before it is signed, so that the signature fits the altered bytes.
        const QByteArray bytes = lastIsLink ? asLink(zip.bytes(), names.last()) : zip.bytes();
        writeFile(server.filePath("update/QUVEX-2.0.0.0.zip"), bytes);
        writeFile(server.filePath("update/QUVEX-2.0.0.0.zip.sig"),
                  signatureOf(bytes, readFile(server.directory() + "/signing.key")));
    };
    writeFile(server.filePath("update.ini"),
              "[QUVEX]\nVersion=2.0.0.0\nURL=" + server.url("/downloads/update/QUVEX-2.0.0.0.zip").toUtf8());
    // Once is enough: the cases change the archive and its own signature, but not the description.
    server::Installation(server.directory()).signDescription();

    const TUpdateInfo info{.ExeNames = {clientName}, .Urls = {server.url("/downloads/update.ini")}, .Name = "QUVEX"};
    // Of two entries that clash, the reason names the later one as the archive spells it. Letter
    // case does not count, hence HELP against the folder of Help/新功能.txt.
    const std::pair<QStringList, QString> cases[] = {
        {{"help", "help/新功能.txt"}, "文件与文件夹同名：help/新功能.txt"},
        {{"Help/新功能.txt", "HELP"}, "文件与文件夹同名：HELP"},
        {{"readme.txt", "README.TXT"}, "文件名重复（不区分大小写）：README.TXT"},
        {{"../evil"}, "不安全的文件名：../evil"},
        {{root.filePath("evil")}, "不安全的文件名：" + root.filePath("evil")},
        {{"help/a.txt", "link"}, "不能安装符号链接：link"},
    };
    for (const auto &[names, reason] : cases) {
        SCOPED_TRACE(reason.toStdString());
        signedArchive(names, names.last() == "link");
        expectRefusal(info, NotInstallable + reason, before);
        EXPECT_FALSE(QFile::exists(path(UpdateArchiveFile)));
    }
}

/// The real run and window, in this process, against a web server that a test can make misbehave.
class Updating : public Workplace
{
protected:
    Updating()
    {
        // Signatures are checked against the key in the client's folder; without this file an
        // update stops at the description.
        writeFile(path(UpdateKeyFile), keys.publicKey);
        writeFile(path("index.html"), "old page");
        web.Get("/update.ini", [this](const httplib::Request &, httplib::Response &response) {
            response.set_content(description().toStdString(), "text/plain");
        });
        web.Get("/update.ini.sig", [this](const httplib::Request &, httplib::Response &response) {
            response.set_content(signatureOf(description(), keys.secretKey).toStdString(), "text/plain");
        });
        web.Get("/a.zip.sig", [this](const httplib::Request &, httplib::Response &response) {
            // Handlers run on the server's threads, while offer() changes these fields from the
            // test's.
            const QMutexLocker lock(&mutex);
            response.set_content(signature.toStdString(), "text/plain");
        });
        web.Get("/a.zip", [this](const httplib::Request &request, httplib::Response &response) {
            sendArchive(request, response);
        });
        // The port was already bound when the members were built, so only the listening, which
        // blocks, is left to the thread.
        listener = std::thread([this] { web.listen_after_bind(); });
        EXPECT_TRUE(QTest::qWaitFor([this] { return web.is_running(); }, PatienceMs));
    }

    ~Updating() override
    {
        // Makes listen_after_bind() return; without it the join would wait for ever.
        web.stop();
        listener.join();
    }

    void sendArchive(const httplib::Request &request, httplib::Response &response)
    {
        const QMutexLocker lock(&mutex);
        // Notes where the client wants to go on, 0 for a download from the start. The library
        // serves the range itself by the offset that it passes to `send`.
        resumedAt = request.ranges.empty() ? 0 : request.ranges.front().first;
        response.set_header("Accept-Ranges", "bytes");
        // Holds its own copy of the bytes, as it is called after this method has returned and
        // released the lock.
        const auto send = [this, bytes = archive](size_t offset, size_t length, httplib::DataSink &sink) {
            // At most 100 bytes every 20 ms, or about 5 KB a second, which leaves time to work the
            // window. The flag is read at each call, so clearing it speeds up a download that is
            // under way.
            if (trickles)
                QThread::msleep(20);
            return sink.write(bytes.constData() + offset, trickles ? std::min<size_t>(length, 100) : length);
        };
        response.set_content_provider(archive.size(), "application/zip", send);
    }

    QString url(const QString &path) const { return QString("http://127.0.0.1:%1").arg(port) + path; }
    QByteArray description() const { return "[QUVEX]\nVersion=2.0\nURL=" + url("/a.zip").toUtf8(); }

    /// An archive that replaces the page, the client and the updater before it comes to `last`.
    QByteArray archiveWith(const QStringList &last, const QString &password = {},
                           const QByteArray &content = "last") const
    {
        TEncryptedZipFile zip(password);
        zip.add(ReleaseFile, releaseStatement("QUVEX", TFileVersion::Create("2.0")));
        zip.add("index.html", "new page");
        // Neither spelt like the client's file nor marked executable: it must take both from the
        // file that it replaces, or the restart fails. The diary's path is relative, so it must
        // also be started in the client's folder.
        zip.add(clientName.toUpper(), "#!/bin/sh\necho restarted >> ../diary\n");
        for (const QString &name : last)
            zip.add(name, content);
        return zip.bytes();
    }
    QByteArray archiveWith(const QString &last, const QString &password = {}, const QByteArray &content = "last") const
    {
        return archiveWith(QStringList{last}, password, content);
    }
    static QByteArray unlabelled()
    {
        // Lacks the ReleaseFile entry, in which archiveWith() states the version.
        TEncryptedZipFile zip;
        zip.add("index.html", "new page");
        return zip.bytes();
    }

    void offer(const QByteArray &bytes) { offer(bytes, signatureOf(bytes, keys.secretKey)); }
    // Takes the signature separately, so that a test can offer one that does not fit.
    void offer(const QByteArray &bytes, const QByteArray &itsSignature)
    {
        const QMutexLocker lock(&mutex);
        archive = bytes;
        signature = itsSignature;
    }

    void expectDialog(const QString &text, const QString &button, const Handler &meanwhile = {})
    {
        // Captures copies, since the handler runs after this method has returned.
        desktop.onDialog([=](Window &dialog) {
            EXPECT_THAT(dialog.text("Message").toStdString(), testing::StartsWith(text.toStdString()));
            // Comes before the button, while the update still waits for the answer, so that a new
            // attempt finds what was changed here.
            if (meanwhile)
                meanwhile();
            dialog.press(button);
        });
    }

    /// `whileDownloading` works the window once it shows some progress.
    void update(std::function<void(Window &)> whileDownloading = {})
    {
        TUpdateThread thread(info, path("update"));
        // Update() returns only when the run is over, so the window is worked from a timer.
        // lblFileSize stays empty until the first progress report, which makes it the sign that
        // the download has begun.
        QTimer watch;
        watch.callOnTimeout([&] {
            if (whileDownloading && !thread.view().findChild<QLabel *>("lblFileSize")->text().isEmpty()) {
                // Stopped first: a dialog opened by the handler runs the event loop, and the timer
                // would call the handler again.
                watch.stop();
                Window window(&thread.view());
                whileDownloading(window);
            }
        });
        watch.start(10);
        thread.Update();
        EXPECT_FALSE(thread.view().isVisible());
    }

    const SigningKeys keys = makeSigningKeys();
    httplib::Server web;
    // Members are built in the order of their declaration: `web` must stand before `port`, and
    // `port` before `info`, whose address contains it.
    const int port = web.bind_to_any_port("127.0.0.1");
    std::thread listener;
    // Nothing is expected to answer at the first address, so a successful run has had to go on to
    // the second.
    TUpdateInfo info{.ExeNames = {clientName}, .Urls = {"http://127.0.0.1:1/", url("/update.ini")}, .Name = "QUVEX"};

    QMutex mutex;
    QByteArray archive;
    QByteArray signature;
    // Shared between the test's thread and the server's; being atomic, they can be used in the
    // test without the mutex.
    std::atomic<bool> trickles = false;
    std::atomic<qint64> resumedAt = 0;
};

TEST_F(Updating, ABadArchiveChangesNothingAndLeavesTheClientRunning)
{
    startClient();
    const Files before = snapshot();
    const auto expectFailure = [&](const QString &text) {
        SCOPED_TRACE(text);
        expectDialog(text, "No");
        update();
        // remove() succeeds only if the file was there. An archive that fails to unpack stays,
        // while one with a wrong signature, or never fetched, leaves none. Removing it here lets
        // the snapshot below judge everything else.
        EXPECT_EQ(QFile::remove(path("Update.zip")), text.startsWith(NotUnpacked));
        EXPECT_TRUE(snapshot() == before);
        EXPECT_TRUE(clientRuns());
    };
    const QByteArray sound = archiveWith("a.txt");
    QByteArray flipped = sound;
    // The first "a.txt" stands in the header before the content. The name has 5 bytes, so + 6
    // lands behind it, where one changed bit makes the check of the content fail.
    flipped[sound.indexOf("a.txt") + 6] ^= 1;

    // Three ways for a signature not to fit: other bytes, another key, and no signature at all.
    offer(flipped, signatureOf(sound, keys.secretKey));
    expectFailure(NotDownloaded + "升级包的签名不正确");
    offer(sound, signatureOf(sound, makeSigningKeys().secretKey));
    expectFailure(NotDownloaded + "升级包的签名不正确");
    offer(sound, "");
    expectFailure(NotDownloaded + "升级包的签名不正确");
    // Signed in its damaged state, so that it passes the signature and only the CRC can tell.
    offer(flipped);
    expectFailure(NotUnpacked + "文件校验失败：a.txt");
    // Encrypted, while the hand-over carries no password yet.
    offer(archiveWith("a.txt", "right"));
    expectFailure(NotUnpacked + "No password");
    info.ZipPassword = "wrong"; // One time in 256 only the CRC notices.
    expectFailure(NotUnpacked);
    // update.ini has no section of this name, so neither address yields an offer.
    info.Name = "other";
    expectFailure(Unreached);
}

TEST_F(Updating, AnArchiveThatCannotBeInstalledAsItStandsIsRefusedAndDeleted)
{
    startClient();
    // Makes "help" a folder, which the entry HELP cannot replace as a file.
    writeFile(path("help/说明.txt"), "old help");
    const Files before = snapshot();
    const QString unsafe = NotInstallable + "不安全的文件名：";
    // A backslash separates folders too, so "sub\..\..\evil" climbs out just as "../evil" does.
    // HELP and UPDATE.PUB/x are refused only for what already lies in the client's folder; their
    // reasons give the spelling found there.
    const std::pair<QByteArray, QString> cases[] = {
        {asLink(archiveWith("a.txt"), "a.txt"), NotInstallable + "不能安装符号链接：a.txt"},
        {archiveWith("../evil"), unsafe + "../evil"},
        {archiveWith("sub\\..\\..\\evil"), unsafe + "sub\\..\\..\\evil"},
        {archiveWith(root.filePath("evil")), unsafe + root.filePath("evil")},
        {archiveWith({"manual", "manual/第一章.txt"}), NotInstallable + "文件与文件夹同名：manual/第一章.txt"},
        {archiveWith({"new/a.txt", "NEW"}), NotInstallable + "文件与文件夹同名：NEW"},
        {archiveWith({"Other.txt", "other.TXT"}), NotInstallable + "文件名重复（不区分大小写）：other.TXT"},
        {archiveWith("index.html/below-a-file"), NotInstallable + "文件与文件夹同名：index.html/below-a-file"},
        {archiveWith("HELP"), NotInstallable + "help 是文件夹，不能用文件替换"},
        {archiveWith("UPDATE.PUB/x"), NotInstallable + UpdateKeyFile + " 是文件，不能用作文件夹"},
        {unlabelled(), "升级包与所提供的版本不符，未安装。升级包没有注明所含的版本"},
    };
    for (const auto &[archive, reason] : cases) {
        SCOPED_TRACE(reason.toStdString());
        offer(archive);
        // A refusal is only told: the same archive would be refused again, so there is no offer to
        // retry.
        expectDialog(reason, "OK");
        update();
        EXPECT_TRUE(snapshot() == before);
        EXPECT_TRUE(clientRuns());
    }
}

TEST_F(Updating, YesTriesAgain)
{
    startClient();
    info.ZipPassword = "right";
    // The record that ends an archive has 22 bytes, so cutting off 30 reaches into the directory
    // before it. The signature is made for the shortened bytes and fits them.
    offer(archiveWith("a.txt", "right").chopped(30));
    QFile::remove(path(UpdateKeyFile));
    // The first attempt fails for want of the key, which is put back before "Yes"; the second then
    // meets the shortened archive, and the third a complete one.
    expectDialog(Unreached + "缺少", "Yes", [&] { writeFile(path(UpdateKeyFile), keys.publicKey); });
    expectDialog(NotUnpacked, "Yes", [&] { offer(archiveWith("a.txt", "right")); });
    update();

    EXPECT_FALSE(clientRuns());
    EXPECT_TRUE(diaryComesTo("restarted"));
    // Lists every file: no archive or temporary one is left, and the client has kept its own
    // spelling although the entry was in capitals.
    EXPECT_THAT(QDir(path("")).entryList(QDir::Files),
                ElementsAre("a.txt", "index.html", ReleaseFile, clientName, UpdateKeyFile));
}

TEST_F(Updating, AStandaloneUpdateMovesRunningProgramsAside)
{
    startClient();
    writeProgram(path("update"), "old updater");
    // Left from an earlier update; it has to give way to the updater that is replaced now.
    writeFile(path("update.old"), "older updater");
    info.Standalone = true;
    offer(archiveWith("update"));
    expectDialog("已经升级完成，重启软件后生效...", "OK");
    update();

    // The running program's file was renamed and not overwritten, so the process goes on while the
    // new file has its name.
    EXPECT_TRUE(clientRuns());
    EXPECT_TRUE(readFile(path(clientName + ".old")) == trialClient);
    EXPECT_EQ(readFile(path("update.old")), "old updater");
    EXPECT_EQ(readFile(path("update")), "last");
    // The entry was not marked executable; the mode comes from the updater that it replaced.
    EXPECT_TRUE(QFileInfo(path("update")).isExecutable());
}

TEST_F(Updating, ACancelledDownloadIsResumed)
{
    QByteArray noise(1'000'000, 0);
    // Random bytes hardly shrink when deflated, so nearly 1 MB has to be sent. The fixed seed
    // gives the same bytes in each run.
    std::ranges::generate(noise, [random = QRandomGenerator(1)]() mutable { return char(random()); });
    offer(archiveWith("noise", {}, noise));
    trickles = true;

    update([&](Window &window) {
        EXPECT_EQ(window.text("lblVersion"), "版本:2.0.0.0");
        // Expected before the press, which opens the question at once.
        expectDialog("当前升级尚未完成，您确定要放弃升级吗？", "Yes");
        window.press("ButtonCancel");
    });
    const qint64 first = GetFileSizeByName(path("Update.zip.parts"));
    EXPECT_GT(first, 0);

    // Closing asks no question. The window stays open until the run has ended, but the download is
    // given up and the part received is kept.
    update([&](Window &window) { EXPECT_TRUE(window.close().isOpen()); });
    const qint64 second = GetFileSizeByName(path("Update.zip.parts"));
    // The second run asked for the bytes from exactly where the first one's part ended.
    EXPECT_EQ(resumedAt, first);
    EXPECT_EQ(readFile(path("index.html")), "old page");

    // After "No" the download goes on, now at full speed, and the update is completed.
    update([&](Window &window) {
        expectDialog("当前升级尚未完成", "No");
        window.press("ButtonCancel");
        trickles = false;
    });
    EXPECT_EQ(resumedAt, second);
    // Equal only if the pieces of all three runs were joined without a gap or an overlap.
    EXPECT_TRUE(readFile(path("noise")) == noise);
}

TEST(StagedFiles, AFailureAtAnyPointOfTheSwitchPutsBackWhatWasThere)
{
    const QTemporaryDir root;
    writeFile(root.filePath("a.txt"), "old a");
    writeFile(root.filePath("Docs/c.txt"), "old c");
    writeProgram(root.filePath("program"), "old program");
    TEncryptedZipFile zip;
    // Spelt otherwise than a.txt, as is docs/C.txt below; the targets are expected in the folder's
    // own spelling.
    zip.add("A.TXT", "new a");
    zip.add("new/deeper/b.txt", "new b");
    zip.add("docs/C.txt", "new c");
    zip.add("program", "new program", true);
    const Files before = snapshotOf(root.path());
    const QStringList targets{root.filePath("a.txt"), root.filePath("new/deeper/b.txt"), root.filePath("Docs/c.txt"),
                              root.filePath("program")};

    // Either what comes before a file's switch fails, or its new content has gone by then.
    for (const bool vanishes : {false, true}) {
        // Four files and two ways to fail make eight runs in the same folder, each starting from
        // what the one before put back.
        for (qsizetype failing = 0; failing < targets.size(); ++failing) {
            SCOPED_TRACE(QString("%1 %2").arg(vanishes).arg(failing).toStdString());
            {
                // Goes out of scope before the snapshot is taken, because it is the destructor
                // that puts things back.
                StagedFiles files(root.path());
                files.stage(zip);
                EXPECT_EQ(files.targets(), targets);
                const auto beforeEach = [&](const QString &target) {
                    if (target != targets[failing])
                        return;
                    if (!vanishes)
                        throw Error("ended");
                    const QFileInfo file(target);
                    // The pattern wants a dot after the full name, so it finds a.txt.updating but
                    // not a.txt. An existing target has then been moved aside before the move of
                    // its new content fails, which is the later of the two points of failure.
                    for (const QString &staged : QDir(file.path()).entryList({file.fileName() + ".*"}))
                        QFile::remove(file.dir().filePath(staged));
                };
                EXPECT_THROW(files.switchOver(beforeEach, [](const QString &) { return true; }), Error);
            }
            EXPECT_TRUE(snapshotOf(root.path()) == before);
        }
    }

    writeFile(root.filePath("program.old"), "older program");
    {
        StagedFiles files(root.path());
        files.stage(zip);
        // Asks for the old file of "program" only; that of a.txt has to disappear.
        files.switchOver([](const QString &) {}, [](const QString &target) { return target.endsWith("program"); });
    }
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"a.txt", "Docs", "new", "program", "program.old"}));
    EXPECT_EQ(readFile(root.filePath("a.txt")), "new a");
    EXPECT_EQ(readFile(root.filePath("Docs/c.txt")), "new c");
    EXPECT_EQ(readFile(root.filePath("new/deeper/b.txt")), "new b");
    // The older program that had this name is gone, and the one just replaced has taken it.
    EXPECT_EQ(readFile(root.filePath("program.old")), "old program");
    EXPECT_TRUE(QFileInfo(root.filePath("program")).isExecutable());
}

TEST(StagedFiles, TakesNoFileOfTheArchiveForOneOfItsOwn)
{
    const QTemporaryDir root;
    writeFile(root.filePath("b.txt"), "old b");
    TEncryptedZipFile zip;
    // Named as the files that are written and moved aside on the way may be.
    zip.add("a.txt.updating", "archive's a.txt.updating");
    // Its temporary name would be a.txt.updating, which the entry above has claimed, so it becomes
    // a.txt.updating1.
    zip.add("a.txt", "archive's a.txt");
    zip.add("b.txt", "archive's b.txt");
    // Stands after b.txt, whose old file would move to just this name. Since stage() claims all
    // targets first, the old file goes to b.txt.replaced1 instead.
    zip.add("b.txt.replaced", "archive's b.txt.replaced");
    {
        StagedFiles files(root.path());
        files.stage(zip);
        files.switchOver([](const QString &) {}, [](const QString &) { return false; });
    }
    Files expected;
    for (const QString name : {"a.txt.updating", "a.txt", "b.txt", "b.txt.replaced"})
        expected[root.filePath(name)] = MD5OfBytes("archive's " + name.toUtf8());
    // Compares the whole folder, so a leftover temporary file would fail the test as well as a
    // mixed-up content.
    EXPECT_EQ(snapshotOf(root.path()), expected);
}

TEST(UpdateWindow, ShowsHowFarAResumedDownloadIs)
{
    const ScriptedDesktop desktop;
    TFormUpdate form;
    Window window(&form);
    EXPECT_FALSE(window.isEnabled("ButtonCancel"));
    // Gives the bar its range of 100, in which the value below is counted.
    form.SetUpdateState(TUpdateState::Waiting);
    form.SetUpdateState(TUpdateState::Downloading);
    bool cancel = false;
    // 1 MB was there before and 1 KB has come since: 1,049,600 of 2,097,152 bytes are 50.05 %,
    // rounded up to 51. The length of 1 MB is only the rest, so the total of 2 MB must come from
    // the end position.
    form.DownloadProgress({{1 << 20, 1024, 3'723'000, 90'000'000, 1536}, 1 << 20, 2 << 20}, cancel);

    EXPECT_EQ(window.find<QProgressBar>()->value(), 51);
    EXPECT_EQ(window.text("lblFileSize"), "文件大小：1.0 MB/2.0 MB");
    EXPECT_EQ(window.text("lblSpeed"), "下载速度：1.5 KB/s");
    EXPECT_EQ(window.text("lblTimePassed"), "已用时间：01:02:03");
    EXPECT_EQ(window.text("lblTimeLeft"), "剩余时间：1:01:00:00");
    // The last value shown in bytes; below it, the first one past the largest unit.
    EXPECT_EQ(FormatByteSize(1023, 1), "1023 B");
    EXPECT_EQ(FormatByteSize(1LL << 60, 1), "");
}

TEST(HandOver, OnlyTheBase64OfAnObjectIsTaken)
{
    // The quotes, line break, backslash and Chinese text have to come back unchanged through both
    // JSON and Base64.
    const TUpdateInfo info{{"a", "b"}, {"http://h/"}, "名", "sub", "\"1\"\n\\", "style", true, "密码"};
    EXPECT_EQ(readHandOver(Base64Encode(info.toJson())), info);
    // Plain JSON without Base64, the Base64 of an array instead of an object, and no text at all.
    for (const QString &argument : {info.toJson(), Base64Encode("[]"), QString()})
        EXPECT_THROW(readHandOver(argument), Error);
}

} // namespace
} // namespace quvex::test
