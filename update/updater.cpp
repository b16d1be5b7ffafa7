/*
 * Carries one update from the published description to the restarted program. An attempt is one
 * pass through DoUpdate, which fetches the description, downloads the archive, checks signature
 * and version, and switches the files, stopping at the first step that fails. Downloading and
 * unpacking run inside attempt(), which turns an exception into false plus m_lastError and
 * m_isRefused; DoUpdate reads these to choose between asking the user and giving up. What the user
 * sees goes through tellView, and a cancel comes back through FIsAbort.
 */
#include "update/updater.h"

#include "middleware/system/file_transfer_client.h"
#include "middleware/system/synchronize.h"
#include "middleware/system/update_check.h"
#include "middleware/system/utils.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/programs.h"
#include "platform/core/signature.h"
#include "update/archive/layout.h"
#include "update/staged_files.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace quvex {

namespace {

constexpr char Preparing[] = "正在准备下载...";
constexpr char NotOffered[] = "升级包与所提供的版本不符，未安装。";
constexpr char NotInstallable[] = "升级包中有不能安装的文件，未安装。";
/// For the system to let go of the files of a program that was ended.
constexpr int PauseAfterKillMs = 1000;

/// Goes on from an earlier partial download. False when cancelled; a failure is thrown.
bool DownloadToFile(const QString &url, QString &fileName, const TDownloadProgress &onProgress)
{
    TFileTransferClient client;
    client.AllowOverwrite = true;
    client.OnDownloadProgress = [&](const DownloadProgress &progress, bool &cancel) {
        onProgress(progress, cancel);
        client.CancelDownload = cancel;
    };
    return client.DownloadFile(url, fileName);
}

} // namespace

// The initialisers run in the order of declaration in the class, so m_folder must stay declared
// before FRootPath and FArchiveName, which are built from it. The first entry of ExeNames is the
// main program; the update program's own file name is added to FExeNames because it is running
// too.
TUpdater::TUpdater(IUpdateView *view, const TUpdateInfo &info, const QString &programFile)
    : FView(view), m_folder(QFileInfo(programFile).absolutePath() + u'/'), FZipFile(info.ZipPassword), FUrls(info.Urls),
      FAppName(info.Name), FMainExeName(info.ExeNames.value(0)),
      FExeNames(info.ExeNames + QStringList{ExtractFileName(programFile)}),
      FRootPath(nativePath(m_folder + info.RootPath)), FStandalone(info.Standalone),
      FArchiveName(m_folder + UpdateArchiveFile)
{
    showState(TUpdateState::Waiting, Preparing);
    tellView([&](IUpdateView &view) {
        view.SetModel(this);
        view.SetDescription(info.Description.isEmpty() ? info.Name : info.Description);
        view.UnpackingProgress(0, 1);
        view.SetVersion({});
    });
}

TUpdater::~TUpdater()
{
    // The view outlives this object in TUpdateThread::run, so it must not keep a pointer to it.
    tellView([](IUpdateView &view) { view.SetModel(nullptr); });
}

void TUpdater::Update()
{
    // Cleared once per run and not per attempt: an abort that arrives while the error question is
    // open still ends the next attempt at its first check.
    FIsAbort = false;
    tellView(&IUpdateView::ViewShow);
    const auto close = qScopeGuard([this] { tellView(&IUpdateView::ViewClose); });
    while (DoUpdate() == Outcome::Retry) {
    }
}

TUpdater::Outcome TUpdater::DoUpdate()
{
    const bool found = GetDownloadInfo();
    // The abort is looked at before the result, so that a cancelled step ends quietly and is not
    // reported as an error.
    if (FIsAbort)
        return Outcome::Aborted;
    if (!found)
        return SyncErrorMessage("网络连接错误，请检查您的网络后，再重试！" + m_lastError);

    const bool downloaded = Download();
    if (FIsAbort)
        return Outcome::Aborted;
    if (!downloaded)
        return SyncErrorMessage("下载出错，请重试！" + m_lastError);

    if (!Unpacking()) {
        if (!m_isRefused)
            return SyncErrorMessage("解压文件出错，可能文件已损坏，请重试！" + m_lastError);
        // Signed as it is, the same archive would be refused again.
        QFile::remove(FArchiveName);
        tellView([this](IUpdateView &view) { view.ShowRefusal(m_lastError); });
        return Outcome::GivenUp;
    }
    QFile::remove(FArchiveName);
    Done();
    return Outcome::Done;
}

bool TUpdater::GetDownloadInfo()
{
    showState(TUpdateState::Waiting, Preparing);
    TUpdateCheckInfo published;
    if (FetchUpdateCheckInfo(FUrls, FAppName, updateKeyIn(m_folder), published)) {
        tellView([&](IUpdateView &view) {
            view.SetVersion("版本:" + published.Version.ToString());
            view.SetDescription(published.Description);
        });
        m_archiveUrl = published.URL;
        m_offeredVersion = published.Version;
    }
    m_lastError = published.Error;
    // The address decides and not the result of the fetch, so a description that names no archive
    // counts as not found.
    return !m_archiveUrl.isEmpty();
}

bool TUpdater::Download()
{
    showState(TUpdateState::Downloading, "正在下载...");
    return attempt([this] { downloadSigned(); });
}

void TUpdater::downloadSigned()
{
    // Looked up before the download, since without the key the archive could not be verified
    // afterwards.
    const QByteArray key = updateKeyIn(m_folder);
    if (key.isEmpty())
        throw Error(QString("缺少用于验证升级包的公钥文件 %1").arg(UpdateKeyFile));

    // The cancel flag works both ways: the view may set it, which is noted in FIsAbort, and an
    // Abort() from elsewhere is passed on to the client. If the view leaves it false after Abort()
    // was called, the client still gets true.
    const auto onProgress = [this](const DownloadProgress &progress, bool &cancel) {
        tellView([&](IUpdateView &view) { view.DownloadProgress(progress, cancel); });
        if (cancel)
            FIsAbort = true;
        cancel = FIsAbort;
    };
    // The exception needs its namespace here, because the plain name would find the member
    // function Abort().
    if (!DownloadToFile(m_archiveUrl, FArchiveName, onProgress))
        throw quvex::Abort();

    // Set up only after the download, so a broken transfer leaves its partial file to go on from,
    // while a complete archive whose signature is missing or wrong is removed.
    auto discard = qScopeGuard([this] { QFile::remove(FArchiveName); });
    const QString signature = TFileTransferClient().GetString(m_archiveUrl + SignatureSuffix);
    if (!signatureMatches(readFile(FArchiveName), signature.toLatin1(), key))
        throw Error("升级包的签名不正确");
    discard.dismiss();
}

void TUpdater::checkRelease()
{
    const QList<ZipHeader> &entries = FZipFile.entries();
    const auto statement = std::ranges::find(entries, QString(ReleaseFile), &ZipHeader::name);
    const TFileVersion signedVersion =
        statement == entries.end() ? TFileVersion() : releasedVersion(FZipFile.read(*statement), FAppName);
    // A missing statement leaves the default version, which is therefore never accepted as a
    // signed one.
    if (signedVersion == TFileVersion())
        throw ArchiveRefusal(NotOffered + QString("升级包没有注明所含的版本"));
    // The signature alone does not tell which release this is: with 2.1 offered, a properly signed
    // 2.0 is refused here.
    if (signedVersion != m_offeredVersion) {
        throw ArchiveRefusal(
            NotOffered
            + QString("升级包是 %1 版，所提供的却是 %2 版").arg(signedVersion.ToString(), m_offeredVersion.ToString()));
    }
    const std::optional<QString> installed = findIgnoringCase(m_folder, FMainExeName);
    const TFileVersion installedVersion = installed ? TFileVersion::CreateForFile(*installed) : TFileVersion();
    // Only an older version is refused. With 2.1 installed, 2.1 may be installed again, but 2.0
    // may not.
    if (signedVersion < installedVersion) {
        throw ArchiveRefusal(
            NotOffered
            + QString("升级包的 %1 版比正在使用的 %2 版旧").arg(signedVersion.ToString(), installedVersion.ToString()));
    }
}

bool TUpdater::Unpacking()
{
    showState(TUpdateState::Unpacking, "正在解压文件...");
    const auto close = qScopeGuard([this] { FZipFile.close(); });
    return attempt([this] {
        FZipFile.open(readFile(FArchiveName));
        // Needs the archive open, and comes before staging so that a refused release puts no files
        // in place.
        checkRelease();
        StagedFiles files(FRootPath);
        try {
            files.stage(FZipFile);
        } catch (const ArchiveRefusal &refusal) {
            // Thrown again as the same type, so that attempt() still notes a refusal and the user
            // is not asked to retry.
            throw ArchiveRefusal(NotInstallable + QString(refusal.what()));
        }

        const int count = int(files.targets().size());
        int done = 0;
        const auto beforeEach = [&](const QString &target) {
            // Reports the files finished before this one: called once for each of three targets it
            // gives 0, 1 and 2 of 3, and the call after the switch gives 3 of 3.
            tellView([&](IUpdateView &view) { view.UnpackingProgress(done++, count); });
            if (endsMainProgram(target)) {
                KillProcessByName(ExtractFileName(target));
                QThread::msleep(PauseAfterKillMs);
            }
        };
        // A program that may be running keeps its file until it ends, under a name that the client clears away.
        const auto keepsOld = [this](const QString &target) {
            // The main program is left out when it is ended just before its replacement. For a
            // standalone update nothing is ended, so it keeps its old file like the others.
            return FExeNames.contains(ExtractFileName(target), Qt::CaseInsensitive) && !endsMainProgram(target);
        };
        files.switchOver(beforeEach, keepsOld);
        tellView([&](IUpdateView &view) { view.UnpackingProgress(count, count); });
    });
}

bool TUpdater::endsMainProgram(const QString &target) const
{
    return !FStandalone && ExtractFileName(target).compare(FMainExeName, Qt::CaseInsensitive) == 0;
}

void TUpdater::Done()
{
    showState(TUpdateState::Done, "已经升级完成，正在重启程序...");
    if (FStandalone)
        tellView([](IUpdateView &view) { view.ShowMessage("已经升级完成，重启软件后生效..."); });
    else if (const std::optional<QString> program = findIgnoringCase(m_folder, FMainExeName))
        RunFile(*program, {}, false); // The client must not inherit the rights that the update needed.
}

bool TUpdater::attempt(const std::function<void()> &step)
{
    // Reset for each step, or an earlier refusal would make a later, ordinary failure look final.
    m_isRefused = false;
    try {
        step();
        return true;
    } catch (const ArchiveRefusal &refusal) {
        m_isRefused = true;
        m_lastError = refusal.what();
        return false;
    } catch (const std::exception &failure) {
        m_lastError = failure.what();
        return false;
    }
}

void TUpdater::tellView(const std::function<void(IUpdateView &)> &call) const
{
    if (FView)
        Synchronize([&] { call(*FView); });
}

void TUpdater::showState(TUpdateState state, const QString &status) const
{
    tellView([&](IUpdateView &view) {
        view.SetUpdateState(state);
        view.SetStatus(status);
    });
}

TUpdater::Outcome TUpdater::SyncErrorMessage(const QString &question) const
{
    // Stays false when there is no view to ask, which gives GivenUp and keeps the loop in Update()
    // from running forever.
    bool again = false;
    tellView([&](IUpdateView &view) { again = view.ShowErrorMessage(question); });
    return again ? Outcome::Retry : Outcome::GivenUp;
}

} // namespace quvex
