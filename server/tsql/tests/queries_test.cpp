// SELECT: joins, grouping, ordering, subqueries, common tables, and the plans that indexes give.

#include "server/tsql/tests/engine_test.h"

namespace quvex::tsql {

using Queries = EngineTest;

TEST_F(Queries, ColumnsHaveTypesAndDeclaredNamesEvenWithoutRows)
{
    // WHERE 1 = 0 leaves no row to look at, so names, types and lengths must come from the
    // statement and its tables alone: c.ID is described as Id, the spelling of the declaration.
    const ResultSet result = session.query(R"(
        SELECT c.ID, name, isactive, since, l.id, amt, Qty * 1e0 Factor, 0x01, ISNULL(Price, 0) [单 价], Code + 'x'
        FROM Customer c LEFT JOIN Line l ON 1 = 0 WHERE 1 = 0)");
    QStringList described;
    for (const Column &column : result.columns) {
        // Indexed by the number of the column's type, so the names must stay in the order of that
        // enumeration.
        const QStringList types{"bit", "int", "bigint", "decimal", "float", "datetime", "text", "binary"};
        described << QString("%1:%2").arg(column.name, types[int(column.type)])
                         + QString::number(column.length + column.scale);
    }
    EXPECT_EQ(described.join(' ').toStdString(),
              "Id:int0 Name:text4 IsActive:bit0 Since:datetime0 Id:bigint0 Amt:decimal2 "
              "Factor:float0 :binary0 单 价:decimal2 :text6");
    // l.id is nullable here because the LEFT JOIN can leave its side empty.
    EXPECT_TRUE(result.columns[0].identity && !result.columns[0].nullable && result.columns[4].nullable);
    EXPECT_TRUE(result.columns[5].computed && result.columns[5].sourceTable == "Line");
    EXPECT_TRUE(result.columns[8].sourceTable.isEmpty());
}

TEST_F(Queries, PredicatesUseIndexes)
{
    int visits = 0;
    database.registerFunction(
        {"Visit", {DataType::Int}, DataType::Int, [&](const QVariantList &) { return ++visits; }});
    // Reaching 500 takes 499 recursive steps, above T-SQL's default limit of 100. Row i gets No
    // 'S' + i, a Day i days after the first and Tag i, so each query below can pick out one row.
    session.executeScript(R"(
        CREATE TABLE Bill (Id bigint PRIMARY KEY, No varchar(9), Day date, Tag int)
        CREATE INDEX ByNo ON Bill (No) CREATE INDEX ByDay ON Bill (Day) CREATE INDEX ByTag ON Bill (Tag) WHERE Tag IS NOT NULL;
        WITH n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)
        INSERT Bill SELECT i, CONCAT('S', i), DATEADD(DAY, i, '2025-01-01'), i FROM n OPTION (MAXRECURSION 500)
        GO
        CREATE VIEW Bills AS SELECT b.*, c.Code FROM Bill b LEFT JOIN Customer c ON c.Id = b.Tag)");
    // LIKE 's77%' finds S77 alone because S770 lies beyond the 500 rows, and the range of one day
    // holds just row 2.
    for (const QString rest :
         {"Bill WHERE % AND Id = :digits", "Bill WHERE % AND No = :no", "Bill WHERE % AND :no + '' = No",
          "Bill WHERE % AND No IN (:no, 'x')", "Bill WHERE % AND No LIKE :no + '%'",
          "Bill WHERE % AND Day BETWEEN '2025-01-03' AND '2025-01-03 23:59:59'", "Bill WHERE % AND Tag = :digits",
          "Bills WHERE % AND No = :no", "Bill WHERE % AND Id IN (SELECT value FROM STRING_SPLIT(:digits, ','))",
          "Bill JOIN @wanted w ON % AND w.Text = No"}) {
        visits = 0;
        // Only a % between blanks gives way to Visit; the one in the LIKE pattern stands in quotes
        // and has to stay.
        const QString batch =
            "DECLARE @wanted TABLE (Text varchar(9)) INSERT @wanted VALUES (:no) SELECT COUNT(*) FROM "
            + QString(rest).replace(" % ", " dbo.Visit(Id) > 0 ");
        EXPECT_EQ(show(batch, {{"digits", "77"}, {"no", "s77"}}), "1") << qPrintable(rest);
        // Visit returns more than 0 and so filters nothing; it counts the rows that reach it. One
        // visit means that an index narrowed the rows first, where a scan testing Visit on each
        // row would count 500.
        EXPECT_EQ(visits, 1) << qPrintable(rest);
    }
}

TEST_F(Queries, JoinsOnCalculatedColumnsAndTableVariablesDoNotTryEveryPair)
{
    int visits = 0;
    database.registerFunction(
        {"Visit", {DataType::Int}, DataType::Int, [&](const QVariantList &) { return ++visits; }});
    session.executeScript(R"(
        CREATE TABLE Bill (Id int PRIMARY KEY, No varchar(9));
        WITH n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) INSERT Bill SELECT i, CONCAT('S', i) FROM n)");
    // In the last join Same and b.Id * 0 are 0 for each pair, so a lookup by that equality alone
    // would still try 100 x 100 = 10,000 pairs; it has to use Id as well.
    for (const QString other : {"(SELECT MAX(Id) Id, LOWER(No) No FROM Bill GROUP BY No) x ON % AND x.No = b.No",
                                "(SELECT MAX(Id) Id FROM Bill GROUP BY No) x ON % AND x.Id = b.Id",
                                "@t x ON % AND x.Same = b.Id * 0 AND x.Id = b.Id"}) {
        visits = 0;
        const QString batch = "DECLARE @t TABLE (Same int, Id int) INSERT @t SELECT 0, Id FROM Bill "
                              "SELECT COUNT(x.Id) FROM Bill b LEFT JOIN "
                              + QString(other).replace("%", "dbo.Visit(x.Id + b.Id) > 0");
        // COUNT(x.Id) skips the NULLs that a LEFT JOIN gives an unmatched bill, so 100 means that
        // each bill found its partner.
        EXPECT_EQ(show(batch), "100") << qPrintable(other);
        EXPECT_EQ(visits, 100) << qPrintable(other);
    }
}

TEST_F(Queries, LongSumsAndTextsDoNotNest)
{
    // 100 prices of 0.10 make 10.00, and below 100 texts of three characters make 300, so a lost
    // operand would show.
    EXPECT_EQ(show("SELECT 0" + QString(" + ISNULL(Price, 0)").repeated(100) + " FROM Line WHERE Id = 10"), "10.00");
    EXPECT_EQ(show("SELECT LEN(''" + QString(" + Steel").repeated(100) + ") FROM Line WHERE Id = 10"), "300");
}

TEST_F(Queries, NothingReachesSqliteOrAFile)
{
    for (const char *batch :
         {"PRAGMA journal_mode", "ATTACH 'x.db' AS x", "VACUUM INTO 'x.db'", "SELECT load_extension('x')",
          "SELECT sqlite_version()", "SELECT * FROM sqlite_master", "SELECT * FROM pragma_table_info('Line')",
          "DELETE tsql_objects", "DROP TABLE tsql_stamp", "CREATE TABLE tsql_1 (a int)", "SELECT _rowid_ FROM Line",
          "SELECT [Id\" FROM Line; --] FROM Line"})
        EXPECT_THAT(show(batch), testing::StartsWith("!")) << batch;
    // Between brackets a quote and a semicolon are plain characters of a name, so this table must
    // work like any other.
    EXPECT_EQ(show(R"(CREATE TABLE [a"; b] ([c"'] int) INSERT [a"; b] VALUES (1) SELECT * FROM [a"; b])"), "1");
}

} // namespace quvex::tsql
