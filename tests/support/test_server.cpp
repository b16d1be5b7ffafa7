/*
 * Runs quvex-server processes for tests over throwaway copies of an installation. A template for
 * each kind of data is kept in the build folder, made anew when its stamp no longer fits, and
 * copied into a temporary folder. start() then writes the settings, and restart() launches the
 * process and learns the port from its first line of output. Tests steer the process by signals,
 * resource limits and server.ini, while rows() and its callers open the account set directly in
 * the test's own process. Where the server belongs to another process, no process is started, so
 * the destructor has none to stop.
 */
#include "tests/support/test_server.h"

#include "middleware/comp/rf_connection.h"
#include "middleware/system/update_info.h"
#include "platform/core/files.h"
#include "platform/core/ini_file.h"
#include "platform/core/os.h"
#include "platform/core/password.h"
#include "platform/core/paths.h"
#include "server/installation/account_set.h"
#include "server/installation/scripts.h"
#include "server/installation/steps.h"
#include "server/installation/text_rows.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace quvex::test {

using server::Installation;

namespace {

// Four minutes for each single wait, be it for a start, an end or the next output, so several
// waits in one test can add up to more.
constexpr int PatienceMs = 240'000;

QString serverProgram()
{
    return programDirectory() + "/quvex-server" + ProgramSuffix;
}

// Starts the program for "init", "serve" and other commands alike. The password goes by the
// environment, not the arguments, and Qt's messages are forced to standard error, since the
// server's log file is filled from there. Redirections must be set on the process before this
// call.
void launch(QProcess &process, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUVEX_ADMIN_PASSWORD", AdminPassword);
    environment.insert("QT_FORCE_STDERR_LOGGING", "1");
    process.setProcessEnvironment(environment);
    // The kernel ties this signal to the thread that started the child, so a server must be
    // started from a thread that outlives it.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); }); // A test that crashes leaves no server.
    process.start(serverProgram(), arguments);
    if (!process.waitForStarted(PatienceMs))
        throw Error("Cannot start " + serverProgram() + ": " + process.errorString());
}

/// Changes with all that "init" depends on. The demo's dates count back from today.
QByteArray templateStamp()
{
    QStringList files{serverProgram()};
    for (QDirIterator found(sharedDataDirectory(), QDir::Files,
                            QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
         found.hasNext();)
        files << found.next();
    // Directories are listed in no fixed order, and without sorting the same files could give
    // another stamp.
    files.sort();

    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(QDate::currentDate().toString(Qt::ISODate).toUtf8());
    // Size and modification time stand for the contents, which keeps the stamp cheap. A file that
    // stat() cannot read counts with the zeros of the empty struct.
    for (const QString &file : files) {
        struct stat status
        {
        };
        stat(QFile::encodeName(file), &status);
        hash.addData(QString("%1 %2 %3.%4\n")
                         .arg(file)
                         .arg(status.st_size)
                         .arg(status.st_mtim.tv_sec)
                         .arg(status.st_mtim.tv_nsec)
                         .toUtf8());
    }
    return hash.result().toHex();
}

/// Copies the build folder's template, which the first test to need it makes while the others wait.
void copyTemplate(Data data, const Installation &target)
{
    // Worked out once per process, so a run that passes midnight keeps the stamp it began with.
    static const QByteArray stamp = templateStamp();
    const QString folder = programDirectory() + "/../test-installations/";
    const Installation original(folder
                                + (data == Data::Demo            ? "demo"
                                   : data == Data::FirstStepDemo ? "first-step-demo"
                                                                 : "empty"));

    // Opening the stamp file below can create the file but not its folder.
    QDir().mkpath(folder);
    QFile stampFile(original.directory() + ".stamp");
    // The lock is held until stampFile closes at the end of the function, so it covers the copying
    // too: no other process can remake the template while this one reads it. Each kind of data has
    // its own lock.
    if (!stampFile.open(QIODevice::ReadWrite | QIODevice::Unbuffered) || flock(stampFile.handle(), LOCK_EX) != 0)
        throw Error("Cannot lock " + stampFile.fileName());
    if (stampFile.readAll() != stamp) {
        // The stamp is emptied before the work and written after it. If "init" throws or the
        // process dies in between, the stamp does not match and the next test starts over.
        stampFile.resize(0);
        QDir(original.directory()).removeRecursively();
        QStringList arguments{"init", original.directory()};
        if (data != Data::Empty)
            arguments << "--demo";
        if (const CommandResult made = runServerCommand(arguments); made.exitCode != 0)
            throw Error("quvex-server init failed: " + made.errors);
        if (data == Data::FirstStepDemo)
            makeAccountSetOfRelease(original.directory(), firstStepScripts(), true);
        // A workplace's folder without the programs, but with the key that checks what it is offered.
        const QString updateKey = original.clientDirectory() + '/' + UpdateKeyFile;
        // Read before the removal, because the key lies inside the folder that goes.
        const QByteArray key = readFile(updateKey);
        QDir(original.clientDirectory()).removeRecursively();
        writeFile(updateKey, key);
        stampFile.write(stamp);
    }
    target.create([&] { copyTree(original.directory(), target.directory()); });
}

} // namespace

QString firstStepScripts()
{
    return QUVEX_FIRST_STEP_SCRIPTS;
}

void makeAccountSetOfRelease(const QString &installation, const QString &scripts, bool demo)
{
    // The old database file is deleted, and a new one is built in its place: tables, the hash of
    // those tables, routines, then the first rows. The rows need the tables, so filling comes
    // last.
    const QString file = Installation(installation).accountSetFile(server::MainAccountSet);
    QFile::remove(file);
    tsql::Database database(file);
    server::registerNativeFunctions(database);
    tsql::Session session(database);
    const QStringList tables = server::tableScripts(scripts);
    session.transaction([&] { server::runScripts(session, tables); });
    // What such a release recorded of its tables.
    session.setSchemaVersion(server::tablesHash(tables));
    server::runScripts(session, server::routineScripts(scripts));
    server::fillAccountSet(session, demo, hashPassword(AdminPassword), scripts);
}

CommandResult runServerCommand(const QStringList &arguments, const QString &input)
{
    QProcess process;
    launch(process, arguments);
    process.write(input.toUtf8());
    // Closing tells the command that its input has ended; one that reads to the end would
    // otherwise wait until the patience runs out.
    process.closeWriteChannel();
    // A crash and a timeout both give -1, with whatever output had arrived by then. After a
    // timeout the destructor of QProcess kills the command.
    const bool ended = process.waitForFinished(PatienceMs) && process.exitStatus() == QProcess::NormalExit;
    return {ended ? process.exitCode() : -1, process.readAllStandardOutput(), process.readAllStandardError()};
}

// The port in the settings is 0 until the first start reports a real one, which then stays for the
// object's life.
struct TestServer::Private
{
    // Declared first because the paths below are built from it, and therefore destroyed last: the
    // account set, the connection and the process are gone before the folder is deleted.
    QTemporaryDir folder{QDir::tempPath() + "/quvex-test-XXXXXX"};
    Installation installation{folder.filePath("installation")};
    QString logFile = folder.filePath("server.log");
    // Each server has its own key, so that no client can stray into another test's server.
    server::Settings settings{.port = 0, .secureKey = randomSecret(16)};
    QProcess process;
    std::optional<TRFConnection> connection;
    std::optional<server::AccountSet> accountSet;
};

TestServer::TestServer(Data data) : d(std::make_unique<Private>())
{
    copyTemplate(data, d->installation);
    start();
}

TestServer::TestServer(const QString &original) : d(std::make_unique<Private>())
{
    d->installation.create([&] { copyTree(original, directory()); });
    start();
}

// Takes over only the folder, port and key. The process object stays idle, so kill() does nothing
// and processId() is 0, and the empty log lets stopCleanly() find no report.
TestServer::TestServer(const Running &running) : d(std::make_unique<Private>())
{
    d->installation = Installation(running.directory);
    d->settings.port = running.port;
    d->settings.secureKey = running.secureKey;
    writeFile(d->logFile, {}); // the log is the other process's
}

TestServer::Running TestServer::running() const
{
    return {directory(), port(), secureKey()};
}

void TestServer::start()
{
    // The settings must be on disk before the launch. Port 0 in them lets the system pick a free
    // port.
    d->installation.writeSettings(d->settings);
    QDir().mkpath(scratchDirectory());
    restart();
}

// A destructor must not throw, so a bad end is added to the running test as a failure.
TestServer::~TestServer()
{
    // A test that throws has failed already, and its server may be in any state.
    if (std::uncaught_exceptions() > 0)
        kill();
    else if (const QString fault = stopCleanly(); !fault.isEmpty())
        ADD_FAILURE() << qPrintable(fault);
}

QString TestServer::stopCleanly()
{
    QString fault;
    if (d->process.state() != QProcess::NotRunning) {
        // A code of -1 reads "it crashed or hung", and 3 reads "it exited with 3".
        if (const int code = stop(); code != 0)
            fault = QString("The server did not stop cleanly: %1.")
                        .arg(code < 0 ? "it crashed or hung" : "it exited with " + QString::number(code));
    }
    // Also the reports of a life that a test ended with kill().
    static const QRegularExpression report(
        R"(^(==\d+==ERROR: \w+Sanitizer|SUMMARY: \w+Sanitizer|\S+: runtime error: ))",
        QRegularExpression::MultilineOption);
    // The pattern is tried at the start of each line: "==41==ERROR: AddressSanitizer" counts, but
    // not the same words further along a line.
    const QString log = this->log();
    if (log.contains(report))
        fault += " The server's log holds a sanitizer's report.";
    // trimmed() drops the leading space of the second sentence when it stands alone. At most the
    // last 20,000 characters of the log follow.
    return fault.isEmpty() ? fault : fault.trimmed() + "\n" + log.right(20'000);
}

int TestServer::port() const
{
    return d->settings.port;
}

qint64 TestServer::processId() const
{
    return d->process.processId();
}

QString TestServer::secureKey() const
{
    return d->settings.secureKey;
}

// The path must bring its own leading slash, as in "/x".
QString TestServer::url(const QString &path) const
{
    return QString("http://127.0.0.1:%1").arg(port()) + path;
}

QString TestServer::directory() const
{
    return d->installation.directory();
}

QString TestServer::filePath(const QString &name) const
{
    return nativePath(d->installation.fileArea() + '/' + name);
}

QString TestServer::scratchDirectory() const
{
    return d->folder.filePath("scratch");
}

void TestServer::configure(TRFConnection &connection) const
{
    connection.ServerAddr = d->settings.address;
    connection.ServerPort = QString::number(port());
    connection.SecureKey = secureKey();
    connection.ForceEncryption = true;
    connection.Compression = rpc::Compression::Default;
    connection.ConnectionDefName = server::MainAccountSet;
}

TRFConnection &TestServer::connection()
{
    // Made at the first call and kept, so later calls return the same object with whatever the
    // test changed in it. It outlasts a restart(), because the port stays the same.
    if (!d->connection)
        configure(d->connection.emplace());
    return *d->connection;
}

QList<QStringList> TestServer::rows(const QString &script)
{
    QList<QStringList> rows;
    // Rows of all result sets go into one list, with nothing to mark where one set ends.
    server::TextRows collector([&](const QStringList &row) { rows << row; });
    try {
        // Opened at first need and then kept until this object ends.
        if (!d->accountSet)
            d->accountSet.emplace(d->installation, server::MainAccountSet, d->settings);
        d->accountSet->session()->executeScript(script, &collector);
    } catch (const tsql::SqlError &error) {
        throw DatabaseError(error.message());
    }
    return rows;
}

QString TestServer::sql(const QString &script)
{
    QStringList lines;
    // Two rows of two values become "1|a\n2|b". A "|" or line break inside a value is not escaped.
    for (const QStringList &row : rows(script))
        lines << row.join('|');
    return lines.join('\n');
}

QString TestServer::value(const QString &script)
{
    return rows(script).value(0).value(0);
}

QString TestServer::brokenChecks()
{
    return sql(readFile(sharedDataDirectory() + "/database/checks.sql"));
}

QStringList TestServer::breachesAfter(const QString &plant)
{
    const QString checks = readFile(sharedDataDirectory() + "/database/checks.sql");
    QStringList names;
    // The added semicolon lets a plant end without one, and the line break keeps ROLLBACK off the
    // last line of the checks. A plant must not commit, or there would be nothing left to roll
    // back.
    for (const QStringList &row : rows("BEGIN TRANSACTION;\n" + plant + ";\n" + checks + "\nROLLBACK"))
        names << row.value(0);
    return names;
}

void TestServer::setSetting(const QString &key, const QString &value)
{
    // The whole file is loaded and saved, so other keys stay. The settings in memory do not
    // follow: secureKey() keeps its answer, and restart() writes the known port over a changed
    // "Port".
    IniFile ini = IniFile::load(d->installation.settingsFile());
    ini.setValue(server::Settings::Section, key, value);
    ini.save(d->installation.settingsFile());
}

void TestServer::setDiskFull(bool full)
{
    // This process's own limits serve as the base. Only the soft limit drops to 0, so it can be
    // raised again without privileges. The server must be running, since prlimit() takes process 0
    // for the caller. The log is a file too, and gets no new lines meanwhile.
    rlimit size{};
    getrlimit(RLIMIT_FSIZE, &size);
    if (full)
        size.rlim_cur = 0;
    if (prlimit(pid_t(d->process.processId()), RLIMIT_FSIZE, &size, nullptr) != 0)
        throw Error("Cannot limit the size of the server's files");
}

void TestServer::kill()
{
    if (d->process.state() == QProcess::NotRunning)
        return;
    d->process.kill();
    // Waiting makes sure that the server has let go of its port and files before a restart.
    d->process.waitForFinished(PatienceMs);
}

// Sends SIGTERM and waits. The answer is -1 after a crash, after a timeout, and when no process
// was running.
int TestServer::stop()
{
    d->process.terminate();
    const bool ended = d->process.waitForFinished(PatienceMs) && d->process.exitStatus() == QProcess::NormalExit;
    return ended ? d->process.exitCode() : -1;
}

void TestServer::restart()
{
    kill();
    // The first start keeps the 0 from start(). Later ones ask for the port already known, so that
    // URLs and connections given out before stay valid.
    if (port() != 0)
        setSetting("Port", QString::number(port()));
    // Appending keeps the log of earlier lives, which stopCleanly() searches as well.
    d->process.setStandardErrorFile(d->logFile, QIODevice::Append);
    launch(d->process, {"serve", directory()});
    // The line may arrive in pieces, hence the loop. A server that ends or stays silent makes the
    // wait fail, and its log goes into the error.
    while (!d->process.canReadLine()) {
        if (!d->process.waitForReadyRead(PatienceMs))
            throw Error("The server did not start: " + log());
    }
    // Only what follows the last colon counts: a line ending in ":40123" gives 40123.
    const int listening = d->process.readLine().split(':').last().trimmed().toInt();
    if (port() == 0) // Clients in other threads may be reading it.
        d->settings.port = listening;
}

QString TestServer::log() const
{
    return readFile(d->logFile);
}

} // namespace quvex::test
