/*
 * Fetches a short description of the release on offer and tells whether it is newer than the
 * program. CheckUpdate starts one thread, which tries the addresses in turn through
 * ReadUpdateCheckInfo; when it has finished, the callback runs on the application's thread and
 * endCheck clears up. `checker` both marks a check as running and holds its thread, so it is set
 * before the start and emptied only after the callback or at the program's end.
 */
#include "middleware/system/update_check.h"

#include "middleware/system/file_transfer_client.h"
#include "platform/core/ini_file.h"
#include "platform/core/signature.h"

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
    // Whoever takes the pointer out deletes the thread; a second call finds null and does nothing.
    const std::unique_ptr<QThread> thread(checker.exchange(nullptr));
    while (thread && !thread->wait(PollMs))
        thread->exit(1);
}

} // namespace

namespace {

QByteArray fetch(const QString &url)
{
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    TFileTransferClient client;
    client.SetCustomHeaderValue("Connection", "close");
    client.GetStream(url, body);
    return body.data();
}

} // namespace

bool ReadUpdateCheckInfo(const QString &url, const QString &appName, const QByteArray &publicKey,
                         TUpdateCheckInfo &info)
{
    info = {};
    try {
        const QByteArray description = fetch(url);
        const IniFile ini = IniFile::parse(description);
        info = {.URL = ini.value(appName, "URL"),
                .Version = TFileVersion::Create(ini.value(appName, "Version")),
                .Description = ini.value(appName, "Description"),
                .ForceUpdate = ini.value(appName, "ForceUpdate").toInt() != 0};
        // One that offers nothing is as good as none, which anybody on the way could make of it anyway.
        if (info.URL.isEmpty() && info.Version == TFileVersion())
            return true;
        if (publicKey.isEmpty())
            throw Error(QString("缺少用于验证升级包的公钥文件 %1").arg(UpdateKeyFile));
        // The signature covers the bytes as received, so those are checked rather than the parsed
        // values.
        if (!signatureMatches(description, fetch(url + SignatureSuffix).trimmed(), publicKey))
            throw Error(QString("%1 的签名不正确，其中所说的版本未予采用").arg(url));
        return true;
    } catch (const std::exception &failure) {
        // Replaces everything read so far, so that no address or version of a refused description
        // remains.
        info = {.Error = failure.what()};
        return false;
    }
}

bool FetchUpdateCheckInfo(const QStringList &urls, const QString &appName, const QByteArray &publicKey,
                          TUpdateCheckInfo &info)
{
    info = {};
    // Stops at the first success. If all fail, `info` holds the error of the last address; with no
    // addresses it stays empty.
    return std::ranges::any_of(urls,
                               [&](const QString &url) { return ReadUpdateCheckInfo(url, appName, publicKey, info); });
}

void CheckUpdate(const QStringList &urls, const QString &appName, TFileVersion ownVersion, const QByteArray &publicKey,
                 const TUpdateCheckResultProc &callback)
{
    const auto info = std::make_shared<TUpdateCheckInfo>();
    std::unique_ptr<QThread> thread(QThread::create([=] {
        const bool fetched = FetchUpdateCheckInfo(urls, appName, publicKey, *info);
        info->IsUpdateAvailable = fetched && info->Version > ownVersion;
    }));
    // While a check is running the exchange fails, and the new thread is deleted unstarted, its
    // callback never called.
    if (QThread *none = nullptr; !checker.compare_exchange_strong(none, thread.get()))
        return;

    // Calling back before endCheck keeps `checker` set, so a request from within the callback is
    // dropped.
    QObject::connect(thread.get(), &QThread::finished, qApp, [info, callback] {
        callback(*info);
        endCheck();
    });
    // Removing it first keeps the routine registered once, however many checks are made.
    qRemovePostRoutine(endCheck);
    qAddPostRoutine(endCheck);
    thread.release()->start();
}

void StartUpdateCheck(const QStringList &urls, const QString &appName, const QByteArray &publicKey,
                      const TUpdateCheckResultProc &callback)
{
    CheckUpdate(urls, appName, TFileVersion::CreateForFile(QCoreApplication::applicationFilePath()), publicKey,
                callback);
}

bool IsCheckingUpdate()
{
    return checker != nullptr;
}

} // namespace quvex
