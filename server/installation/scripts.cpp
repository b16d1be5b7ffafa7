#include "server/installation/scripts.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "server/tsql/engine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QtEndian>

namespace quvex::server {

namespace {

constexpr char TablesFile[] = "tables.sql";

QStringList scriptsIn(const QString &folder)
{
    const QDir directory(sharedDataDirectory() + '/' + folder);
    QStringList files;
    for (const QString &name : directory.entryList({"*.sql"}, QDir::Files, QDir::Name))
        files << directory.filePath(name);
    return files;
}

QStringList moduleScripts(bool tables)
{
    const QDir database(sharedDataDirectory() + "/database");
    if (!database.exists())
        throw Error("The folder " + database.path() + " is missing");
    QStringList files;
    for (const QString &module : database.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (module != "seed" && module != "demo")
            files << scriptsIn("database/" + module);
    }
    files.removeIf([tables](const QString &file) { return (file.section('/', -1) == TablesFile) != tables; });
    return files;
}

void runScript(tsql::Session &session, const QString &file)
{
    int batchLine = 1;
    try {
        for (const tsql::ScriptBatch &batch : tsql::splitScript(QString::fromUtf8(readFile(file)))) {
            batchLine = batch.firstLine;
            tsql::Parameters none;
            session.execute(batch.text, none, nullptr, tsql::Session::Mode::AutoCommit, batch.firstLine);
        }
    } catch (const tsql::SqlError &error) {
        // The line of an error inside a routine that the script called is a line of that routine's own file.
        const bool inThisFile = error.routine().empty() || QFileInfo(file).baseName() == error.routine().c_str();
        const int line = inThisFile && error.line() > 0 ? error.line() : batchLine;
        throw Error(
            QString("%1:%2: %3")
                .arg(QDir(sharedDataDirectory()).relativeFilePath(file), QString::number(line), error.message()));
    }
}

} // namespace

QStringList tableScripts()
{
    return moduleScripts(true);
}

QStringList routineScripts()
{
    return moduleScripts(false);
}

QStringList seedScripts()
{
    // The build writes the menu catalogue from the client's table of commands.
    return scriptsIn("generated") + scriptsIn("database/seed");
}

QStringList demoScripts()
{
    return scriptsIn("database/demo");
}

int tablesVersion()
{
    static const QRegularExpression comment("--[^\n]*");
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &file : tableScripts())
        hash.addData(QString::fromUtf8(readFile(file)).remove(comment).simplified().toUtf8());
    return int(qFromBigEndian<quint32>(hash.resultView().data()) >> 1);
}

void runScripts(tsql::Session &session, const QStringList &files)
{
    for (const QString &file : files)
        runScript(session, file);
}

} // namespace quvex::server
