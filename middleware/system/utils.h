#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

class QFile;

namespace quvex {

/// The name of this computer, at most 15 characters.
QString ComputerName();
/// The stable identity that the operating system gives this machine, in upper case; empty when it has none.
QString GetMachineID();
/// The upper-case hexadecimal MD5 of the machine id.
QString GetDeviceID();

/// Told the size of the whole and how much of it was read; sets `cancel` to stop.
using THashProgress = std::function<void(qint64 total, qint64 read, bool &cancel)>;

/// The lower-case hexadecimal MD5 of the text's UTF-8 bytes.
QString MD5OfText(const QString &text);
QString MD5OfBytes(const QByteArray &bytes);
/// The MD5 of a stream from its position to its end; empty when cancelled. Throws when it cannot be read.
QString StreamMD5(QIODevice &stream, const THashProgress &progress = {});
QString GetFileMD5(const QString &fileName, const THashProgress &progress = {});

/// Starts a program in its own folder and does not wait for it. A relative name is taken from this program's folder.
void RunFile(const QString &fileName, const QString &parameters, bool elevated);

/// Percent-encoding of the UTF-8 bytes, with "+" for a blank.
QString URLEncode(const QString &text);
QString URLDecode(const QString &text);
/// Standard Base64 of the UTF-8 bytes, on one line.
QString Base64Encode(const QString &text);

/// Throws an Error that names the file when it cannot be opened.
void openOrThrow(QFile &file, QIODevice::OpenMode mode);
/// The last part of a path written with "\" or "/".
QString ExtractFileName(const QString &path);
/// -1 when the file cannot be read.
qint64 GetFileSizeByName(const QString &fileName);
/// The name itself when no such file exists, else the first free one of "name(1).ext", "name(2).ext", …
QString UniqueFileName(const QString &fileName);

bool IsVehiclePlate(const QString &text);

inline bool SameBytes(const QByteArray &a, const QByteArray &b)
{
    return a == b;
}

} // namespace quvex
