#pragma once

#include <QStringList>

// What the server, the client and the update program tell each other about a new version. See docs/updates.md.

namespace quvex {

/// The file beside the update program that holds the key with which archives and their description are checked.
inline constexpr char UpdateKeyFile[] = "update.pub";
/// Follows the address of an archive or of the description in that of its signature.
inline constexpr char SignatureSuffix[] = ".sig";
/// The description of the release on offer, in the server's file area.
inline constexpr char DescriptionFile[] = "update.ini";

/// The content of the key file in `folder`; empty when there is none.
QByteArray updateKeyIn(const QString &folder);
/// What the update program calls the archive that it downloads.
inline constexpr char UpdateArchiveFile[] = "Update.zip";
/// Follows the name of a program that was replaced while it ran.
inline constexpr char OldProgramSuffix[] = ".old";

struct TFileVersion
{
    quint16 Major = 0;
    quint16 Minor = 0;
    quint16 Release = 0;
    quint16 Build = 0;

    /// Reads "1.10.0.3" up to its first part that is no number.
    static TFileVersion Create(const QString &VersionStr);
    /// 0.0.0.0 for a file without a version.
    static TFileVersion CreateForFile(const QString &FileName);
    QString ToString() const;

    auto operator<=>(const TFileVersion &) const = default;
};

/// The entry of an archive that says what it holds: a section named after the program, with its version. The
/// archive's signature covers it, so an archive cannot be offered as what it is not.
inline constexpr char ReleaseFile[] = "release.ini";
QByteArray releaseStatement(const QString &program, TFileVersion version);
/// What the statement gives as the program's version; 0.0.0.0 when it names no version of that program.
TFileVersion releasedVersion(const QByteArray &statement, const QString &program);

/// What the update program is to do.
struct TUpdateInfo
{
    QStringList ExeNames; ///< Programs that may be running; the first is stopped and started again.
    QStringList Urls;     ///< Addresses of "update.ini", tried in order.
    QString Name;         ///< The section of "update.ini".
    QString RootPath;     ///< Where to unpack, relative to the update program's folder.
    QString Description;
    QString StyleName;
    bool Standalone = false; ///< The main program keeps running, and the user is told to restart it.
    QString ZipPassword;

    /// One object without white space, its members in the order above.
    QString toJson() const;
    /// Throws Error unless the text is a JSON object.
    static TUpdateInfo fromJson(const QString &json);

    bool operator==(const TUpdateInfo &) const = default;
};

} // namespace quvex
