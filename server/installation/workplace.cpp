/*
 * Prepares a client's folder: first the shared resources, then the ini file with the server's
 * address and key, then the programs that lie beside the server. A program that is not there is
 * reported back by name, while one that cannot be copied throws.
 */
#include "server/installation/workplace.h"

#include "platform/core/files.h"
#include "platform/core/os.h"
#include "platform/core/paths.h"

#include <QFile>

namespace quvex::server {

void writeClientSettings(const QString &folder, const Settings &settings)
{
    const QString text = QString(R"([APPLICATION]
; On another computer, the address under which it reaches the server.
HostIP=%1
Port=%2
ConnectionDefName=%3
; The same as in server.ini. Whoever holds it can run any statement.
SecureKey=%4
FormShowType=fpage
SkinName=Office2007Blue
)")
                             .arg(settings.address, QString::number(settings.port), MainAccountSet, settings.secureKey);
    writeFile(folder + "/QUVEX.ini", text.toUtf8(), FileAccess::OwnerOnly);
}

QStringList layOutWorkplace(const QString &folder, const Settings &settings)
{
    copyTree(sharedDataDirectory() + "/resources/client", folder);
    writeClientSettings(folder, settings);

    QStringList missing;
    const QString suffix = ProgramSuffix;
    for (const QString &name : {"QUVEX" + suffix, "update" + suffix, QString(BrowserPluginFile)}) {
        QFile program(programDirectory() + '/' + name);
        // Absence is left to the caller to judge. QFile::copy does not overwrite, so a program
        // already in the target folder ends in the error below.
        if (!program.exists())
            missing << name;
        else if (!program.copy(folder + '/' + name))
            throw Error("Cannot copy " + program.fileName() + ": " + program.errorString());
    }
    return missing;
}

} // namespace quvex::server
