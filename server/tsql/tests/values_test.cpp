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
        // Row 1 is NULL but for its Id. The next five hold edges: the first and last day, a leap
        // day, blanks at either end of a text, halves to round, and -1234567890.99, which fills
        // the 12 digits of N.
        session.executeScript(R"(
            CREATE TABLE Sample (Id int PRIMARY KEY, D date, T datetime, X nvarchar(40), N decimal(12, 2), F float)
            INSERT Sample VALUES (1, NULL, NULL, NULL, NULL, NULL), (2, '0001-01-01', '0001-01-01', '', 0, 0),
                (3, '9999-12-31', '9999-12-31 23:59:59.999', N'钢材出库追溯', -0.5, -0.005),
                (4, '1900-01-01', '2026-01-05 00:59:07.010', 'a ', 0.5, 2.675),
                (5, '2026-12-31', '2026-12-31 12:00:00', N' 钢 ', -1234567890.99, 1e300),
                (6, '2024-02-29', '2026-07-08 13:05:00.001', 'R-001', 99.995, -1e-9))");
        // The fixed seed gives the same rows on each run, so a failure can be repeated, though
        // another standard library may draw other numbers from its distribution.
        std::mt19937 random(20261229);
        const auto any = [&](int least, int most) { return std::uniform_int_distribution(least, most)(random); };
        for (int id = 7; id < 200; ++id) {
            // Both bounds are included: 3,652,058 days after 0001-01-01 is 9999-12-31, and
            // 86,399,999 ms after midnight is 23:59:59.999, so no moment leaves the years 1 to
            // 9999.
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
            // NULL is shown as a word to tell it from an empty text, and because adding a NULL
            // would turn the whole of @All into NULL.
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
            // The loop relies on Ids from 1 to 199 without a gap: a SELECT that finds no row
            // leaves the variables as they were, and would show the row before again. It puts '|'
            // between values just as run does between rows.
            const QString loop = R"(
                DECLARE @Id int = 1, @D date, @T datetime, @X nvarchar(40), @N decimal(12, 2), @F float
                DECLARE @All nvarchar(max) = ''
                WHILE @Id < 200 BEGIN
                    SELECT @D = D, @T = T, @X = X, @N = N, @F = F FROM Sample WHERE Id = @Id
                    SET @All += IIF(@Id > 1, '|', '') + %1
                    SET @Id += 1
                END
                SELECT @All)";
            // Whole words that name a column get an @: ROUND(N, Id % 2) becomes ROUND(@N, @Id %
            // 2). This reaches into quoted texts and would turn N'x' into @N'x', so expressions
            // must write texts without the N prefix.
            const QString variables = QString(shown).replace(QRegularExpression("\\b([DTXNF]|Id)\\b"), "@\\1");
            EXPECT_EQ(run("SELECT " + shown + " FROM Sample ORDER BY Id").toStdString(),
                      run(loop.arg(variables)).toStdString())
                << expression.toStdString();
        }
    }

    // Item i is the T of the row with Id i + 7, to the millisecond.
    QStringList randomMoments;
};

TEST_F(Values, Conditions)
{
    // An unknown condition satisfies neither the WHEN nor its NOT and falls through to '?', which
    // tells it from a false one.
    const auto truth = [](const QString &condition, const QString &expected) {
        return Case{"CASE WHEN " + condition + " THEN 'yes' WHEN NOT (" + condition + ") THEN 'no' ELSE '?' END",
                    expected};
    };
    // '10' > 9 compares numbers but '10' > '9' compares texts, where '1' comes before '9'. LIKE
    // ignores a blank at the end of the text but not of the pattern. A matcher that tried each way
    // of placing the 50 '%a' in 200 letters would practically never end.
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
        // The size of expected before the append is the number of the row, 0 for Id 7. The query
        // has no ORDER BY, so the pairing counts on rows coming in the order of Id.
        const QString moment = randomMoments.value(expected.size());
        expected << moment + '|' + QString(moment).replace(' ', 'T') + '|' + moment.left(19) + '|' + moment.left(10);
    }
    EXPECT_EQ(written, expected);

    // A short length cuts the text, as varchar(5) leaves '2026-' of row 4, and a long char pads it
    // with blanks; both must come out alike on the two sides.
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
    // CONCAT takes NULL as an empty text while + gives NULL, so in row 1 CONCAT(T, Id) is '1' but
    // CONCAT(T, Id) + X is NULL.
    expectSameInAndOutsideSql({"CONCAT(X, ' ', N, F)", "CONCAT(X, NULL, D)", "CONCAT(NULL, NULL)",
                               "CONCAT(X, X, X, X, X, X, X, X, X, X)", "CONCAT(REPLICATE(X, 30), '钢', X)",
                               "CONCAT(T, Id) + X", "LEN(CONCAT(X, ' '))"});
    // Id % 5 - 2 runs from -2 to 2, so the place to round to changes from row to row; Id % 2 as
    // the third argument switches between rounding (0) and cutting off (1).
    expectSameInAndOutsideSql({"ROUND(N, 1)", "ROUND(N, 0)", "ROUND(N, -2)", "ROUND(N, 1, 1)",
                               "ROUND(N / 3, 2, Id % 2)", "ROUND(N, Id % 5 - 2)", "ROUND(N, 40)", "ROUND(N, -40)",
                               "ROUND(F, 2)", "ROUND(F / 7, 3)", "ROUND(F, 0, 1)", "ROUND(N * 1.5, 1)",
                               "ROUND(-F / 1000, 2)", "ROUND(CAST(N AS int), -1)",
                               "ROUND(CAST(N AS decimal(38, 2)) * 1e26, 2)", "ROUND(N, NULL)"});
    // The two texts add up to 70,000,000 characters. They are cast to varchar(max) because
    // REPLICATE stops at 8,000 bytes for other types. The empty entry leaves out FROM, so the same
    // error is due outside a query.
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
    // IIF shows 0 for unknown as for false, so row 1 gives 0 throughout. With '!' as escape, '%!%'
    // asks for a real percent sign at the end, which X + '%' has unless X is NULL.
    expectSameInAndOutsideSql({"IIF(X LIKE 'R%', 1, 0)", "IIF(X LIKE '%钢%', 1, 0)", "IIF(X LIKE '_', 1, 0)",
                               "IIF(X LIKE 'a', 1, 0)", "IIF(N LIKE '-%', 1, 0)", "IIF(X NOT LIKE '[r-x]%', 1, 0)",
                               "IIF(X + '%' LIKE '%!%' ESCAPE '!', 1, 0)", "IIF(X LIKE NULL, 1, 0)",
                               "IIF(X LIKE X, 1, 0)"});
}

/// SQLite divides and rounds in one call where ROUND takes a quotient, which must give what rounding the quotient
/// does, NULLs and errors included.
TEST_F(Values, RoundedQuotientsAreTheQuotientsRounded)
{
    // The second text is all that follows ROUND's first argument: the places and, in some cases,
    // the flag that cuts off.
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
        // The subquery makes the quotient a column, so that ROUND is written without a division in
        // it. Errors are compared as well, since show returns them as text.
        const std::string apart =
            show("SELECT ROUND(Q, " + rest + ") FROM (SELECT Id, " + quotient + " AS Q FROM Sample) S ORDER BY Id");
        EXPECT_EQ(together, apart) << quotient.toStdString() << ", " << rest.toStdString();
    }
    // Both sides above are queries and could agree on a wrong result, so these quotients are also
    // compared with the calculation on variables.
    expectSameInAndOutsideSql({"ROUND(N / NULLIF(F, 0), 2)", "ROUND(N / F, 2)", "ROUND(F / NULLIF(N, 0), 3, 1)",
                               "ROUND(N / 7, 2, Id % 2)", "ROUND(N / NULLIF(Id % 3, 0), NULL)"});
}

} // namespace quvex::tsql
