// Values: arithmetic, decimals, conversions, texts, dates, and each built-in function in and outside a query.

#include "server/tsql/tests/engine_test.h"

#include <QDateTime>
#include <QRegularExpression>

#include <random>

namespace quvex::tsql {

/// Values of many kinds, edges and random ones, in the table Sample.
class Values : public EngineTest
{
protected:
    Values()
    {
        session.executeScript(R"(
            CREATE TABLE Sample (Id int PRIMARY KEY, D date, T datetime, X nvarchar(40), N decimal(12, 2), F float)
            INSERT Sample VALUES (1, NULL, NULL, NULL, NULL, NULL), (2, '0001-01-01', '0001-01-01', '', 0, 0),
                (3, '9999-12-31', '9999-12-31 23:59:59.999', N'钢材出库追溯', -0.5, -0.005),
                (4, '1900-01-01', '2026-01-05 00:59:07.010', 'a ', 0.5, 2.675),
                (5, '2026-12-31', '2026-12-31 12:00:00', N' 钢 ', -1234567890.99, 1e300),
                (6, '2024-02-29', '2026-07-08 13:05:00.001', 'R-001', 99.995, -1e-9))");
        std::mt19937 random(20261229);
        const auto any = [&](int least, int most) { return std::uniform_int_distribution(least, most)(random); };
        for (int id = 7; id < 200; ++id) {
            const QDateTime moment(QDate(1, 1, 1).addDays(any(0, 3'652'058)), QTime(0, 0).addMSecs(any(0, 86'399'999)));
            const QString text = moment.toString("yyyy-MM-dd HH:mm:ss.zzz");
            randomMoments << text;
            session.executeScript(QString("INSERT Sample VALUES (%1, '%2', '%3', N'%4', %5, %6)")
                                      .arg(id)
                                      .arg(text.left(10), text)
                                      .arg(QString(any(0, 12), QChar(any(0, 1) ? u'钢' : u'x')))
                                      .arg(any(-99'999'999, 99'999'999) / 100.0, 0, 'f', 2)
                                      .arg(any(-99'999, 99'999) / 64.0));
        }
    }

    /// Each expression of the columns of Sample, as SQLite calculates it over the table, and as a procedure does of
    /// variables that hold a row: both must show the same, errors included.
    void expectSameInAndOutsideSql(std::initializer_list<QString> expressions)
    {
        for (const QString &expression : expressions) {
            const QString shown = "ISNULL(CAST((" + expression + ") AS nvarchar(max)), 'NULL')";
            const auto run = [&](const QString &batch) {
                try {
                    QStringList values;
                    for (const QVariantList &row : session.query(batch).rows)
                        values << row[0].toString();
                    return values.join("|");
                } catch (const SqlError &error) { // which tells the line of a statement that differs
                    return "!" + error.message().remove(QRegularExpression(" \\(line \\d+\\)$"));
                }
            };
            const QString loop = R"(
                DECLARE @Id int = 1, @D date, @T datetime, @X nvarchar(40), @N decimal(12, 2), @F float
                DECLARE @All nvarchar(max) = ''
                WHILE @Id < 200 BEGIN
                    SELECT @D = D, @T = T, @X = X, @N = N, @F = F FROM Sample WHERE Id = @Id
                    SET @All += IIF(@Id > 1, '|', '') + %1
                    SET @Id += 1
                END
                SELECT @All)";
            const QString variables = QString(shown).replace(QRegularExpression("\\b([DTXNF]|Id)\\b"), "@\\1");
            EXPECT_EQ(run("SELECT " + shown + " FROM Sample ORDER BY Id").toStdString(),
                      run(loop.arg(variables)).toStdString())
                << expression.toStdString();
        }
    }

    QStringList randomMoments;
};

TEST_F(Values, Arithmetic)
{
    expectValues({
        {"7 / 2", "3"},
        {"-7 / 2", "-3"},
        {"-7 % 3", "-1"},
        {"7.0 / 2", "3.500000"},
        {"CAST(7 AS decimal(10, 0)) / 2", "3.500000"},
        {"CAST(7 AS float) / 2", "3.5"},
        {"2.0 / 3", "0.666666"},
        {"0.3 / 0.1", "3.000000"},
        {"CAST(1 AS decimal(18, 2)) / CAST(8 AS decimal(18, 2))", "0.12500000000000000000"},
        {"FLOOR(CAST(0.3 AS decimal(18, 2)) / CAST(0.1 AS decimal(18, 2)))", "3"},
        {"SIGN(CAST(3.1 AS decimal(38, 20)) - 3 - 0.1)", "0.00000000000000000000"},
        {"5.5 % 0.2", "0.1"},
        {"1 + 2 * 3 - (4 - 5)", "8"},
        {"1.10 * 1.1", "1.210"},
        {"0.1 + 0.2 - 0.3", "0.0"},
        {"- -1.5", "1.5"},
        {"6 & 3 | 8", "10"},
        {"1 / 0", "!除数不能为零"},
        {"1.5 / 0", "!除数不能为零"},
        {"1 % 0", "!除数不能为零"},
        {"CASE WHEN 1 = 0 THEN 1 / 0 ELSE 5 END", "5"},
        {"NULL / 0", "NULL"},
        {"2147483647 + 1", "!超出 int"},
        {"2147483648 + 1", "2147483649"},
        {"9223372036854775807 + 1", "!超出 bigint"},
        {"558568047640711170 + 1", "558568047640711171"},
        {"1e308 * 10", "!超出 float"},
    });
}

TEST_F(Values, DecimalsRoundHalvesAwayFromZero)
{
    expectValues({
        {"CAST(1.005 AS decimal(10, 2))", "1.01"},
        {"CAST(-1.005 AS decimal(10, 2))", "-1.01"},
        {"CAST(1.00499999 AS decimal(10, 2))", "1.00"},
        {"CAST(-0.001 AS decimal(10, 2))", "0.00"},
        {"ROUND(2.675, 2)", "2.680"},
        {"ROUND(1.15 * 3, 1)", "3.50"},
        {"ROUND(2.679, 2, 1)", "2.670"},
        {"ROUND(1250, -2)", "1300"},
        {"ROUND(1234567890123.455, 2)", "1234567890123.460"},
        {"CAST(9999999999999.99 AS decimal(18, 2)) - 0.01", "9999999999999.98"},
        {"CAST(2.9 AS int)", "2"},
        {"FLOOR(-1.5) + CEILING(1.2)", "0"},
        {"POWER(2, 10) + ABS(-1) + SIGN(-5)", "1024"},
        {"POWER(1.5, 2)", "2.3"},
        {"SQRT(-1)", "!float"},
        {"CAST(999.995 AS decimal(5, 2))", "!超出 decimal(5,2)"},
        {"CAST(558568047640711171 AS decimal(20, 0))", "!超出"},
        {"CAST(256 AS tinyint)", "!超出 tinyint"},
    });
}

TEST_F(Values, MoneyIsExactToTheCent)
{
    expect({
        {"CREATE TABLE Cent (Amt decimal(18, 2))", ""},
        {"WITH n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
         "INSERT Cent SELECT 0.01 FROM n OPTION (MAXRECURSION 0)",
         ""},
        {"SELECT SUM(Amt), COUNT(*) FROM Cent HAVING SUM(Amt) = 1000.00", "1000.00,100000"},
        {"SELECT COUNT(*) FROM Line a, Line b WHERE a.Price + b.Price = 0.30", "2"},
        {"SELECT COUNT(*) FROM Line WHERE Id = 10 AND Price * 3 - 0.3 <> 0", "0"},
    });
}

TEST_F(Values, Conversions)
{
    expectValues({
        {"'5' + 1", "6"},
        {"'5' + '1'", "51"},
        {"' 5 ' * 1.0", "5.00"},
        {"'x' + 1", "!无法将 'x' 转换为 int"},
        {"CAST('1.5' AS int)", "!无法将"},
        {"CAST('' AS int)", "0"},
        {"CAST('' AS decimal(5, 2))", "!无法将"},
        {"CAST('True' AS bit)", "1"},
        {"CAST(-3 AS bit)", "1"},
        {"TRY_CAST('x' AS int)", "NULL"},
        {"TRY_CONVERT(date, '2026-02-30')", "NULL"},
        {"CAST(N'模具钢材' AS nvarchar(2))", "模具"},
        {"CAST('a' AS char(3)) + '|'", "a  |"},
        {"CAST(1234 AS varchar(3))", "!超出"},
        {"CAST(1.50 AS varchar)", "1.50"},
        {"CAST(CAST(-0.05 AS decimal(9, 2)) AS varchar) + CAST(CAST(-0.001 AS decimal(9, 2)) AS varchar)", "-0.050.00"},
        {"CAST(CAST(CAST(0.1 AS float) * 3 AS decimal(18, 4)) AS varchar)", "0.3000"},
        {"CAST(CAST(-9999999999999.99 AS decimal(18, 2)) AS varchar)", "-9999999999999.99"},
        {"CAST(CAST(12 AS decimal(9, 0)) AS varchar) + CAST(CAST(0.000000000000001 AS decimal(18, 15)) AS varchar)",
         "120.000000000000001"},
        {"CAST(CAST(123456789.1 AS decimal(30, 12)) AS varchar)", "123456789.100000000000"},
        {"CAST(CAST(123.4567 AS float) AS varchar)", "123.457"},
        {"CAST(CAST(20 AS float) AS varchar)", "20"},
        {"CAST(CAST(1234567 AS float) AS varchar)", "1.23457e+006"},
        {"CAST(0x4142 AS varchar)", "AB"},
        {"CASE WHEN 1 = 1 THEN 1 ELSE 2.50 END", "1.00"},
        {"CASE 2 WHEN 1 THEN 1 ELSE 'x' END", "!无法将"},
        {"ISNULL(CAST(NULL AS int), 1.5)", "1"},
        {"ISNULL(CAST(NULL AS varchar(1)), 'All')", "All"},
        {"COALESCE(NULL, NULL, 1.5, 2)", "1.5"},
        {"NULLIF('a', 'A ')", "NULL"},
        {"'a' - 'b'", "!The operator - does not take"},
        {"CAST(1 AS xml)", "!The type xml is not supported"},
    });
}

TEST_F(Values, Texts)
{
    expectValues({
        {"'a' + NULL", "NULL"},
        {"CONCAT('a', NULL, 1, 2.50)", "a12.50"},
        {"N'O''Neil 钢'", "O'Neil 钢"},
        {"LEN(N'模具 ')", "2"},
        {"LEFT(N'模具钢', 2) + RIGHT(N'模具钢', 9)", "模具模具钢"},
        {"LEFT('a', -1)", "!长度无效"},
        {"SUBSTRING('abcdef', 0, 3)", "ab"},
        {"CHARINDEX('', 'abc')", "0"},
        {"CHARINDEX('B', N'钢abcb', 4)", "5"},
        {"PATINDEX('[A-Z][A-Z]_[0-9][0-9]', 'op_01')", "1"},
        {"PATINDEX('%[0-9]%', N'钢P20')", "3"},
        {"PATINDEX('%[^0-9]%', '123')", "0"},
        {"REPLACE('aXbx', 'x', '--')", "a--b--"},
        {"STUFF('|a|b', 1, 1, '')", "a|b"},
        {"STUFF('', 1, 1, 'x')", "NULL"},
        {"REPLICATE('0', 3) + SPACE(1) + REVERSE(N'a钢')", "000 钢a"},
        {"REPLICATE('abc', 2000000000)", "!过长"},
        {"UPPER(LTRIM(RTRIM(' a ')))", "A"},
        {"QUOTENAME('a]b')", "[a]]b]"},
        {"STR(1.255, 6, 2)", "  1.26"},
        {"NCHAR(UNICODE(N'钢')) + CHAR(65)", "钢A"},
        {"FORMAT(1234.5, '#,##0.00') + FORMAT(2.50, '0.##') + FORMAT(7, 'D3')", "1,234.502.5007"},
        {"ISNUMERIC('1.5') + ISNUMERIC('x') + ISNUMERIC(NULL)", "1"},
        {"LEN(NEWID())", "36"},
    });
}

TEST_F(Values, Conditions)
{
    const auto truth = [](const QString &condition, const QString &expected) {
        return Case{"CASE WHEN " + condition + " THEN 'yes' WHEN NOT (" + condition + ") THEN 'no' ELSE '?' END",
                    expected};
    };
    expectValues({
        truth("'abc' = 'ABC  '", "yes"),
        truth("' a' = 'a'", "no"),
        truth("'a' < 'B'", "yes"),
        truth("'10' > 9", "yes"),
        truth("'10' > '9'", "no"),
        truth("'x' = 1", "!无法将"),
        truth("NULL = NULL", "?"),
        truth("NULL = 1 OR 1 = 1", "yes"),
        truth("NULL = 1 AND 1 = 1", "?"),
        truth("'A' IN ('b', 'a ')", "yes"),
        truth("1 NOT IN (2, NULL)", "?"),
        truth("'2' BETWEEN 1 AND 2.5", "yes"),
        truth("N'P20钢 ' LIKE 'p[0-9]%_'", "yes"),
        truth("'abc ' LIKE 'abc'", "yes"),
        truth("'abc' LIKE 'abc '", "no"),
        truth("'a[b%' LIKE 'a[[]b[%]'", "yes"),
        truth("'50' LIKE '5!%' ESCAPE '!'", "no"),
        truth("REPLICATE('a', 200) LIKE REPLICATE('%a', 50) + 'b'", "no"),
        truth("GETDATE() > '2026-3-4'", "yes"),
        truth("CAST(GETDATE() AS date) = '20260304'", "yes"),
        truth("1", "!a condition is expected"),
        {"IIF(1 > 2, 'a', 'b')", "b"},
        {"(1 = 1)", "!a value is expected"},
    });
}

TEST_F(Values, Dates)
{
    expectValues({
        {"CAST('' AS datetime)", "1900-01-01 00:00:00"},
        {"CAST('2026/3/4 5:06' AS datetime)", "2026-03-04 05:06:00"},
        {"CAST('2026-02-30' AS datetime)", "!无法将"},
        {"CONVERT(varchar, GETDATE(), 20)", "2026-03-04 15:06:07"},
        {"CONVERT(char(7), GETDATE(), 120)", "2026-03"},
        {"CONVERT(varchar, GETDATE(), 23)", "2026-03-04"},
        {"CONVERT(varchar(6), GETDATE(), 112)", "202603"},
        {"CONVERT(varchar, GETDATE(), 121)", "2026-03-04 15:06:07.089"},
        {"CONVERT(varchar, GETDATE(), 999)", "!style 999"},
        {"CAST(GETDATE() AS varchar)", "Mar  4 2026  3:06PM"},
        {"FORMAT(GETDATE(), N'yy年M月dd')", "26年3月04"},
        {"FORMAT(GETDATE(), 'yyyy MMM d h:m:s.ff tt')", "2026 Mar 4 3:6:7.08 PM"},
        {"GETDATE() - 1.5", "2026-03-03 03:06:07"},
        {"DATEDIFF(MONTH, '2026-01-31', '2026-02-01')", "1"},
        {"DATEDIFF(yy, '2026-01-01', '2025-12-31')", "-1"},
        {"DATEDIFF(DAY, '1969-12-31 23:59', '1970-01-01 00:01')", "1"},
        {"DATEDIFF(WEEK, '2026-03-07', '2026-03-08')", "1"},
        {"DATEADD(MONTH, 1, '2024-01-31')", "2024-02-29 00:00:00"},
        {"DATEADD(MONTH, DATEDIFF(MONTH, 0, GETDATE()), 0)", "2026-03-01 00:00:00"},
        {"DATEADD(YEAR, 9000, GETDATE())", "!日期超出范围"},
        {"DATEADD(era, 1, GETDATE())", "!a date part"},
        {"EOMONTH(GETDATE(), -1)", "2026-02-28 00:00:00"},
        {"DATEFROMPARTS(2026, 13, 1)", "!有效的日期"},
        {"YEAR(GETDATE()) * 100 + DATEPART(WEEKDAY, GETDATE())", "202604"},
    });
}

/// SQLite writes a date without making values of it.
TEST_F(Values, DatesWrittenInQueriesAreWrittenAsOutsideThem)
{
    // Each style that writes the beginning of yyyy-MM-dd HH:mm:ss.fff, in any year.
    const QString styles = "SELECT CONVERT(char(23), T, 121), CONVERT(varchar, T, 126), CONVERT(char(19), T, 20), "
                           "CONVERT(varchar, T, 23) FROM Sample WHERE Id >= 7";
    QStringList written;
    QStringList expected;
    for (const QVariantList &row : session.query(styles).rows) {
        written << row[0].toString() + '|' + row[1].toString() + '|' + row[2].toString() + '|' + row[3].toString();
        const QString moment = randomMoments.value(expected.size());
        expected << moment + '|' + QString(moment).replace(' ', 'T') + '|' + moment.left(19) + '|' + moment.left(10);
    }
    EXPECT_EQ(written, expected);

    expectSameInAndOutsideSql({"CONVERT(char(19), T, 20)", "CONVERT(char(10), T, 23)", "CONVERT(varchar(10), D, 23)",
                               "CONVERT(varchar, T, 0)", "CONVERT(char(30), T, 0)", "CAST(D AS varchar)",
                               "CAST(T AS nchar(40))", "CONVERT(varchar(5), T, 121)", "CONVERT(nchar(1), D, 112)",
                               "CONVERT(varchar(max), T, 126)", "CONVERT(char(200), T, 102)", "CONVERT(char(8), T, 8)",
                               "CONVERT(varchar, T, 11) + CONVERT(char(7), D, 12) + CONVERT(char(9), T, 108)",
                               "CONVERT(varchar, D, 111) + CONVERT(varchar, T, 24)", "CONVERT(varchar, T, 999)"});
    // Rows one after another with the same date, between others and NULLs, and two places of one conversion.
    expectSameInAndOutsideSql({"CONVERT(char(10), IIF(Id % 4 = 0, NULL, DATEADD(DAY, Id / 3, '2026-01-01')), 23)",
                               "CONVERT(char(10), T, 23) + CONVERT(char(10), DATEADD(DAY, Id / 3, '2026-01-01'), 23)"});
}

/// SQLite joins texts and rounds numbers without making values of them.
TEST_F(Values, TextsJoinedAndNumbersRoundedInQueriesAreAsOutsideThem)
{
    expectSameInAndOutsideSql({"CONCAT(X, ' ', N, F)", "CONCAT(X, NULL, D)", "CONCAT(NULL, NULL)",
                               "CONCAT(X, X, X, X, X, X, X, X, X, X)", "CONCAT(REPLICATE(X, 30), '钢', X)",
                               "CONCAT(T, Id) + X", "LEN(CONCAT(X, ' '))"});
    expectSameInAndOutsideSql({"ROUND(N, 1)", "ROUND(N, 0)", "ROUND(N, -2)", "ROUND(N, 1, 1)",
                               "ROUND(N / 3, 2, Id % 2)", "ROUND(N, Id % 5 - 2)", "ROUND(N, 40)", "ROUND(N, -40)",
                               "ROUND(F, 2)", "ROUND(F / 7, 3)", "ROUND(F, 0, 1)", "ROUND(N * 1.5, 1)",
                               "ROUND(-F / 1000, 2)", "ROUND(CAST(N AS int), -1)",
                               "ROUND(CAST(N AS decimal(38, 2)) * 1e26, 2)", "ROUND(N, NULL)"});
    for (const char *from : {"FROM Sample WHERE Id = 2", ""}) {
        EXPECT_THAT(show(QString("SELECT CONCAT(REPLICATE(CAST('x' AS varchar(max)), 40000000), "
                                 "REPLICATE(CAST('y' AS varchar(max)), 30000000)) ")
                         + from),
                    testing::HasSubstr("!文本或二进制数据过长"));
    }
}

/// SQLite matches patterns without making values of the texts.
TEST_F(Values, PatternsMatchedInQueriesAreAsOutsideThem)
{
    expectSameInAndOutsideSql({"IIF(X LIKE 'R%', 1, 0)", "IIF(X LIKE '%钢%', 1, 0)", "IIF(X LIKE '_', 1, 0)",
                               "IIF(X LIKE 'a', 1, 0)", "IIF(N LIKE '-%', 1, 0)", "IIF(X NOT LIKE '[r-x]%', 1, 0)",
                               "IIF(X + '%' LIKE '%!%' ESCAPE '!', 1, 0)", "IIF(X LIKE NULL, 1, 0)",
                               "IIF(X LIKE X, 1, 0)"});
}

/// SQLite divides and rounds in one call where ROUND takes a quotient, which must give what rounding the quotient
/// does, NULLs and errors included.
TEST_F(Values, RoundedQuotientsAreTheQuotientsRounded)
{
    const std::pair<QString, QString> cases[] = {
        {"N / NULLIF(F, 0)", "2"},
        {"N / F", "2"}, // dividing by zero at Id 2
        {"F / NULLIF(N, 0)", "3, 1"},
        {"N / 7", "2, Id % 2"},
        {"N / NULLIF(Id % 3, 0)", "NULL"},
        {"F / 3", "Id % 5 - 2"},
        {"N / 0.07", "-1"},
        {"CAST(N AS decimal(38, 2)) / 3", "4"},
        {"N / NULLIF(Id % 3, 0)", "1, NULL"},
        {"Id / 7", "1"}, // a whole quotient is not a decimal one
    };
    for (const auto &[quotient, rest] : cases) {
        const std::string together = show("SELECT ROUND(" + quotient + ", " + rest + ") FROM Sample ORDER BY Id");
        const std::string apart =
            show("SELECT ROUND(Q, " + rest + ") FROM (SELECT Id, " + quotient + " AS Q FROM Sample) S ORDER BY Id");
        EXPECT_EQ(together, apart) << quotient.toStdString() << ", " << rest.toStdString();
    }
    expectSameInAndOutsideSql({"ROUND(N / NULLIF(F, 0), 2)", "ROUND(N / F, 2)", "ROUND(F / NULLIF(N, 0), 3, 1)",
                               "ROUND(N / 7, 2, Id % 2)", "ROUND(N / NULLIF(Id % 3, 0), NULL)"});
}

} // namespace quvex::tsql
