#include "middleware/system/update_check.h"

#include "middleware/system/file_transfer_client.h"
#include "platform/core/ini_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QThread>

namespace quvex {

namespace {

/// The thread of the check in progress.
std::atomic<QThread *> checker = nullptr;

/// A server that keeps silent must neither hold up the end of the program nor have the thread outlive it.
void endCheck()
{
    constexpr int PollMs = 10;
    const std::unique_ptr<QThread> thread(checker.exchange(nullptr));
    while (thread && !thread->wait(PollMs))
        thread->exit(1);
}

} // namespace

bool ReadUpdateCheckInfo(const QString &url, const QString &appName, TUpdateCheckInfo &info)
{
    info = {};
    try {
        QBuffer body;
        body.open(QIODevice::WriteOnly);
        TFileTransferClient client;
        client.SetCustomHeaderValue("Connection", "close");
        client.GetStream(url, body);

        const IniFile ini = IniFile::parse(body.data());
        info = {.URL = ini.value(appName, "URL"),
                .Version = TFileVersion::Create(ini.value(appName, "Version")),
                .Description = ini.value(appName, "Description"),
                .ForceUpdate = ini.value(appName, "ForceUpdate").toInt() != 0};
        return true;
    } catch (const std::exception &failure) {
        info.Error = failure.what();
        return false;
    }
}

bool FetchUpdateCheckInfo(const QStringList &urls, const QString &appName, TUpdateCheckInfo &info)
{
    info = {};
    return std::ranges::any_of(urls, [&](const QString &url) { return ReadUpdateCheckInfo(url, appName, info); });
}

void CheckUpdate(const QStringList &urls, const QString &appName, TFileVersion ownVersion,
                 const TUpdateCheckResultProc &callback)
{
    const auto info = std::make_shared<TUpdateCheckInfo>();
    std::unique_ptr<QThread> thread(QThread::create([=] {
        const bool fetched = FetchUpdateCheckInfo(urls, appName, *info);
        info->IsUpdateAvailable = fetched && info->Version > ownVersion;
    }));
    if (QThread *none = nullptr; !checker.compare_exchange_strong(none, thread.get()))
        return;

    QObject::connect(thread.get(), &QThread::finished, qApp, [info, callback] {
        callback(*info);
        endCheck();
    });
    qRemovePostRoutine(endCheck);
    qAddPostRoutine(endCheck);
    thread.release()->start();
}

void StartUpdateCheck(const QStringList &urls, const QString &appName, const TUpdateCheckResultProc &callback)
{
    CheckUpdate(urls, appName, TFileVersion::CreateForFile(QCoreApplication::applicationFilePath()), callback);
}

bool IsCheckingUpdate()
{
    return checker != nullptr;
}

} // namespace quvex
