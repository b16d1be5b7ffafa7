// SELECT: joins, grouping, ordering, subqueries, common tables, and the plans that indexes give.

#include "server/tsql/tests/engine_test.h"

namespace quvex::tsql {

using Queries = EngineTest;

TEST_F(Queries, Clauses)
{
    expect({
        {"select top 2 code from DBO.[customer] with (nolock) order by CODE desc", "K3;k2"},
        {"SELECT TOP (1 + 1) Id 编号, 名称 = Name FROM Customer ORDER BY 编号 DESC", "3,安泰;2,精工"},
        {"SELECT TOP (-1) Id FROM Customer", "!negative"},
        {"SELECT Id FROM Customer ORDER BY 1 DESC OFFSET 1 ROWS FETCH NEXT 1 ROWS ONLY", "2"},
        {"SELECT Id FROM Customer ORDER BY 2", "!ORDER BY 2"},
        {"SELECT DISTINCT UPPER(LEFT(Steel, 1)) + '' FROM Line ORDER BY 1", "NULL;P;S"},
        {"SELECT COUNT(DISTINCT Steel + '') FROM Line", "2"},
        {"SELECT Id FROM Line WHERE Steel = 'P20' AND CustId = '1'", "10;20"},
        {"SELECT Id FROM Customer WHERE Code LIKE 'K' + '%' AND Code NOT LIKE 'k3%'", "1;2"},
        {"SELECT Id FROM Customer WHERE Since >= '2026-03-04' AND IsActive = 'true' AND ParentId IS NULL", "1"},
        {"SELECT Id FROM Customer WHERE Code = 1", "!无法将 'K1'"},
        {"SELECT 1 LineNo; SELECT 2 /* a /* nested */ note */ SELECT 3 -- end", "1 / 2 / 3"},
    });
}

TEST_F(Queries, JoinsAndSubqueries)
{
    expect({
        {"SELECT c.Code, l.Amt FROM Customer c LEFT JOIN Line l ON l.CustId = c.Id ORDER BY c.Id, Amt",
         "K1,0.20;K1,0.20;k2,37.05;K3,NULL"},
        {"SELECT COUNT(*) FROM Customer c FULL OUTER JOIN Line l ON l.CustId = c.Id", "5"},
        {"SELECT COUNT(*) FROM Line a JOIN Line b ON a.Steel = b.Steel", "5"},
        {"SELECT COUNT(p.Id) FROM Line l LEFT JOIN (Customer c JOIN Customer p ON p.Id = c.ParentId) ON c.Id = "
         "l.CustId",
         "1"},
        {"SELECT Id FROM Customer c JOIN Line l ON l.CustId = c.Id", "!Ambiguous column name 'Id'"},
        {"SELECT Customer.Id FROM Customer c", "!Invalid column name 'Customer.Id'"},
        {"SELECT * FROM Customer, Customer", "!used twice"},
        {"SELECT t.* FROM (SELECT CustId, SUM(Amt) FROM Line GROUP BY CustId) t (Cust, Total) WHERE Total > 1",
         "2,37.05"},
        {"SELECT n FROM (VALUES ('a', 1), ('B', 2.5)) v (k, n) WHERE k = 'b'", "2.5"},
        {"SELECT (SELECT SUM(Qty) FROM Line WHERE CustId = c.Id) FROM Customer c ORDER BY Id", "3;3;NULL"},
        {"SELECT (SELECT Qty FROM Line WHERE CustId = c.Id) FROM Customer c WHERE Id > 1 ORDER BY Id", "3;NULL"},
        {"SELECT (SELECT Qty FROM Line WHERE CustId = c.Id) FROM Customer c", "!子查询返回了多个值"},
        {"SELECT (SELECT c.Id FROM Line WHERE Id = 10) FROM Customer c ORDER BY Id", "1;2;3"},
        {"SELECT (SELECT TOP 1 Id FROM Line ORDER BY IIF(CustId = c.Id, 0, 1), Id DESC) FROM Customer c ORDER BY Id",
         "20;30;40"},
        {"SELECT Id FROM Customer c WHERE NOT EXISTS (SELECT * FROM Line WHERE CustId = c.Id)", "3"},
        {"SELECT Id FROM Customer WHERE Id IN (SELECT value FROM STRING_SPLIT('3,1', ','))", "1;3"},
        {"SELECT Id FROM Customer WHERE Id NOT IN (SELECT CustId FROM Line)", ""},
        {"SELECT STUFF((SELECT '|' + Steel FROM Line WHERE CustId <= c.Id ORDER BY Id DESC FOR XML PATH('')), 1, 1, "
         "'') "
         "FROM Customer c WHERE Id = 2",
         "SKD11|p20 |P20"},
        {"SELECT (SELECT Id + 0 FROM Line ORDER BY -Id * c.Id FOR XML PATH('')) FROM Customer c WHERE Id = 1",
         "40302010"},
        {"SELECT (SELECT '|' + Steel FROM Line WHERE 1 = 0 FOR XML PATH(''))", "NULL"},
    });
}

TEST_F(Queries, Grouping)
{
    expect({
        {"SELECT RTRIM(UPPER(Steel)), SUM(Qty) FROM Line GROUP BY Steel HAVING COUNT(*) > 1", "P20,3"},
        {"SELECT Qty % 2 + 1, COUNT(*) FROM Line l WHERE Qty > 0 GROUP BY l.Qty % 2 ORDER BY COUNT(*) DESC", "2,2;1,1"},
        {"SELECT AVG(Qty), AVG(Price), MAX(Steel), SUM(Price), COUNT(Qty) FROM Line", "2,4.216666,SKD11,12.65,3"},
        {"SELECT SUM(Price), SUM(Qty), COUNT(*) FROM Line WHERE 1 = 0", "NULL,NULL,0"},
        {"SELECT 'none' FROM Line WHERE Qty > 9 HAVING COUNT(*) = 0", "none"},
        {"SELECT STRING_AGG(Id, '-') WITHIN GROUP (ORDER BY Price DESC) FROM Line WHERE Qty > 0", "30-20-10"},
        // A pivot's columns: each aggregate sees only the rows that choose a value, an unknown choice among none.
        {"SELECT CustId, MAX(IIF(Steel = 'P20', Qty, NULL)), SUM(CASE WHEN Qty > 1 THEN Price END), "
         "COUNT(CASE WHEN Price < 1 THEN Id ELSE NULL END), AVG(IIF(Steel = 'p20', Qty, NULL)) "
         "FROM Line GROUP BY CustId ORDER BY CustId",
         "NULL,NULL,NULL,0,NULL;1,2,0.10,2,1;2,NULL,12.35,0,NULL"},
        {"SELECT Steel, COUNT(*) FROM Line", "!'Steel' is neither in GROUP BY"},
        {"SELECT Qty FROM Line GROUP BY Qty % 2", "!'Qty' is neither"},
        {"SELECT Qty FROM Line GROUP BY Qty ORDER BY Price", "!'Price' is neither"},
        {"SELECT (SELECT Code FROM Customer WHERE Id = l.CustId) FROM Line l GROUP BY Steel", "!'CustId' is neither"},
        {"SELECT (SELECT Code FROM Customer WHERE Id = l.CustId) FROM Line l GROUP BY CustId ORDER BY 1", "NULL;K1;k2"},
        {"SELECT Id FROM Line WHERE SUM(Qty) > 1", "!SUM is not allowed here"},
        {"SELECT SUM(Steel) FROM Line", "!SUM does not take"},
    });
}

TEST_F(Queries, Windows)
{
    expect({
        {"SELECT ROW_NUMBER() OVER (PARTITION BY Steel ORDER BY Id DESC) FROM Line ORDER BY Id", "2;1;1;1"},
        {"SELECT SUM(Price) OVER (ORDER BY Id ROWS UNBOUNDED PRECEDING) FROM Line ORDER BY Id",
         "0.10;0.30;12.65;12.65"},
        {"SELECT SUM(Price) OVER (ORDER BY Id ROWS 1 PRECEDING), LAG(Qty, 1, 0) OVER (ORDER BY Id) FROM Line ORDER BY "
         "Id",
         "0.10,0;0.30,2;12.55,1;12.35,3"},
        {"SELECT SUM(SUM(Qty)) OVER (ORDER BY CustId), COUNT(*) OVER () FROM Line GROUP BY CustId ORDER BY CustId",
         "NULL,3;3,3;6,3"},
    });
}

TEST_F(Queries, UnionsAndCommonTables)
{
    expect({
        {"SELECT 'a' x UNION SELECT 'A ' UNION SELECT 'B' ORDER BY x DESC OFFSET 0 ROWS FETCH FIRST 1 ROW ONLY", "B"},
        {"SELECT 1 UNION ALL SELECT 2.50 UNION ALL SELECT '3' ORDER BY 1 DESC", "3.00;2.50;1.00"},
        {"SELECT TOP 1 Id FROM Customer UNION ALL (SELECT TOP 1 Qty FROM Line ORDER BY Qty DESC)", "1;3"},
        {"SELECT Id FROM Customer EXCEPT SELECT CustId FROM Line", "3"},
        {"SELECT 1 UNION SELECT 1, 2", "!number of columns"},
        {"WITH Line AS (SELECT 1 n), b AS (SELECT n + 1 n FROM Line) SELECT * FROM Line, b", "1,2"},
        {"WITH Tree AS (SELECT Id, Code Path FROM Customer WHERE ParentId IS NULL UNION ALL "
         "SELECT c.Id, t.Path + '/' + c.Code FROM Customer c JOIN Tree t ON c.ParentId = t.Id) SELECT * FROM Tree",
         "1,K1;2,K1/k2;3,K1/k2/K3"},
        {"WITH n AS (SELECT 1 i UNION ALL SELECT i FROM n) SELECT COUNT(*) FROM n", "!递归超过了 100 层"},
        {"WITH n AS (SELECT i FROM n) SELECT * FROM n", "!must begin with"},
    });
}

TEST_F(Queries, ColumnsHaveTypesAndDeclaredNamesEvenWithoutRows)
{
    const ResultSet result = session.query(R"(
        SELECT c.ID, name, isactive, since, l.id, amt, Qty * 1e0 Factor, 0x01, ISNULL(Price, 0) [单 价], Code + 'x'
        FROM Customer c LEFT JOIN Line l ON 1 = 0 WHERE 1 = 0)");
    QStringList described;
    for (const Column &column : result.columns) {
        const QStringList types{"bit", "int", "bigint", "decimal", "float", "datetime", "text", "binary"};
        described << QString("%1:%2").arg(column.name, types[int(column.type)])
                         + QString::number(column.length + column.scale);
    }
    EXPECT_EQ(described.join(' ').toStdString(),
              "Id:int0 Name:text4 IsActive:bit0 Since:datetime0 Id:bigint0 Amt:decimal2 "
              "Factor:float0 :binary0 单 价:decimal2 :text6");
    EXPECT_TRUE(result.columns[0].identity && !result.columns[0].nullable && result.columns[4].nullable);
    EXPECT_TRUE(result.columns[5].computed && result.columns[5].sourceTable == "Line");
    EXPECT_TRUE(result.columns[8].sourceTable.isEmpty());
}

TEST_F(Queries, PredicatesUseIndexes)
{
    int visits = 0;
    database.registerFunction(
        {"Visit", {DataType::Int}, DataType::Int, [&](const QVariantList &) { return ++visits; }});
    session.executeScript(R"(
        CREATE TABLE Bill (Id bigint PRIMARY KEY, No varchar(9), Day date, Tag int)
        CREATE INDEX ByNo ON Bill (No) CREATE INDEX ByDay ON Bill (Day) CREATE INDEX ByTag ON Bill (Tag) WHERE Tag IS NOT NULL;
        WITH n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)
        INSERT Bill SELECT i, CONCAT('S', i), DATEADD(DAY, i, '2025-01-01'), i FROM n OPTION (MAXRECURSION 500)
        GO
        CREATE VIEW Bills AS SELECT b.*, c.Code FROM Bill b LEFT JOIN Customer c ON c.Id = b.Tag)");
    for (const QString rest :
         {"Bill WHERE % AND Id = :digits", "Bill WHERE % AND No = :no", "Bill WHERE % AND :no + '' = No",
          "Bill WHERE % AND No IN (:no, 'x')", "Bill WHERE % AND No LIKE :no + '%'",
          "Bill WHERE % AND Day BETWEEN '2025-01-03' AND '2025-01-03 23:59:59'", "Bill WHERE % AND Tag = :digits",
          "Bills WHERE % AND No = :no", "Bill WHERE % AND Id IN (SELECT value FROM STRING_SPLIT(:digits, ','))",
          "Bill JOIN @wanted w ON % AND w.Text = No"}) {
        visits = 0;
        const QString batch =
            "DECLARE @wanted TABLE (Text varchar(9)) INSERT @wanted VALUES (:no) SELECT COUNT(*) FROM "
            + QString(rest).replace(" % ", " dbo.Visit(Id) > 0 ");
        EXPECT_EQ(show(batch, {{"digits", "77"}, {"no", "s77"}}), "1") << qPrintable(rest);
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
    for (const QString other : {"(SELECT MAX(Id) Id, LOWER(No) No FROM Bill GROUP BY No) x ON % AND x.No = b.No",
                                "(SELECT MAX(Id) Id FROM Bill GROUP BY No) x ON % AND x.Id = b.Id",
                                "@t x ON % AND x.Same = b.Id * 0 AND x.Id = b.Id"}) {
        visits = 0;
        const QString batch = "DECLARE @t TABLE (Same int, Id int) INSERT @t SELECT 0, Id FROM Bill "
                              "SELECT COUNT(x.Id) FROM Bill b LEFT JOIN "
                              + QString(other).replace("%", "dbo.Visit(x.Id + b.Id) > 0");
        EXPECT_EQ(show(batch), "100") << qPrintable(other);
        EXPECT_EQ(visits, 100) << qPrintable(other);
    }
}

TEST_F(Queries, LongSumsAndTextsDoNotNest)
{
    EXPECT_EQ(show("SELECT 0" + QString(" + ISNULL(Price, 0)").repeated(100) + " FROM Line WHERE Id = 10"), "10.00");
    EXPECT_EQ(show("SELECT LEN(''" + QString(" + Steel").repeated(100) + ") FROM Line WHERE Id = 10"), "300");
}

TEST_F(Queries, RefusalsNameTheConstructAndItsLine)
{
    expect({
        {"SELECT 1\nSELECT *\nFROM Customer CROSS APPLY x", "!CROSS APPLY is not supported (line 3)"},
        {"SELECT Id,\nNope FROM Customer", "!Invalid column name 'Nope' (line 2)"},
        {"SELECT 1\n\nSELECT * FROM Nope", "!Invalid object name 'Nope' (line 3)"},
        {"SELECT * FROM Line WHERE", "!Incorrect syntax at the end"},
        {"SELECT 'a", "!closing ' is missing"},
        {"SELECT * INTO t FROM Line", "!SELECT INTO is not supported"},
        {"SELECT * FROM #t", "!temporary table"},
        {"MERGE Line USING x", "!MERGE is not supported"},
        {"DECLARE c CURSOR FOR SELECT 1", "!CURSOR is not supported"},
        {"DELETE Line OUTPUT deleted.Id", "!OUTPUT is not supported"},
        {"ALTER TABLE Line ADD x int", "!ALTER is not supported"},
        {"SET ROWCOUNT 1", "!SET ROWCOUNT 1 is not supported"},
    });
}

TEST_F(Queries, NothingReachesSqliteOrAFile)
{
    for (const char *batch :
         {"PRAGMA journal_mode", "ATTACH 'x.db' AS x", "VACUUM INTO 'x.db'", "SELECT load_extension('x')",
          "SELECT sqlite_version()", "SELECT * FROM sqlite_master", "SELECT * FROM pragma_table_info('Line')",
          "DELETE tsql_objects", "DROP TABLE tsql_stamp", "CREATE TABLE tsql_1 (a int)", "SELECT _rowid_ FROM Line",
          "SELECT [Id\" FROM Line; --] FROM Line"})
        EXPECT_THAT(show(batch), testing::StartsWith("!")) << batch;
    EXPECT_EQ(show(R"(CREATE TABLE [a"; b] ([c"'] int) INSERT [a"; b] VALUES (1) SELECT * FROM [a"; b])"), "1");
}

} // namespace quvex::tsql
