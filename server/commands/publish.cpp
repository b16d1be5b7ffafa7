#include "middleware/system/update_info.h"
#include "platform/core/ini_file.h"
#include "platform/core/os.h"
#include "platform/core/signature.h"
#include "server/commands/commands.h"
#include "update/archive/zip_file.h"

#include <QDirIterator>
#include <QHostAddress>
#include <QRegularExpression>

#include <iostream>

namespace quvex::server {

namespace {

constexpr char Client[] = "QUVEX";
constexpr char ArchiveFolder[] = "update";

/// Anybody may download the archive. So it holds neither the ini file with its key, nor an editor's copy of that, nor
/// what a client that was run in the folder has left there.
bool isPrivate(const QString &name)
{
    static const QRegularExpression pattern(R"(QUVEX\.ini|^Org\d+/|^log\.txt$|^Update\.zip|\.old$|^release\.ini$)",
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

/// The archive says what it is, so that its signature covers that too: an old archive, however properly signed, cannot
/// be passed off as another version.
QByteArray pack(const QDir &folder, TFileVersion version)
{
    QStringList names;
    for (QDirIterator files(folder.path(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        names << folder.relativeFilePath(files.next());
    names.removeIf(isPrivate);
    names.sort();

    TEncryptedZipFile archive;
    for (const QString &name : names)
        archive.add(name, readFile(folder.filePath(name)), QFileInfo(folder, name).isExecutable());
    archive.add(ReleaseFile, releaseStatement(Client, version));
    return archive.bytes();
}

/// The server as the workplaces reach it, which only their own settings tell.
QString serverUrl(const Installation &installation)
{
    const QString file = installation.clientDirectory() + "/QUVEX.ini";
    const IniFile ini = IniFile::load(file);
    const QString host = ini.value("APPLICATION", "HostIP");
    const bool servesOthers = !QHostAddress(installation.readSettings().address).isLoopback();
    if (host.isEmpty() || host == "0.0.0.0" || (servesOthers && QHostAddress(host).isLoopback()))
        throw Error("HostIP in " + file + " must be the address under which the workplaces reach this server");
    return "http://" + host + ':' + ini.value("APPLICATION", "Port");
}

/// The notes and the forcing are the administrator's to write, and stay as they are.
void describe(const Installation &installation, const QString &url, TFileVersion version)
{
    const QString file = installation.descriptionFile();
    IniFile ini = IniFile::load(file);
    ini.setValue(Client, "URL", url);
    ini.setValue(Client, "Version", version.ToString());
    ini.setValue(Client, "Description", ini.value(Client, "Description"));
    ini.setValue(Client, "ForceUpdate", ini.value(Client, "ForceUpdate", "0"));
    ini.save(file);
    installation.signDescription();
}

} // namespace

void publish(const Installation &installation)
{
    installation.readSettings(); // Refuses a folder that is no installation.
    const QDir client(installation.clientDirectory());
    const QString program = client.filePath(QString(Client) + ProgramSuffix);
    const TFileVersion version = TFileVersion::CreateForFile(program);
    if (version == TFileVersion{})
        throw Error(program + " is missing or carries no version");

    const QString name = QString("%1-%2.zip").arg(Client, version.ToString());
    const QString url = serverUrl(installation) + "/downloads/" + ArchiveFolder + '/' + name;
    const QByteArray archive = pack(client, version);
    const QByteArray signature = signatureOf(archive, readFile(installation.signingKeyFile()));

    // The description comes last, so that no client is sent for an archive that is not there yet. Its signature
    // follows it at once: until then a workplace refuses what it offers.
    const QString target = installation.fileArea() + '/' + ArchiveFolder + '/' + name;
    writeFile(target, archive);
    writeFile(target + SignatureSuffix, signature + '\n');
    describe(installation, url, version);
    std::cout << "Published " << qPrintable(url) << '\n';
}

} // namespace quvex::server
