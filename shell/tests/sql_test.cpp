/*
 * Tests the SQL helpers against a real test database: single rows, filters, batches, row sets,
 * stored procedures and a window's list. The fixture signs in an employee, connects the data
 * module and creates the two tables that most tests fill. Values are chosen to break out of a
 * statement if they were pasted into it as text. Where a failure must leave nothing behind, a
 * separate query through the server object looks at what was stored.
 */
#include "middleware/comp/rf_connection.h"
#include "platform/core/errors.h"
#include "platform/ui/choice_editors.h"
#include "shell/helpers/controls.h"
#include "shell/helpers/sql.h"
#include "shell/session/data_module.h"
#include "shell/session/session.h"
#include "tests/support/printers.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/test_server.h"

#include <QScopedValueRollback>

using namespace quvex;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

class SqlTest : public testing::Test
{
protected:
    SqlTest()
    {
        // The helpers take no connection, so the data module has to be connected before the first
        // of them is called.
        server.configure(dataModule.RFConnection());
        server.sql(R"(
            CREATE TABLE Head (Id INT IDENTITY PRIMARY KEY, Name NVARCHAR(20) NOT NULL, Booked BIT NULL,
                               CreateId INT NULL, CreateBy NVARCHAR(20) NULL, CreateTime DATETIME NULL);
            CREATE TABLE Line (Id INT IDENTITY PRIMARY KEY, HeadId INT NULL, [LineNo] INT NOT NULL,
                               Remark NVARCHAR(20) NOT NULL DEFAULT 'none', Guid NVARCHAR(50) NULL))");
    }

    // Declared first, so the employee is signed in before the data module is built and the former
    // session returns after it is gone.
    const QScopedValueRollback<Session> signedIn{session(), {.empId = 7, .empName = "王五", .orgId = 1}};
    test::TestServer server;
    test::ScriptedDesktop desktop;
    TDM dataModule;
};

TEST_F(SqlTest, WritesAndReadsRows)
{
    const QString hostile = "[a]'; :x --";
    // created() adds the employee and the time, which the query below looks for. The helper
    // returns the new identity value.
    const qint64 id = insertRow("Head", created({{"Name", hostile}}));
    EXPECT_EQ(insertRow("Head", {{"Name", "other"}}), id + 1);
    EXPECT_TRUE(updateRow("Head", id, {{"Booked", true}}));
    // No row has this Id, so the result is false rather than an error.
    EXPECT_FALSE(deleteRow("Head", 99));

    const QDate today = queryValue("SELECT MAX(CreateTime) FROM Head").toDate();
    // :myEmpId is not among the values passed; it is filled from the session. The conditions hold
    // parameters of their own, which have to survive being placed into the outer statement.
    const DataRow head = queryRow(
        "SELECT * FROM Head WHERE :filter",
        {{"filter", Conditions("CreateId = :myEmpId").contains("Name", "[a]'").days("CreateTime", today, today)}});
    EXPECT_EQ(head.text("Name") + head.text("CreateBy") + head.text("Booked"), hostile + "王五True");

    const Sql others = "SELECT Name FROM Head WHERE Id NOT IN (:ids) ORDER BY Id";
    // "NOT IN ()" is not valid SQL, so an empty list has to be written in another way that still
    // excludes nothing.
    EXPECT_EQ(queryTexts(others, {{"ids", QVariantList()}}), QStringList({hostile, "other"}));
    EXPECT_EQ(QueryScalar(others, {{"ids", idsOf(std::vector{head})}}), "other");
    // With both ids excluded no row is left, and the scalar is an empty text.
    EXPECT_EQ(QueryScalar(others, {{"ids", idsOf(query("SELECT Id FROM Head"))}}), "");
}

TEST_F(SqlTest, AContainsFilterFindsWhatWasTypedAsItStands)
{
    // The names come in pairs that a LIKE pattern would confuse: "0%" as a pattern also finds 100,
    // "a_b" also finds axb, and "[x]" finds any name with an x.
    for (const char *name : {"10%", "100", "a_b", "axb", "[x]", "x", "^1"})
        insertRow("Head", {{"Name", name}});
    const auto found = [](const QString &typed) {
        return queryTexts("SELECT Name FROM Head WHERE :filter ORDER BY Id",
                          {{"filter", Conditions().contains("Name", typed)}})
            .join(' ');
    };
    EXPECT_EQ(found("%"), "10%");
    EXPECT_EQ(found("0%"), "10%");
    EXPECT_EQ(found("_"), "a_b");
    EXPECT_EQ(found("[x]"), "[x]");
    // An opening bracket without its partner must be searched for as well.
    EXPECT_EQ(found("[x"), "[x]");
    EXPECT_EQ(found("^"), "^1");
    EXPECT_EQ(found("x"), "axb [x] x");
    // Empty input sets no condition, so the list is complete.
    EXPECT_EQ(found(""), "10% 100 a_b axb [x] x ^1");
}

TEST_F(SqlTest, ABatchStoresAHeadWithItsLinesOrNothing)
{
    std::vector<NamedValues> lines;
    // With two values per row, 2500 rows would need about 5000 parameters, while SQL Server takes
    // at most 2100 in one request.
    for (int number = 1; number <= 2500; ++number)
        lines.push_back({{"LineNo", number}, {"Remark", QString::number(number)}});
    // The row with number 151 loses its Remark. The column does not accept NULL, so it must be
    // left to its default rather than be filled with NULL.
    lines[150].pop_back();

    // Takes Id 1, so the bill of the batch gets 2 and cannot be confused with the line numbers'
    // start.
    insertRow("Head", {{"Name", "earlier"}});
    SqlBatch batch;
    // Nothing is stored yet. The result is an expression that stands for the new id inside the
    // batch, which is why it can be used as the HeadId of the lines.
    const Sql headId = batch.insertRow("Head", {{"Name", "bill"}});
    batch.insertRows("Line", lines, {{"HeadId", headId}});
    // The trailing comment would swallow whatever followed on the same line, so the batch has to
    // separate its statements.
    batch.add("UPDATE Head SET Booked = 1 WHERE Name = :name AND Booked IS NULL -- once", {{"name", "earlier"}});
    // Applies to the statement added just before it, which must have changed a row.
    batch.requireChange("单据已记账");

    EXPECT_EQ(batch.runReturning(headId), 2);
    // On the second run Booked is already 1, so the update changes nothing and the batch fails
    // after its inserts.
    EXPECT_THAT([&] { batch.run(); }, ThrowsMessage<DatabaseError>("单据已记账"));
    // One head with 2500 lines shows that the second run was undone. The sum is 2500 * 2501 / 2 =
    // 3126250.
    EXPECT_EQ(server.sql("SELECT HeadId, COUNT(*), SUM([LineNo]) FROM Line GROUP BY HeadId"), "2|2500|3126250");
    EXPECT_EQ(server.sql("SELECT Remark FROM Line WHERE Id BETWEEN 150 AND 152 ORDER BY Id"), "150\nnone\n152");
    // Booked is NULL for this head, and NULL = 1 is not true, so the requirement fails.
    EXPECT_THROW(SqlBatch().require("(SELECT Booked FROM Head WHERE Id = 2) = 1", "未记账").run(), DatabaseError);

    const QString guid = handOver("Line", {{{"LineNo", 1}}, {{"LineNo", 2}}});
    // The returned value marks the rows that were written together: 1 + 2 = 3.
    EXPECT_EQ(queryInteger("SELECT SUM([LineNo]) FROM Line WHERE Guid = :guid", {{"guid", guid}}), 3);
}

TEST_F(SqlTest, ABatchReadsBackWhatItWroteInTheSameTransaction)
{
    // The reads take the id as an expression, because they are put together before the batch has
    // produced it.
    const auto readBack = [](const Sql &headId) {
        return std::vector<Sql>{
            Sql("SELECT Name FROM Head WHERE Id = :id", {{"id", headId}}),
            Sql("SELECT [LineNo] FROM Line WHERE HeadId = :id ORDER BY [LineNo]", {{"id", headId}})};
    };
    SqlBatch batch;
    const Sql headId = batch.insertRow("Head", {{"Name", "bill"}});
    batch.insertRows("Line", {{{"LineNo", 1}}, {{"LineNo", 2}}}, {{"HeadId", headId}});
    // This statement returns rows of its own, which must not be taken for the first of the reads.
    batch.add("SELECT 'a row of its own' AS Noise");

    const auto [id, reads] = batch.runReturning(headId, readBack(headId));
    EXPECT_EQ(id, 1);
    ASSERT_EQ(reads.size(), 2U);
    EXPECT_EQ(reads[0][0].text("Name"), "bill");
    EXPECT_EQ(reads[1].size(), 2);
    EXPECT_EQ(reads[1][1].integer("LineNo"), 2);
    // A batch can be run again. This stores a second bill, which the last check of this test
    // counts.
    EXPECT_EQ(batch.runReturning(headId, {readBack(headId).front()}).reads.front()[0].text("Name"), "bill");

    // A read that fails takes the write with it, so nothing is stored that the window does not show as stored.
    SqlBatch failing;
    const Sql failedId = failing.insertRow("Head", {{"Name", "lost"}});
    // The division fails when the read runs, after the insert.
    EXPECT_THROW(failing.runReturning(failedId, {Sql("SELECT 1 / 0 AS Broken")}), DatabaseError);
    EXPECT_EQ(server.sql("SELECT Name FROM Head ORDER BY Id"), "bill\nbill");
}

TEST_F(SqlTest, ManyRowsTravelAsOneRowSetOfTheirOwnTypes)
{
    server.sql(R"(
        CREATE TABLE Kinds (Id INT IDENTITY PRIMARY KEY, HeadId INT NOT NULL, Whole INT NULL, Large BIGINT NULL,
                            Real FLOAT NULL, Amount DECIMAL(15, 4) NULL, Flag BIT NULL, Note NVARCHAR(30) NULL,
                            At DATETIME NULL, Day DATE NULL, Bytes VARBINARY(MAX) NULL, Stamp DATETIME NULL))");
    // The milliseconds lie between the steps that DATETIME can store, so a value has to be rounded
    // and not rejected.
    const QDateTime at(QDate(2026, 2, 28), QTime(23, 59, 58, 125));
    // The rows mix values, NULL, zero and empty ones. Some columns also change their C++ type from
    // row to row, as Real does with 0.1 and 3, so the first row alone cannot decide how a column
    // is sent.
    const std::vector<NamedValues> rows = {
        {{"Whole", 7},
         {"Large", qint64(1) << 40},
         {"Real", 0.1},
         {"Amount", 18.7},
         {"Flag", true},
         {"Note", "宏达'; DROP TABLE Kinds --"},
         {"At", at},
         {"Day", QDate(2027, 2, 6)},
         {"Bytes", QByteArray("\0\xff", 2)}},
        {{"Whole", QVariant()},
         {"Large", -1},
         {"Real", 3},
         {"Amount", 0},
         {"Flag", false},
         {"Note", ""},
         {"At", QVariant()},
         {"Day", QVariant()},
         {"Bytes", QVariant()}},
        {{"Whole", -2147483647},
         {"Large", 0},
         {"Real", -2.5e300},
         {"Amount", 12345678.9876},
         {"Flag", QVariant()},
         {"Note", QVariant()},
         {"At", at.addMSecs(1)},
         {"Day", QDate(1900, 1, 1)},
         {"Bytes", QByteArray()}},
    };
    // @Head is an expression, not a text: it refers to the variable that an earlier statement of
    // the same batch declares.
    const NamedValues common = {{"HeadId", Sql("@Head")}, {"Stamp", serverNow()}};
    const Sql statement = insertRowsSql("Kinds", rows, common);
    // Whatever the number of rows, one parameter carries them, so the limit on parameters is not
    // reached.
    EXPECT_EQ(statement.statement().parameters.size(), 1U) << "the rows travel as one row set";

    SqlBatch batch;
    // The declaration must come before the insert and travel in the same batch, since a T-SQL
    // variable ends with its batch.
    batch.add("DECLARE @Head INT = 41");
    batch.add(statement);
    EXPECT_EQ(batch.runReturning("SCOPE_IDENTITY()"), 3);
    // The empty Note in row 2 stays apart from the NULL in row 3, and likewise the empty Bytes,
    // shown as 0x, from NULL. Large is 2 to the power of 40.
    EXPECT_EQ(
        server.sql("SELECT Id, HeadId, Whole, Large, Real, Amount, Flag, Note, At, Day, Bytes, "
                   "CASE WHEN Stamp IS NULL THEN 'no time' ELSE 'stamped' END FROM Kinds ORDER BY Id"),
        "1|41|7|1099511627776|0.1|18.7000|1|宏达'; DROP TABLE Kinds --|2026-02-28 23:59:58|2027-02-06 "
        "00:00:00|0x00FF|stamped\n"
        "2|41|NULL|-1|3|0.0000|0||NULL|NULL|NULL|stamped\n"
        "3|41|-2147483647|0|-2.5e+300|12345678.9876|NULL|NULL|2026-02-28 23:59:58|1900-01-01 00:00:00|0x|stamped");

    // One row at fault undoes the whole batch; so does a column that the table does not have.
    std::vector<NamedValues> tooLong = rows;
    // Index 5 is Note, which holds 30 characters; this text has 31.
    tooLong[2][5].second = QString(31, 'x');
    EXPECT_THAT([&] { SqlBatch().add("DECLARE @Head INT = 42").insertRows("Kinds", tooLong, common).run(); },
                ThrowsMessage<DatabaseError>(HasSubstr("Kinds.Note")));
    std::vector<NamedValues> unknown = rows;
    // The name would close a bracketed identifier early. It has to be quoted as a whole, which
    // leaves a column that does not exist.
    for (NamedValues &row : unknown)
        row.emplace_back("Nothing]; DELETE FROM Kinds --", 1);
    EXPECT_THROW(SqlBatch().add("DECLARE @Head INT = 43").insertRows("Kinds", unknown, common).run(), DatabaseError);
    EXPECT_THROW(
        SqlBatch().add("DECLARE @Head INT = 44").insertRows("Kinds]; DELETE FROM Kinds --", rows, common).run(),
        DatabaseError);
    // HeadId 42 to 44 belong to the failed batches. The highest value is still 41 and the count
    // still three, so none of their rows was kept and none of the old ones deleted.
    EXPECT_EQ(server.sql("SELECT COUNT(*), MAX(HeadId) FROM Kinds"), "3|41");
}

TEST_F(SqlTest, FailuresAreShownSwallowedOrThrown)
{
    // The message below quotes the statement with :secret in place of its value.
    EXPECT_FALSE(ExecSqlOrShowError("UPDATE Nothing SET Secret = :secret", {{"secret", "s3cret"}}));
    const Message box = desktop.takeBox();
    EXPECT_EQ(box.caption, "错误信息");
    EXPECT_THAT(box.text.toStdString(), HasSubstr("发生错误:\nUPDATE Nothing SET Secret = :secret\n错误信息如下:\n"));
    // Reports failure through its null result, so a caller has to test it before use.
    EXPECT_EQ(OpenQuery("SELECT * FROM Nothing"), nullptr);

    Combo combo;
    FillComboFromSql(&combo, "SELECT 'a' UNION ALL SELECT 'b'", false, true);
    // Neither throws nor clears the box: the items of the first call are still there at the end.
    FillComboFromSql(&combo, "SELECT * FROM Nothing");
    // With true as third argument the same failure reaches the caller.
    EXPECT_THROW(FillComboFromSql(&combo, "SELECT * FROM Nothing", true), DatabaseError);
    EXPECT_EQ(combo.items(), QStringList({"", "a", "b"}));
}

TEST_F(SqlTest, ProceduresNumberBillsAndRefuse)
{
    const QString first = GetNextBillNo("销售类", "报价合同", "QH", false, true);
    EXPECT_TRUE(first.startsWith("QH"));
    // Numbers are compared as text, so the later one has to sort after the earlier one.
    EXPECT_GT(GetNextBillNo("销售类", "报价合同", "QH", false, true), first);
    // A misspelt parameter is reported by name instead of being ignored.
    EXPECT_THAT([] { callProcedure("Sp_Get_BillNo", {{"OrgNo", 1}}); }, ThrowsMessage<Error>("未找到参数 OrgNo"));

    // Zero in @RInt lets the caller go on. Another value shows the text of @RValue and ends the
    // action with Abort.
    ProcedureResult({{"@RInt", 0}}).orRefuse();
    EXPECT_THROW(ProcedureResult({{"@RInt", 1}, {"@RValue", "已取消"}}).orRefuse(), Abort);
    EXPECT_EQ(desktop.takeMessage(), "已取消");
}

TEST_F(SqlTest, AWindowsListFollowsItsWrites)
{
    const Sql list = "SELECT Id, Name, Booked FROM Head WHERE Name <> :hidden";
    // Narrows the list's own statement to a single row. It appends to the WHERE clause, so list
    // must not contain the ORDER BY yet.
    const auto one = [&](qint64 id) { return list.with({{"hidden", "x"}}) + " AND " + byId(id); };
    DataSet heads("dsList");
    heads.open(list + " ORDER BY Name", {{"hidden", "x"}});

    // A new row is added at the end and becomes the current one, whatever the list's order: c
    // stays before b.
    heads.refreshNewRow(one(insertRow("Head", {{"Name", "c"}})));
    heads.refreshNewRow(one(insertRow("Head", {{"Name", "b"}})));
    // Changes the first row locally; the current row is still the second, so the update and the
    // refresh below concern b.
    heads.row(0).set("Booked", true);
    updateRow("Head", heads.id(), {{"Name", "bb"}});
    heads.refreshRow(one(heads.id()));
    // Refreshing one row renews its values but does not sort the list again.
    EXPECT_EQ(heads.columnValues("Name"), QVariantList({"c", "bb"}));

    insertRow("Head", {{"Name", "a"}});
    insertRow("Head", {{"Name", "aa"}});
    heads.reload();
    // Reloading sorts a and aa in front, so bb moves from the second place to the third. The
    // current row is found again by its id, not by its position.
    EXPECT_EQ(heads.text("Name"), "bb");
}

} // namespace
