// Procedures, functions, views and triggers: calls, parameters, and the ways a function's body is run.

#include "server/tsql/tests/engine_test.h"

#include <QRegularExpression>

namespace quvex::tsql {

using Programs = EngineTest;

TEST_F(Programs, Errors)
{
    EXPECT_EQ(show("THROW 50001, N'单号已存在', 1"), "!单号已存在");
    EXPECT_EQ(show("RAISERROR('%s has %d', 16, 1, 'K1', 2)"), "!K1 has 2");
    // The failed division leaves no result of its own, so the message is all that is shown. A bare
    // THROW passes on the error that was caught. The faulty SELECT is found before anything runs:
    // the DELETE in front of it has no effect, and the next case still counts four lines.
    expect({
        {"BEGIN TRY SELECT 1 / 0 END TRY BEGIN CATCH SELECT ERROR_MESSAGE() END CATCH", "除数不能为零"},
        {"BEGIN TRY THROW 50002, 'inner', 1 END TRY BEGIN CATCH IF ERROR_NUMBER() = 50002 THROW END CATCH", "!inner"},
        {"DELETE Line SELECT FROM", "!Incorrect syntax near 'FROM'"},
        {"SELECT COUNT(*) FROM Line", "4"},
    });
}

TEST_F(Programs, Procedures)
{
    // Sp_Outer names Sp_Total before it exists, so the name is looked up when the procedure runs.
    // The two totals differ in scale, so a value passes through decimal(9, 1) on its way to
    // decimal(9, 2).
    session.executeScript(R"(
        CREATE PROCEDURE dbo.Sp_Outer @Code varchar(5) AS
            DECLARE @Total decimal(9, 2), @Status int
            EXEC @Status = Sp_Total @Code, @Total = @Total OUTPUT
            SELECT @Status, @Total
        GO
        CREATE PROC Sp_Total (@Code varchar(5), @Factor int = 2, @Total decimal(9, 1) OUTPUT) AS
        BEGIN
            SET NOCOUNT ON;
            SELECT @Total = SUM(Amt) * @Factor FROM Line l JOIN Customer c ON c.Id = l.CustId WHERE Code = @Code
            RETURN 5
        END
        GO
        CREATE PROC Sp_Endless AS EXEC Sp_Endless)");
    // For 'K2' the sum is 3 * 12.35 = 37.05, doubled by the default factor to 74.10; Sp_Outer's
    // first column is the 5 that Sp_Total returns. For 'K1' it is 0.40 * 3 = 1.2. Without OUT at
    // the call, the caller's variable stays NULL although the parameter is declared OUTPUT.
    // Inserted into an int column, 74.10 becomes 74.
    expect({
        {"Sp_Outer 'K2'", "5,74.10"},
        {"DECLARE @t float EXECUTE dbo.sp_total 'K1', '3', @t OUT SELECT @t", "1.2"},
        {"DECLARE @t float EXEC Sp_Total 'K1', DEFAULT, @t SELECT @t", "NULL"},
        {"DECLARE @r TABLE (a int, b int) INSERT @r EXEC Sp_Outer 'K2' SELECT b FROM @r", "74"},
        {"EXEC Sp_Outer", "!expects the parameter @Code"},
        {"EXEC Sp_Outer 1, 2", "!Too many arguments"},
        {"EXEC Sp_Outer @Nope = 1", "!@Nope is not a parameter"},
        {"EXEC Sp_Outer 'too long'", "!@Code: 内容过长"},
        {"EXEC Sp_Nope", "!Could not find the procedure 'Sp_Nope'"},
        {"EXEC Sp_Endless", "!32 levels deep (Sp_Endless, line 1)"},
    });

    // Arguments are matched by name, with or without the @ and in any case. The output parameter
    // that was not given is appended to the list, so the caller finds 37.05 * 10 = 370.5 in a
    // third entry that was not there before the call.
    SqlParameters arguments{{"@factor", "10"}, {"Code", "K2"}};
    EXPECT_EQ(session.call("dbo.Sp_Total", arguments).returnValue, 5);
    ASSERT_EQ(arguments.size(), 3);
    EXPECT_TRUE(arguments[2].name == "@Total" && arguments[2].value == 370.5 && arguments[2].assigned);

    const std::vector<ProcedureParameter> parameters = session.procedureParameters("sp_total");
    ASSERT_EQ(parameters.size(), 3);
    EXPECT_TRUE(parameters[0].column.name == "@Code" && parameters[0].column.length == 5 && parameters[1].hasDefault);
    EXPECT_TRUE(parameters[2].isOutput && parameters[2].column.type == DataType::Decimal);
}

TEST_F(Programs, StatementsComposedAtRunTime)
{
    // The first case builds a column for each customer and runs the text: customer 1 has 2 + 1
    // pieces, customer 2 has 3 and customer 3 none. The second gives @id by position and @out by
    // name. The third shows that a text run by EXEC does not see the variables of the batch around
    // it.
    expect({
        {"DECLARE @sql nvarchar(max) SELECT @sql = STRING_AGG('SUM(IIF(CustId = ' + CAST(Id AS varchar) + ', Qty, 0)) "
         "' "
         "+ QUOTENAME(Name), ', ') FROM Customer EXEC ('SELECT ' + @sql + ' FROM Line')",
         "3,3,0"},
        {"DECLARE @n int EXEC sp_executesql N'SELECT @out = Qty FROM Line WHERE Id = @id', N'@id int, @out int "
         "OUTPUT', "
         "30, @out = @n OUTPUT SELECT @n",
         "3"},
        {"DECLARE @n int EXEC ('SELECT @n')", "!not declared"},
    });
    // The SELECT has already given a row when the error comes, yet show() returns the error alone.
    // The four lines left show that Atomic undid the DELETE.
    EXPECT_EQ(show("SELECT 1 EXEC ('DELETE Line') THROW 50000, 'undo', 1", {}, Session::Mode::Atomic), "!undo");
    EXPECT_EQ(show("SELECT COUNT(*) FROM Line"), "4");
}

/// A function that only returns an expression is calculated in place of its call, or compiled. Each function here has a
/// twin whose body only adds a statement that never runs, which keeps it a call; both must give the same values of the
/// same type, in a query over columns (in place where it may be), over values calculated from them (compiled), and
/// outside any query.
TEST_F(Programs, FunctionsCalculatedInPlaceGiveWhatTheirCallsGive)
{
    struct Function
    {
        const char *name;
        const char *parameters;
        const char *result;
        const char *body; ///< Fn_{X} names a function of this table, or its twin.
    };
    // Fn_Number shortens its value: 2.00 gives 2, 3.50 gives 3.5 and 12.35 stays. Others convert
    // on the way in or out, as Fn_Scaled does from two decimals to one. In Fn_Stray, T is a column
    // of Edge but not of Customer, so a body put in place of its call must not pick it up from the
    // calling query.
    const Function functions[] = {
        {"Number", "@Value decimal(15, 2)", "nvarchar(20)",
         "CASE WHEN @Value IS NULL THEN '0' WHEN @Value = ROUND(@Value, 0) THEN CAST(CAST(@Value AS bigint) AS "
         "nvarchar(20)) WHEN @Value = ROUND(@Value, 1) THEN CAST(CAST(@Value AS decimal(15, 1)) AS nvarchar(20)) "
         "ELSE CAST(@Value AS nvarchar(20)) END"},
        {"Size", "@Ring bit, @Thick decimal(12, 2), @Width decimal(12, 2)", "nvarchar(9)",
         "LEFT(CASE WHEN ISNULL(@Thick, 0) = 0 THEN '' WHEN @Ring = 1 THEN N'Φ' + dbo.Fn_{Number}(@Thick) + '*Φ' + "
         "dbo.Fn_{Number}(@Width) ELSE dbo.Fn_{Number}(@Thick) + '*' + dbo.Fn_{Number}(@Width) END, 9)"},
        {"Cut", "@Text nvarchar(5)", "nvarchar(3)", "ISNULL(@Text, 'none') + '|'"},
        {"Scaled", "@Value decimal(6, 2)", "decimal(8, 1)", "@Value * 3"},
        {"Whole", "@Value decimal(6, 2), @Sign bit", "int", "CASE WHEN @Sign = 1 THEN -@Value ELSE @Value END"},
        {"Third", "@Value float", "decimal(10, 3)", "@Value / 3"},
        {"Nothing", "@Value int", "nvarchar(4)", "NULL"},
        {"Unused", "@Value int, @Other nvarchar(2)", "int", "@Value + 1"},
        {"Sum", "@Value int", "int", "CASE WHEN @Value > 0 THEN @Value + dbo.Fn_{Sum}(@Value - 1) ELSE 0 END"},
        {"Either", "@Value decimal(12, 2), @Other decimal(12, 2)", "decimal(12, 2)",
         "CASE WHEN @Value > @Other THEN @Value ELSE ISNULL(@Other, 0) END"},
        // Constants that SQL reads as parameters of the statement.
        {"Over", "@Value decimal(12, 2)", "int",
         "CASE WHEN @Value > 0.5 THEN 1 WHEN @Value < -0.25 THEN -1 ELSE 0 END"},
        // Bodies that read tables; a name of theirs is never one of the calling query's.
        {"Used", "@Id int", "int",
         "CASE WHEN EXISTS (SELECT 1 FROM Edge WHERE Id = @Id AND I > 0) OR EXISTS (SELECT 1 FROM Line l WHERE "
         "l.CustId = @Id) THEN 3 WHEN @Id > 6 THEN 2 ELSE 0 END"},
        {"Next", "@Value int", "nvarchar(40)", "(SELECT T FROM Edge WHERE Id = @Value)"},
        {"Count", "@Value int", "int", "(SELECT COUNT(*) FROM Edge WHERE I > @Value)"},
        {"Stray", "@Value int", "int", "(SELECT COUNT(*) FROM Customer WHERE Id = @Value AND Code = T)"},
        // Bodies that read values of the moment, which a call reads when it is made and as a function sees them.
        {"Rows", "@Value int", "int", "@Value + @@ROWCOUNT"},
        {"Identity", "@Value int", "bigint", "ISNULL(@@IDENTITY, -1) + @Value"},
        {"Scope", "@Value int", "bigint", "ISNULL(SCOPE_IDENTITY(), -2) * @Value"},
        {"Now", "@Value int", "int", "DATEDIFF(millisecond, '2026-03-04', GETDATE()) + @Value"},
        {"Depth", "@Value int", "int", "@@TRANCOUNT * 10 + @Value"},
        {"Moments", "@Value int", "bigint", "dbo.Fn_{Rows}(@Value) * 1000 + dbo.Fn_{Identity}(@Value)"},
    };
    // A name in braces becomes that of the plain function or of its twin, so a twin calls twins
    // all the way down and the two ways of running are not mixed within one result.
    const auto define = [&](const Function &function, bool isCalled) {
        QString body =
            QString(function.body).replace(QRegularExpression("\\{(\\w+)\\}"), isCalled ? "\\1_Called" : "\\1");
        session.executeScript(QString("CREATE FUNCTION Fn_%1%2 (%3) RETURNS %4 AS BEGIN %5 RETURN %6 END")
                                  .arg(function.name, isCalled ? "_Called" : "", function.parameters, function.result,
                                       isCalled ? "IF 1 = 0 RETURN NULL" : "", body));
    };
    for (const Function &function : functions) {
        define(function, false);
        define(function, true);
    }
    // The functions that read Edge were created before it, which works as its name is looked up
    // when they run. The rows hold NULL, zero, negative numbers, values near a rounding step such
    // as 0.005 and 12345.995, and texts that are numbers with spaces. The loop below reads Id 1 to
    // 7, so a new row needs its bound raised too.
    session.executeScript(R"(
        CREATE TABLE Edge (
            Id int PRIMARY KEY, D decimal(18, 4), F float, T nvarchar(40), I int, B bit, N decimal(12, 2), C nvarchar(4))
        INSERT Edge VALUES (1, NULL, NULL, NULL, NULL, NULL, NULL, NULL), (2, 0, 0, '', 0, 0, 0, ''),
            (3, -1.5, -0.005, '-2.125', -7, 1, -0.5, '-1.5'), (4, 0.005, 0.005, '12.345', 1, 1, 0.01, N'钢材出库'),
            (5, 1.0049, 2.675, N'钢材出库追溯', 2147483, 0, 1234567890.99, '0.05'),
            (6, -0.0051, 1e-9, '0.005', -1, NULL, -20, ' 7 '), (7, 12345.995, 1234.5, ' 7 ', 40, 1, 12.3, NULL)
        CREATE TABLE Stamp (Id int IDENTITY(5, 1) PRIMARY KEY, X int))");
    // A clock that moves on whenever it is read, from the same moment before each way of running a body.
    std::int64_t ticks = 0;
    // Fn_Now makes the readings visible: one reading more or less in either twin shifts the
    // milliseconds it returns, so a clock read once for the whole query would not pass for one
    // read at each call.
    database.setClock([&ticks] { return QDateTime(QDate(2026, 3, 4), QTime(0, 0)).addMSecs(ticks++); });
    // Before each, a statement has counted rows and given an identity.
    const QString before = "INSERT Stamp (X) VALUES (1) UPDATE Edge SET I = I ";

    // Over columns and constants, a body of SQLite's own operators takes the call's place; any other body is compiled
    // once and given the arguments' values.
    const std::pair<const char *, const char *> calls[] = {
        {"Number", "N"},       {"Number", "D"},        {"Number", "F"},
        {"Number", "I"},       {"Number", "T"},        {"Number", "NULL"},
        {"Number", "-0.005"},  {"Number", "'1.25'"},   {"Number", "N * 2"},
        {"Size", "B, N, N"},   {"Size", "B, D, F"},    {"Size", "1, I, N"},
        {"Size", "0, T, 0.5"}, {"Size", "B, NULL, 3"}, {"Cut", "C"},
        {"Cut", "T"},          {"Cut", "NULL"},        {"Cut", "N'钢材出库追溯'"},
        {"Scaled", "N"},       {"Scaled", "D"},        {"Scaled", "-0.005"},
        {"Whole", "N, B"},     {"Whole", "F, 1"},      {"Third", "F"},
        {"Third", "N"},        {"Nothing", "I"},       {"Unused", "I, C"},
        {"Sum", "I % 20"},     {"Sum", "3"},           {"Either", "N, -N"},
        {"Either", "N, NULL"}, {"Either", "N, D"},     {"Used", "B"},
        {"Used", "I"},         {"Next", "B"},          {"Count", "I"},
        {"Count", "-1"},       {"Stray", "I"},         {"Rows", "I"},
        {"Rows", "I + 1"},     {"Rows", "3"},          {"Identity", "I"},
        {"Identity", "B * 2"}, {"Scope", "I"},         {"Scope", "N"},
        {"Now", "I"},          {"Now", "I % 3 + 1"},   {"Now", "2"},
        {"Depth", "I"},        {"Depth", "I - 1"},     {"Moments", "B"},
        {"Moments", "I * 3"},  {"Over", "N"},          {"Over", "D"},
        {"Over", "F"},
    };
    for (const auto &[name, arguments] : calls) {
        // Puts all that a caller could notice into one text: the column's type, length, precision
        // and scale, the values calculated outside a query, and each row's value with the name of
        // its C++ type. Comparing values alone would miss an int that came back as a bigint.
        const auto run = [&](const QString &function) {
            const QString select = QString("dbo.Fn_%1(%2)").arg(function, arguments);
            try {
                ticks = 0;
                const ResultSet rows = session.query(before + "SELECT " + select + " FROM Edge ORDER BY Id");
                // The same outside any query, as a procedure calculates it.
                const QString variables = QString(arguments).replace(QRegularExpression("\\b([DFTIBNC])\\b"), "@\\1");
                // The arguments now name variables in place of columns: "I % 20" becomes "@I %
                // 20". A row's NULLs are assigned like other values, so nothing is left over from
                // the row before. The texts are joined in the order of Id, NULL written out, since
                // adding a NULL would turn the whole of @All into NULL.
                const QString loop = R"(
                    DECLARE @Id int = 1, @D decimal(18, 4), @F float, @T nvarchar(40), @I int, @B bit, @N decimal(12, 2),
                        @C nvarchar(4), @All nvarchar(max) = ''
                    INSERT Stamp (X) VALUES (1)
                    WHILE @Id <= 7 BEGIN
                        SELECT @D = D, @F = F, @T = T, @I = I, @B = B, @N = N, @C = C FROM Edge WHERE Id = @Id
                        SET @All += ISNULL(CAST(dbo.Fn_%1(%2) AS nvarchar(max)), 'NULL') + ', '
                        SET @Id += 1
                    END
                    SELECT @All)";
                // The query above has moved the clock on. The loop must start from the same
                // moment, or its results would depend on how often the query read it.
                ticks = 0;
                QStringList shown{session.query(loop.arg(function, variables)).rows[0][0].toString()};
                for (const QVariantList &row : rows.rows)
                    shown << (row[0].isNull() ? "NULL" : row[0].toString() + ":" + row[0].typeName());
                const Column &column = rows.columns[0];
                // The values go in last, because a "%1" inside them would otherwise be taken for a
                // place to fill by a later arg().
                return QString("%1 %2.%3.%4: %5")
                    .arg(int(column.type))
                    .arg(column.length)
                    .arg(column.precision)
                    .arg(column.scale)
                    .arg(shown.join(", "));
            } catch (const SqlError &error) {
                // An error is compared like any result. Fn_Third over N meets 1234567890.99 / 3,
                // which is beyond the seven whole digits of decimal(10, 3), and both twins must
                // refuse it with the same words.
                return "!" + error.message();
            }
        };
        // An error's message can name the function it arose in, so the twin's suffix is removed
        // before the texts are compared.
        EXPECT_EQ(run(name).toStdString(), run(QString(name) + "_Called").remove("_Called").toStdString())
            << name << "(" << arguments << ")";
    }

    // A statement that was compiled with a function's body forgets it when the function changes.
    expect({
        {"CREATE FUNCTION Fn_Wrap (@Value decimal(12, 2)) RETURNS decimal(10, 3) AS BEGIN RETURN dbo.Fn_Third(@Value) "
         "END",
         ""},
        {"SELECT dbo.Fn_Wrap(N) FROM Edge", "!数值超出 decimal(10,3) 的范围 (Fn_Third, line 1)"},
        {"DECLARE @n decimal(12, 2) = 1e9 SELECT dbo.Fn_Wrap(@n + 1)",
         "!数值超出 decimal(10,3) 的范围 (Fn_Third, line 1)"},
        {"SELECT dbo.Fn_Cut(N'ab') + dbo.Fn_Size(1, 2, 3.5)", "ab|Φ2*Φ3.5"},
        {"CREATE OR ALTER FUNCTION Fn_Number (@Value decimal(15, 2)) RETURNS nvarchar(20) AS BEGIN RETURN '<' + "
         "CAST(@Value AS nvarchar(20)) + '>' END",
         ""},
        {"SELECT dbo.Fn_Cut(N'ab') + dbo.Fn_Size(1, 2, 3.5)", "ab|Φ<2.00>*Φ"},
        {"DROP FUNCTION Fn_Cut", ""},
        {"SELECT dbo.Fn_Cut(N'ab') + dbo.Fn_Size(1, 2, 3.5)", "!'Fn_Cut' is not a known scalar function"},
    });
}

/// A function of its arguments alone is calculated once for each set of arguments in a run of a query. Arguments that
/// compare equal but are not the same ('a', 'A', 'a '), and results beyond what it keeps, must not be mixed up; an
/// error comes again; and a function that is not of its arguments alone is called every time.
TEST_F(Programs, RepeatedArgumentsGiveWhatACallGives)
{
    // Fn_Twice calls Fn_Text, or its twin, outside SQL.
    const std::pair<const char *, const char *> functions[] = {
        {"Text (@Value decimal(15, 2), @Text nvarchar(max)) RETURNS nvarchar(max)",
         "CAST(ROUND(@Value, 0) AS nvarchar(20)) + '|' + @Text + '|'"},
        {"Narrow (@Value decimal(15, 2)) RETURNS decimal(4, 1)", "ROUND(@Value, 0) * 200"},
        {"Twice (@Value decimal(15, 2), @Text nvarchar(max)) RETURNS nvarchar(max)",
         "dbo.Fn_Text%1(@Value, @Text) + dbo.Fn_Text%1(ROUND(@Value, 0), LEFT(@Text, 1))"},
    };
    // The suffix goes before " (", which must occur once in a signature: a type written as
    // "decimal (15, 2)" would get the suffix as well. In Fn_Twice's body, %1 makes the twin call
    // the twin of Fn_Text.
    for (const auto &[signature, body] : functions) {
        for (const QString twin : {"", "_Called"}) {
            session.executeScript(QString("CREATE FUNCTION Fn_%1 AS BEGIN %2 RETURN %3 END")
                                      .arg(QString(signature).replace(" (", twin + " ("),
                                           twin.isEmpty() ? "" : "IF 1 = 0 RETURN NULL", QString(body).arg(twin)));
        }
    }
    // Eleven rows are doubled twice and 300 added, 344 in all. The first copy is made backwards,
    // so equal arguments return both next to each other and far apart. NEWID() makes each real
    // call of Fn_Tag give another text. The texts of more than 3000 characters make the results
    // large as well as many.
    session.executeScript(R"(
        CREATE FUNCTION Fn_Tag (@Value int) RETURNS nvarchar(40) AS
        BEGIN
            RETURN CAST(@Value AS nvarchar(3)) + CAST(NEWID() AS nvarchar(36))
        END
        GO
        CREATE TABLE Rep (Id int IDENTITY PRIMARY KEY, V decimal(15, 2), T nvarchar(max))
        INSERT Rep (V, T) VALUES (NULL, NULL), (0, ''), (-0.5, 'a'), (0.5, 'A'), (2.5, 'a '), (-2.5, N'钢'), (0.5, 'a'),
            (0.5, 'a '), (1.49, 'a'), (NULL, 'a'), (0, NULL)
        INSERT Rep (V, T) SELECT V, T FROM Rep ORDER BY Id DESC
        INSERT Rep (V, T) SELECT V, T FROM Rep ORDER BY Id
        DECLARE @i int = 0
        WHILE @i < 300 BEGIN -- more than it keeps, twice over
            INSERT Rep (V, T) VALUES (@i % 7, REPLICATE(N'钢', 3000) + CAST(@i % 150 AS nvarchar(3)))
            SET @i += 1
        END)");

    // Reads the function over a table in the order of Id. The second argument may carry a WHERE of
    // its own, as it is placed between FROM and ORDER BY. An error comes back as text, to be
    // compared like the values.
    const auto all = [&](const QString &function, const QString &from) {
        try {
            const QString select = "SELECT ISNULL(CAST(dbo.Fn_%1 AS nvarchar(max)), 'NULL') FROM %2 ORDER BY Id";
            QStringList shown;
            for (const QVariantList &row : session.query(select.arg(function, from)).rows)
                shown << row[0].toString();
            return shown.join(", ");
        } catch (const SqlError &error) {
            return "!" + error.message();
        }
    };
    // Each call may hold only one opening bracket, since the suffix is put before every one found.
    // T + '' and V * 2 pass calculated values instead of plain columns.
    for (const char *call : {"Text(V, T)", "Text(V, T + '')", "Text(-V, 'x')", "Text(V * 2, T)", "Twice(V, T)"}) {
        EXPECT_EQ(all(call, "Rep").toStdString(), all(QString(call).replace("(", "_Called("), "Rep").toStdString())
            << call;
    }
    // @V repeats after 5 steps and @T after 3, so the 40 steps go through 15 pairs, each two or
    // three times. The three texts compare equal but must give 'a ', 'a' and 'A' back unchanged.
    const QString loop = R"( -- which reads no table, so that it is all one run
        DECLARE @Id int = 0, @V decimal(15, 2), @T nvarchar(max), @All nvarchar(max) = ''
        WHILE @Id < 40 BEGIN
            SET @V = IIF(@Id % 5 = 0, NULL, @Id % 5 - 2.5)
            SET @T = IIF(@Id % 3 = 0, 'a ', IIF(@Id % 3 = 1, 'a', 'A'))
            SET @All += ISNULL(dbo.Fn_Text%1(@V, @T), 'NULL') + ', '
            SET @Id += 1
        END
        SELECT @All)";
    EXPECT_EQ(session.query(loop.arg("")).rows, session.query(loop.arg("_Called")).rows);
    // ROUND takes halves away from zero: -0.5 gives -1 and so -200.0, and 2.5 gives 3 and so
    // 600.0. Rows 12 and 13 begin the backward copy with the values of rows 11 and 10, 0 and NULL.
    EXPECT_EQ(all("Narrow(V)", "Rep WHERE Id < 14").toStdString(),
              "NULL, 0.0, -200.0, 200.0, 600.0, -600.0, 200.0, 200.0, 200.0, NULL, 0.0, 0.0, NULL");
    // Among the 300 added rows V reaches 6, and 6 * 200 = 1200 does not fit decimal(4, 1), which
    // ends at 999.9. The whole query fails, with the same message as the twin.
    const std::string overflow = all("Narrow(V)", "Rep").toStdString();
    EXPECT_EQ(overflow, all("Narrow_Called(V)", "Rep").remove("_Called").toStdString());
    EXPECT_THAT(overflow, testing::StartsWith("!数值超出 decimal(4,1)"));
    // There are just two arguments, 0 and 1, for 344 rows. If results were kept, two texts would
    // remain and the difference would be -342.
    expect({{"SELECT COUNT(DISTINCT dbo.Fn_Tag(Id % 2)) - COUNT(*) FROM Rep", "0"}});
}

/// Results of a function of its arguments alone are kept from one run to the next, and a changed function forgets what
/// the old one gave. A function that reads a value of the moment is never remembered: it sees what a call sees, however
/// long a loop without a query runs.
TEST_F(Programs, RememberedResultsOutliveARunOnlyWhereTheArgumentsTellAll)
{
    // Fn_Counted depends on more than its arguments but calls Fn_Tens, which does not, so a
    // remembered part sits inside a function that must be run each time.
    session.executeScript(R"(
        CREATE FUNCTION Fn_Tens (@Value int) RETURNS int AS BEGIN RETURN @Value * 10 END
        GO
        CREATE FUNCTION Fn_Counted (@Value int) RETURNS int AS BEGIN RETURN dbo.Fn_Tens(@Value) + @@ROWCOUNT END
        GO
        CREATE FUNCTION Fn_Elapsed (@Since datetime) RETURNS int AS BEGIN RETURN DATEDIFF(ms, @Since, GETDATE()) END
        GO
        CREATE TABLE Few (Id int PRIMARY KEY, V int)
        INSERT Few VALUES (1, 1), (2, 2), (3, 1))");
    const QString read = "UPDATE Few SET V = V WHERE Id <= %1 SELECT STRING_AGG(dbo.Fn_Counted(V), ',') FROM Few";
    // A function sees a @@ROWCOUNT of 0 of its own and not the caller's, so updates of two or
    // three rows both give 10, 20, 10; the last case shows 3 beside it in the same SELECT. After
    // Fn_Tens is changed, Fn_Counted must give the new values too, although it was not itself
    // touched.
    expect({
        {read.arg(2), "10,20,10"},
        {read.arg(3), "10,20,10"},
        {"SELECT STRING_AGG(dbo.Fn_Tens(V), ',') FROM Few", "10,20,10"},
        {"CREATE OR ALTER FUNCTION Fn_Tens (@Value int) RETURNS int AS BEGIN RETURN @Value * 100 END", ""},
        {"SELECT STRING_AGG(dbo.Fn_Tens(V), ',') FROM Few", "100,200,100"},
        {read.arg(1), "100,200,100"},
        {"UPDATE Few SET V = V SELECT dbo.Fn_Counted(2), @@ROWCOUNT", "200,3"},
    });
    std::int64_t ticks = 0;
    database.setClock([&ticks] { return QDateTime(QDate(2026, 3, 4), QTime(0, 0)).addMSecs(ticks++); });
    // @t0 takes the first reading and each call the next one, so the calls give 1, 2, 3 and so on.
    // The condition holds for 1 to 49 and fails at 50, which leaves @n at 49. A remembered result
    // would stay at 1 and the loop would not end.
    expect({
        {"DECLARE @t0 datetime = GETDATE(), @n int = 0 WHILE dbo.Fn_Elapsed(@t0) < 50 SET @n += 1 SELECT @n", "49"},
        {"DECLARE @t0 datetime = GETDATE() SELECT dbo.Fn_Elapsed(@t0), dbo.Fn_Elapsed(@t0)", "1,2"},
    });
}

TEST_F(Programs, CheckingFindsFaultsInBranchesThatNeverRan)
{
    session.executeScript(
        "CREATE PROC Sp_Good AS SELECT 1\nGO\nCREATE PROC Sp_Bad AS\nIF 1 = 0\nUPDATE Line SET Nope = 1");
    // The line is counted within the procedure's own batch: the UPDATE is the fifth line of the
    // script but the third after GO.
    EXPECT_EQ(session.checkRoutines().join('\n').toStdString(), "Invalid column name 'Nope' in Line (Sp_Bad, line 3)");
}

TEST_F(Programs, ParametersGoInAndComeOut)
{
    // Values that a careless conversion would change: a bigint with more digits than a double
    // holds, an empty text beside a NULL, a time with milliseconds, and bytes that begin with
    // zero, for which the length has to be given.
    const QVariantList values{true,
                              5,
                              qint64(558568047640711170),
                              12.345,
                              "O'Neil 钢",
                              "",
                              QVariant(),
                              QDateTime(QDate(1899, 12, 30), QTime(1, 2, 3, 4)),
                              QByteArray("\0\xFF", 2)};
    for (const QVariant &value : values) {
        const QVariant echoed = session.query("SELECT :Value", {{"value", value}}).rows[0][0];
        // Qt compares numbers of different types by value, so an int that came back as a bigint
        // would still be equal. The type is therefore checked as well.
        EXPECT_TRUE(echoed == value && echoed.typeId() == value.typeId()) << qPrintable(value.toString());
    }
    EXPECT_EQ(show("SELECT ':a', :b"), "!No value was given for the parameter :b");

    // The new customer gets Id 4, so the condition is false and :Unset is not written. Its
    // assigned flag must stay false, which lets a caller tell a parameter left alone from one set
    // to the value it already had.
    SqlParameters parameters{{"Code", "K9"}, {"Id", {}}, {"Unset", 1}};
    session.execute("INSERT Customer (Code) VALUES (:Code); SELECT :Id = @@IDENTITY; IF :Id < 0 SET :Unset = 2",
                    parameters);
    EXPECT_TRUE(parameters[1].assigned && parameters[1].value == 4 && !parameters[2].assigned);
    // A name that differs only in case is listed once, as first written, and those within a quoted
    // text or a comment do not count.
    EXPECT_EQ(parameterNames("SELECT :a, ':b', :A, :c -- :d"), QStringList({"a", "c"}));
}

TEST_F(Programs, ScriptsSplitAtGoLines)
{
    const QList<ScriptBatch> batches = splitScript("SELECT 'a\nGO\n' go\n/*\nGO\n*/\n go \r\nGO\nSELECT 2\nGO");
    ASSERT_EQ(batches.size(), 2);
    EXPECT_TRUE(batches[1].text == "SELECT 2\n" && batches[1].firstLine == 9);
    try {
        session.executeScript("SELECT 1\nGO\n\nSELECT x");
        FAIL();
    } catch (const SqlError &error) {
        // Counted from the start of the script: the fault is on the second line of its batch but
        // the fourth of the whole, which is the number a user needs.
        EXPECT_EQ(error.line(), 4);
    }
}

} // namespace quvex::tsql
