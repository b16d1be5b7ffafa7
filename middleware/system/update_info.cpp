/*
 * Turns versions, release statements and update parameters into text and back. Create is the one
 * reader of versions: CreateForFile and releasedVersion pass their text on to it, so both give
 * zeros where no number can be read. releaseStatement writes what releasedVersion reads, and
 * toJson what fromJson reads, so each pair must change together.
 */
#include "middleware/system/update_info.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/core/programs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quvex {

QByteArray updateKeyIn(const QString &folder)
{
    const std::optional<QString> file = findIgnoringCase(folder, UpdateKeyFile);
    return file ? readFile(*file) : QByteArray();
}

TFileVersion TFileVersion::Create(const QString &VersionStr)
{
    TFileVersion version;
    const QStringList parts = VersionStr.split(u'.');
    // Beyond the last part value() gives an empty text, which is no number, so "2.0" becomes
    // 2.0.0.0. A part that fails is stored as 0 before the loop ends, and a fifth part is not
    // looked at.
    for (int index = 0; quint16 * number : {&version.Major, &version.Minor, &version.Release, &version.Build}) {
        bool isNumber = false;
        *number = quint16(parts.value(index++).trimmed().toInt(&isNumber));
        if (!isNumber)
            break;
    }
    return version;
}

TFileVersion TFileVersion::CreateForFile(const QString &FileName)
{
    return Create(versionResourceOf(FileName));
}

QString TFileVersion::ToString() const
{
    return QString::asprintf("%d.%d.%d.%d", Major, Minor, Release, Build);
}

QByteArray releaseStatement(const QString &program, TFileVersion version)
{
    IniFile ini = IniFile::parse({});
    ini.setValue(program, "Version", version.ToString());
    return ini.content();
}

TFileVersion releasedVersion(const QByteArray &statement, const QString &program)
{
    return TFileVersion::Create(IniFile::parse(statement).value(program, "Version"));
}

QString TUpdateInfo::toJson() const
{
    // Member by member, since a QJsonObject would sort them.
    const auto member = [](const QString &name, const QJsonValue &value) {
        // The compact document for one member is {"Name":"x"}; without its first and last
        // character it can be joined to the others, already escaped.
        return QString(QJsonDocument(QJsonObject{{name, value}}).toJson(QJsonDocument::Compact).sliced(1).chopped(1));
    };
    const QStringList members{member("ExeNames", QJsonArray::fromStringList(ExeNames)),
                              member("Urls", QJsonArray::fromStringList(Urls)),
                              member("Name", Name),
                              member("RootPath", RootPath),
                              member("Description", Description),
                              member("StyleName", StyleName),
                              member("Standalone", Standalone),
                              member("ZipPassword", ZipPassword)};
    return u'{' + members.join(u',') + u'}';
}

TUpdateInfo TUpdateInfo::fromJson(const QString &json)
{
    // Broken JSON gives a null document and an array is no object, so both are refused here.
    const QJsonDocument record = QJsonDocument::fromJson(json.toUtf8());
    if (!record.isObject())
        throw Error("升级参数不正确");
    // Missing members come out as empty lists, empty texts or false, not as an error.
    return {.ExeNames = record["ExeNames"].toVariant().toStringList(),
            .Urls = record["Urls"].toVariant().toStringList(),
            .Name = record["Name"].toString(),
            .RootPath = record["RootPath"].toString(),
            .Description = record["Description"].toString(),
            .StyleName = record["StyleName"].toString(),
            .Standalone = record["Standalone"].toBool(),
            .ZipPassword = record["ZipPassword"].toString()};
}

} // namespace quvex
