#include "platform/core/files.h"
#include "server/commands/commands.h"
#include "server/tsql/engine.h"

#include <QFile>

namespace quvex::server {

void backup(const Installation &installation, const Installation &target)
{
    installation.readSettings(); // Refuses a folder that is no installation.
    for (const QString &copied : {installation.fileArea(), installation.clientDirectory()}) {
        if (target.directory().startsWith(copied + '/'))
            throw Error("The backup cannot lie inside " + copied);
    }

    target.create([&] {
        // Clients upload a file before they store its name, so files copied after the rows include all that those name.
        for (const QString &name : installation.accountSetNames())
            tsql::Database(installation.accountSetFile(name)).backupTo(target.accountSetFile(name));
        copyTree(installation.fileArea(), target.fileArea());
        copyTree(installation.clientDirectory(), target.clientDirectory());
        if (QFile::exists(installation.signingKeyFile()))
            writeFile(target.signingKeyFile(), readFile(installation.signingKeyFile()), FileAccess::OwnerOnly);
        writeFile(target.settingsFile(), readFile(installation.settingsFile()), FileAccess::OwnerOnly);
    });
}

} // namespace quvex::server
