/*
 * Keeps a generated installation in the build folder and makes it again when its stamp is out of
 * date. The stamp is an MD5 over today's day number and the contents of the scripts. If it is
 * missing or differs, a demo server is started and stopped, its folder is filled by the scripts,
 * checked and copied over the old one. The stamp is written last, so a failure on the way leads to
 * a new attempt at the next call.
 */
#include "benchmarks/five_years.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/os.h"
#include "platform/core/paths.h"
#include "server/installation/scripts.h"
#include "tests/support/test_server.h"

#include <QCryptographicHash>

#include <cstdio>

namespace quvex::bench {
namespace {

/// The date counts, because the windows' default filters look back from today.
QByteArray currentStamp()
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(QString::number(QDate::currentDate().toJulianDay()).toUtf8());
    for (const QString &file :
         server::tableScripts() + server::seedScripts() + server::demoScripts() + fiveYearsScripts())
        hash.addData(readFile(file));
    return hash.result().toHex();
}

/// In a process of its own, so that this one's memory stays a client's. Returns the rows, without their headings.
QStringList runScript(const test::TestServer &server, const QString &file)
{
    const test::CommandResult result = test::runServerCommand({"sql", server.directory()}, readFile(file));
    if (result.exitCode != 0)
        throw Error(file + ": " + result.errors);
    QStringList rows = result.output.split(u'\n', Qt::SkipEmptyParts);
    // The first line holds the headings. Every line equal to it goes, so headings repeated by a
    // later query of the same file go too.
    rows.removeAll(rows.value(0));
    return rows;
}

void generate(const QString &folder)
{
    std::fputs("Making five years of trade, which takes a few minutes ...\n", stderr);
    test::TestServer server(test::Data::Demo);
    // Stopped before the scripts open its folder from processes of their own, and before the
    // folder is copied.
    server.stop();
    server.setSetting("StatementSeconds", "240");
    for (const QString &file : fiveYearsScripts())
        runScript(server, file);
    // Any row that the checks return counts as a breach, and the error names the first ten.
    if (const QStringList breaches = runScript(server, sharedDataDirectory() + "/database/checks.sql");
        !breaches.isEmpty())
        throw Error("The five years are not sound: " + breaches.mid(0, 10).join("; "));

    QDir(folder).removeRecursively();
    copyTree(server.directory(), folder);
}

} // namespace

QStringList fiveYearsScripts()
{
    QStringList files;
    // The order by name is the order of running, so the name of a new script decides its place.
    for (const QFileInfo &file : QDir(FIVE_YEARS_SCRIPTS).entryInfoList({"*.sql"}, QDir::Files, QDir::Name))
        files << file.filePath();
    return files;
}

QString fiveYearsInstallation()
{
    const QString folder = programDirectory() + "/../test-installations/five-years";
    const QString stampFile = folder + ".stamp";
    if (const QByteArray stamp = currentStamp(); !QFile::exists(stampFile) || readFile(stampFile) != stamp) {
        QFile::remove(stampFile);
        generate(folder);
        writeFile(stampFile, stamp);
    }
    return folder;
}

} // namespace quvex::bench
