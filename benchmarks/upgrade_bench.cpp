// How long a new release takes to bring five years of books along, against copying their file.

#include "benchmarks/five_years.h"
#include "benchmarks/harness.h"
#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/os.h"
#include "server/installation/account_set.h"
#include "server/installation/scripts.h"
#include "tests/support/test_server.h"

#include <QCryptographicHash>

#include <cstdio>

namespace quvex::bench {
namespace {

using server::Installation;

// The stamp is an MD5 digest over the current day and the contents of each script that shapes the
// data. A changed script or a new day gives another stamp, and firstStepYears then builds its data
// anew.
QByteArray currentStamp()
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(QString::number(QDate::currentDate().toJulianDay()).toUtf8());
    for (const QString &file : server::tableScripts(test::firstStepScripts())
                                   + server::routineScripts(test::firstStepScripts()) + fiveYearsScripts())
        hash.addData(readFile(file));
    return hash.result().toHex();
}

/// The five years of trade, on the demo as the release whose tables are step 1 made it, with that release's routines.
/// It is kept in the build folder for the day, or until a script changes.
QString firstStepYears()
{
    const Installation years(programDirectory() + "/../test-installations/first-step-five-years");
    const QString stampFile = years.directory() + ".stamp";
    if (const QByteArray stamp = currentStamp(); QFile::exists(stampFile) && readFile(stampFile) == stamp)
        return years.directory();

    std::fputs("Making five years of trade with the tables of step 1, which takes a few minutes ...\n", stderr);
    // The old stamp goes first. A run that breaks off later then leaves no stamp behind, so the
    // next run starts over instead of measuring a half-built folder.
    QFile::remove(stampFile);
    QDir(years.directory()).removeRecursively();
    if (const test::CommandResult made = test::runServerCommand({"init", years.directory()}); made.exitCode != 0)
        throw Error("quvex-server init failed: " + made.errors);
    test::makeAccountSetOfRelease(years.directory(), test::firstStepScripts(), true);
    {
        // The block ends the session and closes the database before the stamp is written and the
        // file is copied.
        tsql::Database database(years.accountSetFile(server::MainAccountSet));
        server::registerNativeFunctions(database);
        database.setTimeLimit(std::chrono::hours(1));
        tsql::Session session(database);
        server::runScripts(session, fiveYearsScripts());
    }
    // Written last, because the stamp's presence means that every step before it has succeeded.
    writeFile(stampFile, currentStamp());
    return years.directory();
}

const Figures upgrade({"upgrade_years_vs_copy"}, [] {
    const Installation years(firstStepYears());
    const QString original = years.accountSetFile(server::MainAccountSet);
    const Installation scratch(years.directory() + "-brought-along");
    const QString file = scratch.accountSetFile(server::MainAccountSet);
    // QFile::copy neither replaces an existing file nor creates folders, so the scratch folder is
    // cleared and its data directory made again.
    const auto empty = [&] {
        QDir(scratch.directory()).removeRecursively();
        QDir().mkpath(scratch.dataDirectory());
    };

    const double copying = medianMs([&] { QFile::copy(original, file); }, 3, empty);
    // The AccountSet is a temporary, so the measured call covers both opening the books and
    // letting go of them. The preparation puts back an untouched copy, since an earlier run has
    // already brought the last one along.
    const double bringing = medianMs([&] { server::AccountSet(scratch, server::MainAccountSet, {}); }, 3,
                                     [&] {
                                         empty();
                                         QFile::copy(original, file);
                                     });
    printRatio("upgrade_years_vs_copy", bringing, copying);
    // Shifting by 20 bits divides by 1,048,576 and rounds down: 157,286,400 bytes print as 150 MB.
    printDetail(QString("%1 MB").arg(QFileInfo(original).size() >> 20));
    empty();
});

} // namespace
} // namespace quvex::bench
