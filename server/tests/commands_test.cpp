#include "middleware/comp/rf_connection.h"
#include "platform/core/files.h"
#include "platform/core/ini_file.h"
#include "server/installation/account_set.h"
#include "server/installation/scripts.h"
#include "server/installation/steps.h"
#include "tests/support/printers.h"
#include "tests/support/test_server.h"

using testing::HasSubstr;

namespace quvex::server {
namespace {

using test::runServerCommand;

/// What a command that must fail says.
std::string refusalOf(const QStringList &arguments, const QString &input = {})
{
    const test::CommandResult result = runServerCommand(arguments, input);
    EXPECT_EQ(result.exitCode, 1);
    return result.errors.toStdString();
}

class Commands : public testing::Test
{
protected:
    test::TestServer server;
    const Installation installation{server.directory()};
};

TEST_F(Commands, InitMakesAPrivateKeyAndNeverOverwrites)
{
    const Installation made(server.scratchDirectory() + "/new");
    ASSERT_EQ(runServerCommand({"init", made.directory()}).exitCode, 0);
    const Settings settings = made.readSettings();
    EXPECT_EQ(settings.address, "127.0.0.1");
    EXPECT_EQ(settings.port, 9981);
    EXPECT_EQ(settings.secureKey.size(), 32);
    EXPECT_FALSE(QFile::permissions(made.settingsFile()).testAnyFlags(QFile::ReadGroup | QFile::ReadOther));

    const QString clientIni = made.clientDirectory() + "/QUVEX.ini";
    EXPECT_EQ(IniFile::load(clientIni).value("APPLICATION", "SecureKey"), settings.secureKey);
    EXPECT_FALSE(QFile::permissions(clientIni).testAnyFlags(QFile::ReadGroup | QFile::ReadOther));
    EXPECT_TRUE(QFile::exists(made.clientDirectory() + "/index.html"));
    EXPECT_FALSE(QFile::permissions(made.signingKeyFile()).testAnyFlags(QFile::ReadGroup | QFile::ReadOther));

    EXPECT_THAT(refusalOf({"init", made.directory(), "--demo"}), HasSubstr("not an empty folder"));
    EXPECT_EQ(made.readSettings().secureKey, settings.secureKey);
    EXPECT_EQ(runServerCommand({"init", "--dmeo"}).exitCode, 2);
}

TEST_F(Commands, SqlPrintsResultSetsAndStopsAtAnError)
{
    const test::CommandResult result = runServerCommand({"sql", server.directory()}, R"(
        CREATE TABLE Probe (Name NVARCHAR(9), Flag BIT, Amount DECIMAL(9, 2), At DATETIME)
        GO
        INSERT INTO Probe VALUES ('钢', 1, 2.5, '2026-01-02 03:04:05'), (NULL, NULL, NULL, NULL)
        SELECT * FROM Probe
        GO
        SELECT Missing FROM Probe
        GO
        DELETE FROM Probe)");
    EXPECT_EQ(result.output, "Name\tFlag\tAmount\tAt\n钢\t1\t2.50\t2026-01-02 03:04:05\nNULL\tNULL\tNULL\tNULL\n");
    EXPECT_THAT(result.errors.toStdString(), HasSubstr("Missing"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(server.value("SELECT COUNT(*) FROM Probe"), "2");
}

TEST_F(Commands, AFailingScriptIsNamedWithItsLine)
{
    const QString script = server.scratchDirectory() + "/50_rows.sql";
    writeFile(script, "SELECT 1\nGO\n\nSELECT 2\nSELECT 1 FROM Missing\n");
    AccountSet accountSet(installation, MainAccountSet, {});
    EXPECT_THAT([&] { runScripts(*accountSet.session(), {script}); },
                testing::ThrowsMessage<Error>(HasSubstr("50_rows.sql:5: ")));
}

TEST_F(Commands, ServeRefusesWhatItCannotServe)
{
    EXPECT_THAT(refusalOf({"serve", server.scratchDirectory()}), HasSubstr("not an installation"));
    server.setSetting("Port", QString::number(server.port()));
    EXPECT_THAT(refusalOf({"serve", server.directory()}), HasSubstr("Is the port taken?"));
    AccountSet(installation, MainAccountSet, {}).session()->setSchemaVersion(latestStep() + 1);
    EXPECT_THAT(refusalOf({"serve", server.directory()}), HasSubstr("of another version"));
    server.setSetting("SecureKey", "");
    EXPECT_THAT(refusalOf({"serve", server.directory()}), HasSubstr("SecureKey"));
}

TEST_F(Commands, PublishAnnouncesNothingWithoutAClient)
{
    EXPECT_THAT(refusalOf({"publish", server.directory()}), HasSubstr("carries no version"));
    EXPECT_FALSE(QFile::exists(server.filePath("update.ini")));
}

TEST_F(Commands, ServeStopsCleanlyThoughAClientIsConnected)
{
    server.connection().EnsureConnected();
    EXPECT_EQ(server.stop(), 0);
    EXPECT_FALSE(QFile::exists(installation.accountSetFile(MainAccountSet) + "-wal"));
}

TEST_F(Commands, ABackupOfARunningServerIsAnInstallation)
{
    server.sql("CREATE TABLE Probe (N INT) INSERT INTO Probe VALUES (42)");
    writeFile(server.filePath("Org1/file/scan.pdf"), "scan");
    const Installation copy(server.scratchDirectory() + "/backup");
    ASSERT_EQ(runServerCommand({"backup", server.directory(), copy.directory()}).errors, "");

    EXPECT_EQ(runServerCommand({"sql", copy.directory()}, "SELECT N FROM Probe").output, "N\n42\n");
    EXPECT_EQ(readFile(copy.fileArea() + "/Org1/file/scan.pdf"), "scan");
    EXPECT_EQ(copy.readSettings().secureKey, server.secureKey());
    EXPECT_EQ(readFile(copy.signingKeyFile()), readFile(installation.signingKeyFile()));
    EXPECT_THAT(refusalOf({"backup", server.directory(), copy.directory()}), HasSubstr("not an empty folder"));
}

TEST(Database, EveryRoutineCompilesAndTheDemoIsConsistent)
{
    test::TestServer server(test::Data::Demo);
    EXPECT_EQ(AccountSet(Installation(server.directory()), MainAccountSet, {}).session()->checkRoutines().join('\n'),
              "");
    EXPECT_EQ(server.brokenChecks(), "");
}

} // namespace
} // namespace quvex::server
