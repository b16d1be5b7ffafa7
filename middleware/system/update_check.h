#pragma once

#include "middleware/system/update_info.h"

#include <functional>

namespace quvex {

/// What one section of "update.ini" says, or why it could not be fetched.
struct TUpdateCheckInfo
{
    QString URL; ///< Of the archive.
    TFileVersion Version;
    QString Description; ///< "##" stands for a line break.
    bool IsUpdateAvailable = false;
    bool ForceUpdate = false;
    QString Error;
};

using TUpdateCheckResultProc = std::function<void(TUpdateCheckInfo)>;

/// A description that offers anything, an address or a version, is taken only with its signature ("….sig"), which
/// `publicKey` must confirm: it travels over plain HTTP. False when there was no answer, or an offer without a sound
/// signature; an error page reads as a description without the section.
bool ReadUpdateCheckInfo(const QString &url, const QString &appName, const QByteArray &publicKey,
                         TUpdateCheckInfo &info);
/// From the first address that answers with a description that can be taken.
bool FetchUpdateCheckInfo(const QStringList &urls, const QString &appName, const QByteArray &publicKey,
                          TUpdateCheckInfo &info);

/// Asks in the background, then runs `callback`, which must not throw, on the user-interface thread. Until that has
/// returned, further requests are dropped.
void CheckUpdate(const QStringList &urls, const QString &appName, TFileVersion ownVersion, const QByteArray &publicKey,
                 const TUpdateCheckResultProc &callback);
/// The same with the version of the running program.
void StartUpdateCheck(const QStringList &urls, const QString &appName, const QByteArray &publicKey,
                      const TUpdateCheckResultProc &callback);
bool IsCheckingUpdate();

} // namespace quvex
