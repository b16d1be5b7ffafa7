#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace quvex {
class TRFConnection;
}

namespace quvex::test {

/// The password of the user "admin" in every test installation.
inline constexpr char AdminPassword[] = "test-Admin-1";

enum class Data {
    Empty,         ///< What "quvex-server init" makes.
    Demo,          ///< What "quvex-server init --demo" makes.
    FirstStepDemo, ///< The demo as the release whose tables are step 1 made it, which the server brings along.
};

/// The scripts of the release whose tables are step 1: a folder with its database/ and generated/.
QString firstStepScripts();
/// Makes the account set of an installation anew, as "init" of the release with these scripts would have made it.
void makeAccountSetOfRelease(const QString &installation, const QString &scripts, bool demo);

/// A real quvex-server on a free loopback port, over its own fresh copy of an installation; both end with the object.
/// Whatever goes wrong here is thrown as an Error. It needs a QCoreApplication, and no widgets.
///
/// Where a test ends normally, the server is asked to stop, and the test fails when it does not exit cleanly or when
/// its log holds a sanitizer's report; a test that throws ends it with kill().
///
///     TestServer server(Data::Demo);
///     server.sql("UPDATE BS_Customer_List SET IsActive = 0 WHERE Id = 1");
///     dataSet.Connection = &server.connection();
///     EXPECT_EQ(server.value("SELECT COUNT(*) FROM OP_Quotation_Head"), "3");
///     EXPECT_EQ(server.brokenChecks(), "");
class TestServer
{
public:
    explicit TestServer(Data data = Data::Empty);
    /// Serves a copy of the installation in that folder.
    explicit TestServer(const QString &original);
    /// Where a running server is reached, to hand it to another process.
    struct Running
    {
        QString directory;
        int port = 0;
        QString secureKey;
    };
    Running running() const;
    /// The server that another process runs over its installation; this object neither starts nor stops it.
    explicit TestServer(const Running &running);
    ~TestServer();

    int port() const;
    /// The server's process, while it runs.
    qint64 processId() const;
    QString secureKey() const;
    /// "http://127.0.0.1:port" followed by the path.
    QString url(const QString &path = {}) const;
    /// The installation's folder.
    QString directory() const;
    /// Where a name of the file area lies on disk.
    QString filePath(const QString &name = {}) const;
    /// An empty folder for the test's own files.
    QString scratchDirectory() const;

    /// Points a connection at this server and its account set, as the client's data module would.
    void configure(TRFConnection &connection) const;
    /// A connection so configured, for the test's use.
    TRFConnection &connection();

    /// Runs a script (batches split by GO lines) in the account set, past any connection of the test, and returns the
    /// rows of all its result sets: values written as "quvex-server sql" prints them (NULL, 0/1 for bits, decimals
    /// with their scale, yyyy-MM-dd HH:mm:ss). Works while the server is down, too.
    QList<QStringList> rows(const QString &script);
    /// The same as one text: values joined by "|", rows by "\n".
    QString sql(const QString &script);
    /// The first value of the first row; empty when there is no row.
    QString value(const QString &script);
    /// The rows that database/checks.sql finds, as one text: empty when the books are consistent.
    QString brokenChecks();
    /// The names of the breaches that database/checks.sql finds once `plant` has run; the plant is then rolled back.
    QStringList breachesAfter(const QString &plant);

    /// Changes a key of server.ini; it takes effect at the next start.
    void setSetting(const QString &key, const QString &value);
    /// While it is full, the running server can write to none of its files.
    void setDiskFull(bool full);
    /// Ends the server at once, as a power cut would.
    void kill();
    /// Asks the server to stop, and returns its exit code.
    int stop();
    /// Starts the server again on the same port, first killing it if it runs.
    void restart();
    /// What the server has logged so far.
    QString log() const;

private:
    void start();
    /// Stops the server if it runs; what was wrong with it, or nothing.
    QString stopCleanly();

    struct Private;
    std::unique_ptr<Private> d;
};

struct CommandResult
{
    int exitCode = 0;
    QString output;
    QString errors;
};

/// Runs quvex-server with these arguments and this standard input, to its end.
CommandResult runServerCommand(const QStringList &arguments, const QString &input = {});

} // namespace quvex::test
