#pragma once

#include <QStringList>

namespace quvex {

class TEncryptedZipFile;

/// The files of an archive, written under temporary names beside those that they will replace. What has not been put
/// in place is removed with the object.
class StagedFiles
{
public:
    explicit StagedFiles(const QString &root) : m_root(root) {}
    StagedFiles(const StagedFiles &) = delete;
    ~StagedFiles();

    /// Reads every entry through before it writes the first. Throws Error for one that is damaged, is a symbolic link
    /// or would lie outside the root.
    void stage(const TEncryptedZipFile &archive);

    /// Where the files belong, in the order of the archive.
    const QStringList &targets() const { return m_targets; }
    /// Replaces one of them in a single step.
    void putInPlace(const QString &target) const;

private:
    QString m_root;
    QStringList m_targets;
};

/// Moves a file, which may be a running program, out of the way. True too when there is no such file.
bool RenameToOld(const QString &file);

} // namespace quvex
