#pragma once

#include "middleware/system/update_info.h"
#include "update/archive/zip_file.h"
#include "update/update_view.h"

#include <atomic>
#include <functional>

namespace quvex {

/// One update: reads the description, downloads and checks the archive, unpacks it and restarts the main program.
/// It works on the calling thread, and waits for its view on the user-interface thread.
class TUpdater final : public IUpdateModel
{
public:
    /// `programFile` is that of the update program, whose folder is updated. Without a view no step is tried again.
    TUpdater(IUpdateView *view, const TUpdateInfo &info, const QString &programFile);
    ~TUpdater();

    void Update();
    /// May be called from any thread. Once unpacking has begun it comes too late.
    void Abort() override { FIsAbort = true; }

private:
    enum class Outcome { Done, GivenUp, Retry, Aborted };

    Outcome DoUpdate();
    bool GetDownloadInfo();
    bool Download();
    void downloadSigned();
    /// Throws an ArchiveRefusal unless the signed archive says that it holds the version offered, and that is no older
    /// than the installed one.
    void checkRelease();
    /// Checks the whole archive, and then installs all of it or nothing.
    bool Unpacking();
    /// Whether every running instance of the program is ended before this file is replaced.
    bool endsMainProgram(const QString &target) const;
    void Done();

    /// False when `step` threw; its message is then the last error, and whether it refused the archive is noted.
    bool attempt(const std::function<void()> &step);
    void tellView(const std::function<void(IUpdateView &)> &call) const;
    void showState(TUpdateState state, const QString &status) const;
    Outcome SyncErrorMessage(const QString &question) const;

    IUpdateView *const FView;
    const QString m_folder;
    TEncryptedZipFile FZipFile;
    const QStringList FUrls;
    const QString FAppName;
    const QString FMainExeName;
    const QStringList FExeNames;
    const QString FRootPath;
    const bool FStandalone;
    QString FArchiveName;
    QString m_archiveUrl;
    TFileVersion m_offeredVersion;
    bool m_isRefused = false;
    QString m_lastError;
    std::atomic<bool> FIsAbort = false;
};

} // namespace quvex
