// An account set of an earlier release is brought along by the steps: its tables become those of a new one, and
// nothing of its books is lost.

#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "server/installation/account_set.h"
#include "server/installation/scripts.h"
#include "server/installation/steps.h"
#include "tests/support/test_server.h"

#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <map>

namespace quvex::server {
namespace {

using testing::HasSubstr;

/// The rows of a statement on a file, read past the engine, each row's values joined by " | ".
QStringList rawRows(const QString &file, const QString &statement)
{
    sqlite3 *database = nullptr;
    const auto close = qScopeGuard([&] { sqlite3_close(database); });
    sqlite3_stmt *prepared = nullptr;
    if (sqlite3_open_v2(file.toUtf8(), &database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(database, statement.toUtf8(), -1, &prepared, nullptr) != SQLITE_OK)
        throw Error(file + ": " + sqlite3_errmsg(database));
    QStringList rows;
    while (sqlite3_step(prepared) == SQLITE_ROW) {
        QStringList values;
        for (int column = 0; column < sqlite3_column_count(prepared); ++column) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(prepared, column));
            values << (text ? QString::fromUtf8(text) : "NULL");
        }
        rows << values.join(" | ");
    }
    sqlite3_finalize(prepared);
    return rows;
}

QString withoutComments(QString source)
{
    static const QRegularExpression comment("--[^\n]*");
    return source.remove(comment).simplified();
}

/// What the tables of a file are: each table and routine as the engine keeps its definition (columns, types, defaults,
/// keys and checks), and each table and index as SQLite holds it. Comments and spacing do not count.
QStringList schemaOf(const QString &file)
{
    QStringList schema = rawRows(file, "SELECT kind || ' ' || name || ' ' || parent, source FROM tsql_objects");
    for (QString &object : schema)
        object = object.section(" | ", 0, 0) + ": " + withoutComments(object.section(" | ", 1));
    schema += rawRows(file, "SELECT type, name, tbl_name, sql FROM sqlite_schema WHERE name NOT LIKE 'tsql_%'");
    schema += rawRows(file, "PRAGMA user_version");
    schema.sort();
    return schema;
}

/// What one of the two has and the other has not.
std::string difference(const QStringList &expected, const QStringList &actual)
{
    QString text;
    for (const QString &line : expected) {
        if (!actual.contains(line))
            text += "only in the new account set: " + line + '\n';
    }
    for (const QString &line : actual) {
        if (!expected.contains(line))
            text += "only in the one brought along: " + line + '\n';
    }
    return text.toStdString();
}

/// Of each table of the older file: its rows, and the sum of each numeric column that it had.
std::map<QString, QString> totalsOf(const QString &file, const QString &older)
{
    std::map<QString, QString> totals;
    for (const QString &table : rawRows(older, "SELECT name FROM tsql_objects WHERE kind = 'table'")) {
        QStringList sums{"COUNT(*)"};
        for (const QString &column : rawRows(older, QString("SELECT name FROM pragma_table_info('%1') "
                                                            "WHERE type IN ('INTEGER', 'REAL', 'NUMERIC')")
                                                        .arg(table)))
            sums << QString("PRINTF('%.4f', TOTAL(\"%1\"))").arg(column);
        totals[table] = rawRows(file, QString("SELECT %1 FROM \"%2\"").arg(sums.join(", "), table)).join("");
    }
    return totals;
}

QString fileOf(const QString &installation, const QString &name = MainAccountSet)
{
    return Installation(installation).accountSetFile(name);
}

/// From step 1, and from steps that later releases reached, the steps make what the tables scripts make.
class StepsFrom : public testing::TestWithParam<int>
{
};

TEST_P(StepsFrom, BringTheTablesToThoseOfTheTablesScripts)
{
    const int from = GetParam() > 0 ? GetParam() : latestStep() + GetParam();
    test::TestServer server;
    const Installation installation(server.scratchDirectory());
    QDir().mkpath(installation.dataDirectory());
    AccountSet(installation, "New", {}, AccountSet::Opening::New);
    {
        // The tables as the release of that step had them; their kept tables are as empty as the rest.
        tsql::Database database(fileOf(installation.directory(), "Old"));
        tsql::Session session(database);
        session.transaction([&] {
            runScripts(session, tableScripts(test::firstStepScripts()));
            for (const TableStep &step : tableSteps().mid(0, from - 1))
                runBatches(session, step.file, tsql::splitScript(QString::fromUtf8(readFile(step.file))).mid(0, 1));
        });
        session.setSchemaVersion(from);
    }
    AccountSet(installation, "Old", {});

    EXPECT_EQ(difference(schemaOf(fileOf(installation.directory(), "New")),
                         schemaOf(fileOf(installation.directory(), "Old"))),
              "")
        << "A tables.sql has changed without a step that makes the same change of an older account set. "
           "docs/extending.md says how to write one.";
}

INSTANTIATE_TEST_SUITE_P(Steps, StepsFrom, testing::Values(1, 5, -1), [](const auto &from) {
    return from.param > 0 ? "Step" + std::to_string(from.param) : "TheLastButOne";
});

TEST(Steps, AreKnownByWhatTheReleasesRecorded)
{
    EXPECT_EQ(recordedStep(tablesHash(tableScripts(test::firstStepScripts()))), 1);
    EXPECT_EQ(recordedStep(latestStep()), latestStep());
    EXPECT_EQ(recordedStep(123456789), std::nullopt) << "a hash that no release recorded";
    EXPECT_EQ(recordedStep(0), std::nullopt) << "a file that no release made";
}

/// A demo installation whose account set the release of step 1 made.
class FirstStepDemo : public testing::Test
{
protected:
    FirstStepDemo()
    {
        server.stop();
        test::makeAccountSetOfRelease(server.directory(), test::firstStepScripts(), true);
        original = readFile(file);
    }

    test::TestServer server{test::Data::Demo};
    const QString file = fileOf(server.directory());
    const QString copy = QString("%1.step-1-before-%2").arg(file).arg(latestStep());
    QByteArray original;
};

TEST_F(FirstStepDemo, IsBroughtAlongWithEveryRowAndAsAFreshOneIs)
{
    server.restart();
    EXPECT_THAT(server.log().toStdString(), HasSubstr(QString("step %1 of %1").arg(latestStep()).toStdString()));
    EXPECT_TRUE(readFile(copy) == original) << "the copy beside it is not the file as it was";
    EXPECT_EQ(server.brokenChecks(), "");
    server.stop();

    test::TestServer fresh(test::Data::Demo);
    fresh.stop();
    EXPECT_EQ(difference(schemaOf(fileOf(fresh.directory())), schemaOf(file)), "");
    const std::map<QString, QString> before = totalsOf(copy, copy);
    const std::map<QString, QString> after = totalsOf(file, copy);
    for (const auto &[table, totals] : before)
        EXPECT_EQ(after.at(table), totals) << table.toStdString() << ": rows, and the sums of its numeric columns";

    // Once brought along, it is served as it is.
    QFile::remove(copy);
    server.restart();
    EXPECT_FALSE(QFile::exists(copy));
}

TEST_F(FirstStepDemo, ABackupOfItIsBroughtAlongWhereItIsRestored)
{
    const Installation backup(server.scratchDirectory() + "/backup");
    ASSERT_EQ(test::runServerCommand({"backup", server.directory(), backup.directory()}).exitCode, 0);
    EXPECT_TRUE(readFile(file) == original) << "a backup changes nothing";

    test::TestServer restored(backup.directory());
    EXPECT_EQ(restored.value("SELECT COUNT(*) FROM IV_Count_Line WHERE PieceId = 0"), "0");
    EXPECT_EQ(restored.brokenChecks(), "");
}

struct PlantedStep
{
    const char *name;
    const char *script;
    const char *error;
};

class PlantedFailure : public FirstStepDemo, public testing::WithParamInterface<PlantedStep>
{
protected:
    /// A release with a step after the last that fails: a folder with its share/ and a copy of the server in bin/,
    /// which reads the scripts below it.
    QString plantedServer()
    {
        const QString release = server.scratchDirectory() + "/release";
        const QString database = release + "/share/quvex/database";
        copyTree(sharedDataDirectory() + "/database", database);
        writeFile(QString("%1/sales/steps/%2_planted.sql").arg(database).arg(latestStep() + 1), GetParam().script);
        QDir().mkpath(release + "/bin");
        const QString program = release + "/bin/quvex-server";
        if (!QFile::copy(programDirectory() + "/quvex-server", program))
            throw Error("Cannot copy the server into " + release);
        return program;
    }
};

TEST_P(PlantedFailure, LeavesTheFileAsItWasAndTheServerRefusing)
{
    const QString program = plantedServer();
    for (const char *command : {"serve", "sql"}) {
        QProcess process;
        process.start(program, {command, server.directory()});
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(240'000));
        EXPECT_EQ(process.exitCode(), 1);
        const std::string errors = process.readAllStandardError().toStdString();
        EXPECT_THAT(
            errors,
            HasSubstr(QString("cannot be brought from step 1 to step %1: ").arg(latestStep() + 1).toStdString()));
        EXPECT_THAT(
            errors,
            HasSubstr(QString(GetParam().error).replace("%1", QString::number(latestStep() + 1)).toStdString()));
        EXPECT_TRUE(readFile(file) == original) << "the file has changed";
        EXPECT_FALSE(QFile::exists(QString("%1.step-1-before-%2").arg(file).arg(latestStep() + 1)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PlantedFailure,
    testing::Values(
        PlantedStep{"InItsTables", "CREATE TABLE Planted (Id INT);\nINSERT INTO Missing VALUES (1);",
                    "step %1 failed: database/sales/steps/%1_planted.sql:2: Invalid object name 'Missing'"},
        PlantedStep{"InWhatItFills", "CREATE TABLE Planted (Id INT);\nGO\nTHROW 50000, N'未能填写', 1;",
                    "step %1 failed: database/sales/steps/%1_planted.sql:3: 未能填写"},
        PlantedStep{"AsABreachOfTheBooks",
                    "CREATE TABLE Planted (Id INT);\nGO\n"
                    "UPDATE OP_Quotation_Line SET HeadId = -HeadId WHERE Id = (SELECT MIN(Id) FROM OP_Quotation_Line);",
                    "the checks failed: database/checks.sql names what it did not name before: a contract line has no "
                    "head"}),
    [](const auto &step) { return std::string(step.param.name); });

} // namespace
} // namespace quvex::server
