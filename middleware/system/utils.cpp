#include "middleware/system/utils.h"

#include "platform/core/errors.h"
#include "platform/core/os.h"
#include "platform/core/paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>

namespace quvex {

QString ComputerName()
{
    constexpr int longestName = 15;
    return QSysInfo::machineHostName().section('.', 0, 0).left(longestName);
}

QString GetMachineID()
{
    return QString::fromLatin1(QSysInfo::machineUniqueId()).toUpper();
}

QString GetDeviceID()
{
    return MD5OfText(GetMachineID()).toUpper();
}

QString MD5OfText(const QString &text)
{
    return MD5OfBytes(text.toUtf8());
}

QString MD5OfBytes(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

QString StreamMD5(QIODevice &stream, const THashProgress &progress)
{
    constexpr qint64 blockSize = 1024 * 1024;
    constexpr qint64 reportEvery = 10 * blockSize;

    const qint64 total = stream.size();
    qint64 read = 0;
    qint64 reported = 0;
    bool cancel = false;
    const auto report = [&] {
        reported = read;
        if (progress)
            progress(total, read, cancel);
    };

    QCryptographicHash hash(QCryptographicHash::Md5);
    QByteArray block(blockSize, Qt::Uninitialized);
    qint64 size = 0;
    while (!cancel && (size = stream.read(block.data(), blockSize)) > 0) {
        hash.addData(QByteArrayView(block).first(size));
        read += size;
        if (read - reported > reportEvery)
            report();
    }
    const bool cancelled = cancel;
    report();
    if (size < 0)
        throw Error("读取文件失败：" + stream.errorString());
    return cancelled ? QString() : hash.result().toHex();
}

QString GetFileMD5(const QString &fileName, const THashProgress &progress)
{
    QFile file(nativePath(fileName));
    openOrThrow(file, QIODevice::ReadOnly);
    return StreamMD5(file, progress);
}

void RunFile(const QString &fileName, const QString &parameters, bool elevated)
{
    const QString program = QDir(programDirectory()).absoluteFilePath(nativePath(fileName));
    (elevated ? startElevated : startDetached)(program, QProcess::splitCommand(parameters));
}

QString URLEncode(const QString &text)
{
    return text.toUtf8().toPercentEncoding("!$'()*@ ", "~").replace(' ', '+');
}

QString URLDecode(const QString &text)
{
    return QByteArray::fromPercentEncoding(text.toUtf8().replace('+', ' '));
}

QString Base64Encode(const QString &text)
{
    return text.toUtf8().toBase64();
}

void openOrThrow(QFile &file, QIODevice::OpenMode mode)
{
    if (!file.open(mode))
        throw Error(QString("无法打开文件 %1：%2").arg(file.fileName(), file.errorString()));
}

QString ExtractFileName(const QString &path)
{
    return path.sliced(qMax(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
}

qint64 GetFileSizeByName(const QString &fileName)
{
    const QFileInfo file(nativePath(fileName));
    return file.isFile() ? file.size() : -1;
}

QString UniqueFileName(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf('.');
    const qsizetype end = ExtractFileName(fileName).contains('.') ? dot : fileName.size();
    QString name = fileName;
    for (int number = 1; QFileInfo::exists(nativePath(name)); ++number)
        name = QString(fileName).insert(end, QString("(%1)").arg(number));
    return name;
}

bool IsVehiclePlate(const QString &text)
{
    static const QRegularExpression plate(
        "^[京津沪渝冀豫云辽黑湘皖鲁新苏浙赣鄂桂甘晋蒙陕吉闽贵粤青藏川宁琼使领A-Z]{1}[A-Z]{1}"
        "[警京津沪渝冀豫云辽黑湘皖鲁新苏浙赣鄂桂甘晋蒙陕吉闽贵粤青藏川宁琼]{0,1}[A-Z0-9]{4}[A-Z0-9挂学警港澳]{1}$");
    return plate.match(text).hasMatch();
}

} // namespace quvex
