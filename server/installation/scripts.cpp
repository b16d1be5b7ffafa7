/*
 * Finds the SQL scripts below a root folder and runs them on a session. The list functions return
 * paths sorted by name within each folder, so the names decide the order of running. runScripts
 * reads and splits a file when its turn comes and hands the batches to runBatches, which turns an
 * engine error into one that names the file and line. The first failure ends the run.
 */
#include "server/installation/scripts.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "server/tsql/engine.h"

#include <QDir>

namespace quvex::server {

namespace {

constexpr char TablesFile[] = "tables.sql";

QStringList scriptsIn(const QString &root, const QString &folder)
{
    // A folder that does not exist lists nothing, so a missing one passes for one without scripts.
    const QDir directory(root + '/' + folder);
    QStringList files;
    for (const QString &name : directory.entryList({"*.sql"}, QDir::Files, QDir::Name))
        files << directory.filePath(name);
    return files;
}

QStringList moduleScripts(const QString &root, bool tables)
{
    const QDir database(root + "/database");
    // Without this check a wrong root would look like a release that has no modules.
    if (!database.exists())
        throw Error("The folder " + database.path() + " is missing");
    QStringList files;
    for (const QString &module : database.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // These two hold data, which has its own lists and must not run among the tables or
        // routines.
        if (module != "seed" && module != "demo")
            files << scriptsIn(root, "database/" + module);
    }
    // Drops the files of the other kind: with tables true only those named tables.sql stay, with
    // false all but those. Scripts in deeper folders, such as steps/, were not listed in the first
    // place.
    files.removeIf([tables](const QString &file) { return (file.section('/', -1) == TablesFile) != tables; });
    return files;
}

} // namespace

void runBatches(tsql::Session &session, const QString &file, const QList<tsql::ScriptBatch> &batches)
{
    // Declared outside the try so that the handler still knows which batch was running.
    int batchLine = 1;
    try {
        for (const tsql::ScriptBatch &batch : batches) {
            batchLine = batch.firstLine;
            tsql::SqlParameters none;
            session.execute(batch.text, none, nullptr, tsql::Session::Mode::AutoCommit, batch.firstLine);
        }
    } catch (const tsql::SqlError &error) {
        // The line of an error inside a routine that the script called is a line of that routine's own file.
        const bool inThisFile = error.routine().empty() || QFileInfo(file).baseName() == error.routine().c_str();
        // An error from another routine, or one without a line, is reported at the first line of
        // the running batch.
        const int line = inThisFile && error.line() > 0 ? error.line() : batchLine;
        throw Error(QString("%1:%2: %3").arg(shortName(file), QString::number(line), error.message()));
    }
}

QString shortName(const QString &file)
{
    // The last match counts, in case the root has such a folder in its own path:
    // "/a/database/b/database/c/x.sql" becomes "database/c/x.sql". A path without one stays whole.
    const int database = file.lastIndexOf("/database/");
    return database < 0 ? file : file.mid(database + 1);
}

QStringList tableScripts(const QString &root)
{
    return moduleScripts(root, true);
}

QStringList routineScripts(const QString &root)
{
    return moduleScripts(root, false);
}

QStringList seedScripts(const QString &root)
{
    // The build writes the menu catalogue from the client's table of commands.
    return scriptsIn(root, "generated") + scriptsIn(root, "database/seed");
}

QStringList demoScripts(const QString &root)
{
    return scriptsIn(root, "database/demo");
}

void fillAccountSet(tsql::Session &session, bool demo, const QString &passwordHash, const QString &root)
{
    session.transaction([&] {
        runScripts(session, seedScripts(root));
        if (demo)
            runScripts(session, demoScripts(root));
        // Has no WHERE, so it reaches the users that are there by now. It must follow the scripts,
        // or users they insert later would miss the password.
        session.query("UPDATE SS_User_List SET UserPassword = :hash", {{"hash", passwordHash}});
    });
}

void runScripts(tsql::Session &session, const QStringList &files)
{
    for (const QString &file : files)
        runBatches(session, file, tsql::splitScript(QString::fromUtf8(readFile(file))));
}

} // namespace quvex::server
