#pragma once

#include "middleware/system/server_records.h"

#include <optional>

class QFileInfo;

namespace quvex::server {

/// The files that the server keeps for its clients. Names are relative to its root, are written with "\" or "/" and
/// ignore letter case; one that would leave the root is refused with an Error.
class FileArea
{
public:
    struct Listing
    {
        QString mask; ///< Wildcards for the names of files, several separated by ";"; empty for all.
        bool recursive = false;
        bool files = true;
        bool directories = true;
    };

    explicit FileArea(const QString &root) : m_root(root) {}

    const QString &root() const { return m_root; }
    /// Where the name lies on disk, whether or not it exists.
    QString path(const QString &name) const;
    /// The path of a file that anybody may download without signing in; nothing for any other name.
    std::optional<QString> publicFile(const QString &name) const;

    /// By name, each folder before its content. A missing folder is empty.
    QList<TRFFileInfo> list(const QString &folder, const Listing &listing) const;
    std::optional<TRFFileInfo> info(const QString &name) const;

    // These return whether they succeeded.

    /// A file, or a folder that is empty.
    bool remove(const QString &name) const;
    bool makeFolder(const QString &name) const;
    /// Neither replaces an existing file.
    bool move(const QString &name, const QString &newName) const;
    bool copy(const QString &name, const QString &newName) const;

private:
    std::optional<QString> resolve(const QString &name) const;
    std::optional<QString> prepareTarget(const QString &source, const QString &newName) const;
    TRFFileInfo describe(const QFileInfo &entry) const;

    QString m_root;
};

} // namespace quvex::server
