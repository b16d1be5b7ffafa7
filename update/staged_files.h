#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>

#include <functional>

namespace quvex {

class TEncryptedZipFile;
struct EntryPlace;

/// Installs the files of an archive so that the folder holds either all of them or what it held before. They are
/// written under temporary names beside those that they replace, then switched in; whatever fails, and at whatever
/// point, the object puts back what it changed when it goes, unless every file was switched.
class StagedFiles
{
public:
    explicit StagedFiles(const QString &root);
    StagedFiles(const StagedFiles &) = delete;
    ~StagedFiles();

    /// Checks every entry's name and content, and what lies in its place, before it writes the first; then writes
    /// them all. Throws an ArchiveRefusal for an archive whose files cannot be put in place as they stand, and an
    /// Error for one that is damaged or a file that cannot be written.
    void stage(const TEncryptedZipFile &archive);

    /// Where the files belong, in the order of the archive.
    QStringList targets() const;

    /// Moves each file that is replaced aside and the new one into its place, in the order of the archive, after
    /// calling `beforeEach` for it. When all are in place, the replaced files are deleted, or kept with ".old"
    /// appended where `keepsOld` says so. Throws when a file cannot be switched, having put back the old ones.
    void switchOver(const std::function<void(const QString &target)> &beforeEach,
                    const std::function<bool(const QString &target)> &keepsOld);

private:
    struct File
    {
        QString target;
        QString staged;
        QString replaced; ///< Where the file that it replaces was moved; empty while there is none.
        bool isSwitched = false;
    };

    /// The file-system path of a place, spelt as the folder already spells its names. Throws an ArchiveRefusal when
    /// something of the other kind is in the way.
    QString locate(const EntryPlace &place);
    /// `path`, or it with a number appended: a name that neither the folder nor the archive has, nor one chosen before,
    /// so that no file is overwritten on the way.
    QString freeName(const QString &path);
    void makeFolder(const QString &folder);
    void rollBack();

    const QString m_root;
    QHash<QString, QString> m_pathByKey;
    QSet<QString> m_taken; ///< Paths in one letter case.
    QList<File> m_files;
    QStringList m_madeFolders;
    bool m_isDone = false;
};

} // namespace quvex
