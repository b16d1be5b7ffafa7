#pragma once

#include "platform/core/errors.h"

namespace quvex {

class ZipError : public Error
{
public:
    using Error::Error;
};

/// What an archive's directory says of one entry.
struct ZipHeader
{
    enum Flag : quint16 { Encrypted = 1 << 0, SizesFollowData = 1 << 3, Utf8Name = 1 << 11 };
    enum Method : quint16 { Stored = 0, Deflated = 8 };

    QString name; ///< As it is stored: nothing says that it stays inside a folder.
    quint16 flags = 0;
    quint16 method = Deflated;
    quint16 dosTime = 0;
    quint16 dosDate = 0;
    quint32 crc32 = 0;
    quint32 compressedSize = 0;
    quint32 size = 0;
    quint16 unixMode = 0; ///< 0 in archives from other systems.
    quint32 offset = 0;

    bool isFolder() const { return name.endsWith(u'/') || name.endsWith(u'\\'); }
    bool isSymbolicLink() const { return (unixMode & 0170000) == 0120000; }
    bool isExecutable() const { return unixMode & 0111; }
};

} // namespace quvex
