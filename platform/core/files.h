#pragma once

#include <QByteArray>
#include <QString>

namespace quvex {

enum class FileAccess {
    Usual,     ///< as the file had it, or as any new file gets it
    OwnerOnly, ///< for files that hold a secret
};

/// The whole file. Throws Error when it cannot be read.
QByteArray readFile(const QString &path);

/// Replaces the file whole or not at all, making its folder first. Throws Error when that fails.
void writeFile(const QString &path, const QByteArray &content, FileAccess access = FileAccess::Usual);

/// Copies everything below `from` into `to`, over files of the same name. A missing `from` counts as empty.
void copyTree(const QString &from, const QString &to);

} // namespace quvex
