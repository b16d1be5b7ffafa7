#pragma once

#include "update/archive/zip_header.h"

#include <QList>

namespace quvex {

/// A zip archive of stored or deflated entries, held in memory; without the extensions for more than 4 GB.
/// With a password it reads encrypted entries and encrypts those that it adds. Failures are thrown as ZipError.
class TEncryptedZipFile
{
public:
    /// An empty archive.
    explicit TEncryptedZipFile(const QString &password = {}) : FPassword(password) {}

    bool HasPassword() const { return !FPassword.isEmpty(); }

    /// Takes the bytes of an archive in place of what it held.
    void open(const QByteArray &archive);
    void close();
    const QList<ZipHeader> &entries() const { return m_entries; }
    /// The content of an entry, checked against its size and CRC.
    QByteArray read(const ZipHeader &entry) const;

    void add(const QString &name, const QByteArray &content, bool executable = false);
    /// The archive as a file holds it.
    QByteArray bytes() const;

private:
    QString FPassword;
    QByteArray m_data; ///< All that comes before the directory.
    QList<ZipHeader> m_entries;
};

} // namespace quvex
