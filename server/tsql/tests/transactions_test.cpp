// Transactions, savepoints, errors that undo them, and writers of one database taking turns.

#include "server/tsql/sqlite.h"
#include "server/tsql/tests/engine_test.h"

#include <QFileInfo>

#include <thread>

namespace quvex::tsql {

using namespace std::chrono_literals;
using Transactions = EngineTest;

TEST_F(Transactions, ScriptsControlTheirOwn)
{
    const QString count = " SELECT COUNT(*) FROM Line";
    expect({
        {"BEGIN TRAN DELETE Line BEGIN TRAN COMMIT SELECT @@TRANCOUNT ROLLBACK" + count, "1 / 4"},
        {"BEGIN TRANSACTION DELETE Line SELECT 1 / 0 COMMIT", "!除数不能为零"},
        {"BEGIN TRAN DELETE Line", "!without COMMIT"},
        {"COMMIT", "!no BEGIN TRANSACTION"},
        {"BEGIN TRAN DELETE Line WHERE Id = 10 SAVE TRAN a DELETE Line ROLLBACK TRAN a COMMIT" + count, "3"},
        {"BEGIN TRAN BEGIN TRY INSERT Line (Qty) VALUES (1), (-1) END TRY BEGIN CATCH END CATCH COMMIT" + count, "3"},
        {"DELETE Line WHERE Id = 20 SELECT 1 / 0", "!除数不能为零"},
        {count, "2"},
        {"BEGIN TRAN CREATE TABLE Gone (a int) INSERT Gone VALUES (1) ROLLBACK SELECT * FROM Gone",
         "!Invalid object name"},
    });
}

TEST_F(Transactions, TheHostsLeaveNothingOfAFailure)
{
    EXPECT_EQ(show("DELETE Line BEGIN TRAN DELETE Customer COMMIT THROW 50000, 'no', 1", {}, Session::Mode::Atomic),
              "!no");
    EXPECT_THROW(session.transaction([&] {
        session.query("DELETE Line");
        session.query("INSERT Customer (Code) VALUES ('K1')");
    }),
                 SqlError);
    session.executeScript("CREATE PROC Sp_Fail AS DELETE Line SELECT 1 / 0");
    SqlParameters none;
    EXPECT_THROW(session.call("Sp_Fail", none), SqlError);
    // A batch whose failure the host puts up with is undone alone.
    session.transaction([&] {
        session.query("DELETE Customer WHERE Id = 3");
        EXPECT_THROW(session.query("DELETE Line SELECT 1 / 0"), SqlError);
    });
    EXPECT_EQ(show("SELECT COUNT(*) FROM Line SELECT COUNT(*) FROM Customer"), "4 / 2");
}

TEST_F(Transactions, ReadersDoNotWaitForAWriter)
{
    Session writer(database);
    writer.executeScript("CREATE PROC Sp_Count AS DECLARE @t TABLE (n int) INSERT @t SELECT Qty FROM Line "
                         "UPDATE t SET n = 1 FROM @t t SELECT COUNT(*) FROM @t");
    database.setTimeLimit(500ms);
    writer.transaction([&] {
        writer.query("DELETE Line");
        EXPECT_EQ(show("EXEC Sp_Count", {}, Session::Mode::Atomic), "4");
        EXPECT_THAT(show("DELETE Customer"), testing::HasSubstr("执行超时"));
        database.backupTo(folder.filePath("copy.db"));
    });
    EXPECT_EQ(show("EXEC Sp_Count"), "0");

    Database copy(folder.filePath("copy.db"));
    EXPECT_EQ(Session(copy).query("EXEC Sp_Count").rows[0][0], 4);
}

TEST_F(Transactions, TheLogIsCopiedIntoTheFileBeforeItGrowsLarge)
{
    // Each commit writes about 500 pages of 4 KB, in place of the last's; however far behind the copier is, the log is
    // folded by 10,000 pages.
    session.executeScript("CREATE TABLE Big (Text nvarchar(max))");
    const QString commit =
        "DELETE Big DECLARE @i int = 0 WHILE @i < 500 BEGIN INSERT Big VALUES (REPLICATE('x', 3000)) "
        "SET @i += 1 END";
    QFileInfo log(folder.filePath("test.db-wal"));
    for (int round = 0; round < 30; ++round) {
        ASSERT_EQ(show(commit, {}, Session::Mode::Atomic), "");
        log.refresh();
        ASSERT_LT(log.size(), 11'000 * 4096) << "after commit " << round;
    }
    EXPECT_EQ(show("SELECT COUNT(*) FROM Big"), "500");
}

TEST_F(Transactions, WritersQueueAndLoseNoUpdate)
{
    session.executeScript(R"(
        CREATE PROC Sp_Next AS DECLARE @n int SELECT @n = Qty FROM Line WHERE Id = 10 EXEC Sp_Store @n
        GO
        CREATE PROC Sp_Store @n int AS UPDATE Line SET Qty = @n + 1 WHERE Id = 10)");
    // A second Database on the file stands for another process, which the queue does not know of.
    Database other(folder.filePath("test.db"));
    std::vector<std::jthread> clerks;
    for (int clerk = 0; clerk < 6; ++clerk) {
        clerks.emplace_back([&, clerk] {
            Session own(clerk == 0 ? other : database);
            SqlParameters none;
            for (int round = 0; round < 20; ++round)
                EXPECT_NO_THROW(own.call("Sp_Next", none));
        });
    }
    clerks.clear();
    EXPECT_EQ(show("SELECT Qty FROM Line WHERE Id = 10"), "122");
}

TEST_F(Transactions, ARequestReadsTheDefinitionsOfItsOwnMomentAndHoldsNothingAfter)
{
    // A second Database on the file stands for another process.
    Database other(folder.filePath("test.db"));
    Session elsewhere(other);
    elsewhere.executeScript("CREATE PROC Sp_Which AS SELECT 1");
    SqlParameters none;
    ResultCollector before;
    session.call("Sp_Which", none, &before);
    EXPECT_EQ(before.results.at(0).rows.size(), 1u);
    elsewhere.executeScript("ALTER PROC Sp_Which AS SELECT Id FROM Line ORDER BY Id");
    ResultCollector after;
    session.call("Sp_Which", none, &after);
    EXPECT_EQ(after.results.at(0).rows.size(), 4u);
    EXPECT_EQ(show("EXEC Sp_Which", {}, Session::Mode::Atomic), "10;20;30;40");

    // Neither a call nor a batch that fails before its work keeps the moment it read, which would hold the log.
    EXPECT_THROW(session.call("Sp_Missing", none), SqlError);
    EXPECT_THAT(show("SELECT * FROM Missing", {}, Session::Mode::Atomic), testing::HasSubstr("Invalid object name"));
    EXPECT_THROW(session.call("Sp_Missing", none), SqlError);
    elsewhere.query("UPDATE Line SET Qty = 7");
    Sqlite checkpointer(folder.filePath("test.db").toStdString());
    checkpointer.setDeadline(std::chrono::steady_clock::now()); // A reader would make it wait.
    const Row checkpoint = checkpointer.run("PRAGMA wal_checkpoint(PASSIVE)").at(0);
    EXPECT_EQ(checkpoint[2].integer(), checkpoint[1].integer()) << "a reader holds the log";
    // A batch that writes gives up what it read, and sees the definitions again in its own transaction.
    EXPECT_EQ(show("UPDATE Line SET Qty = 8 EXEC Sp_Which SELECT @@TRANCOUNT", {}, Session::Mode::Atomic),
              "10;20;30;40 / 0");
}

TEST_F(Transactions, ARunawayBatchEndsAtTheTimeLimit)
{
    database.setTimeLimit(100ms);
    expect({
        {"BEGIN TRAN DELETE Line WHILE 1 = 1 BEGIN TRY SET NOCOUNT ON END TRY BEGIN CATCH END CATCH", "!执行超时"},
        {"WITH n (i) AS (SELECT 1 UNION ALL SELECT i FROM n) UPDATE Line SET Qty = (SELECT MAX(i) FROM n) "
         "OPTION (MAXRECURSION 0)",
         "!执行超时"},
    });
    database.setTimeLimit(60s);
    EXPECT_EQ(show("UPDATE Line SET Qty = 1 SELECT @@ROWCOUNT"), "4");
}

} // namespace quvex::tsql
