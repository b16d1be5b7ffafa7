// Random statements from a grammar: nothing may crash, and a query must mean the same inside and outside SQLite.

#include "server/tsql/tests/engine_test.h"

#include <QRegularExpression>

#include <random>

namespace quvex::tsql {

using namespace std::chrono_literals;
using Fuzz = EngineTest;

namespace {

// Run once in this order before any mutation, and each must succeed. Later statements use what
// earlier ones create: Fn_C reads Fn_B, and the call of Sp_A needs Fn_A, Fn_C and V_A. A new seed
// belongs after whatever it uses when it runs.
const char *const Seeds[] = {
    "SELECT DISTINCT TOP 5 c.Code, ISNULL(SUM(l.Amt), 0) / 3 Total FROM Customer c LEFT JOIN Line l ON l.CustId = c.Id "
    "WHERE c.Name LIKE N'%[宏-达]_' OR c.Id IN (1, '2') GROUP BY c.Code HAVING COUNT(*) > 0 ORDER BY 2 DESC",
    "WITH t (Id, n) AS (SELECT Id, 1 FROM Customer UNION ALL SELECT c.Id, n + 1 FROM Customer c JOIN t ON c.ParentId = "
    "t.Id) "
    "SELECT *, ROW_NUMBER() OVER (PARTITION BY n ORDER BY Id), SUM(n * 1.5) OVER (ORDER BY Id ROWS 1 PRECEDING) FROM t",
    "SELECT STUFF((SELECT '|' + Steel FROM Line WHERE CustId = c.Id FOR XML PATH('')), 1, 1, ''), "
    "CASE WHEN Since BETWEEN '' AND GETDATE() THEN CONVERT(char(7), DATEADD(MONTH, -1, Since), 120) END FROM Customer "
    "c",
    "SELECT SUBSTRING(Code, 2147483647, 2), RIGHT(Name, 1), ROUND(-2.5, 0) % 9223372036854775807, STR(1e308, 9, 2), "
    "FORMAT(Id, '0.#'), PATINDEX('%1%', Code), CAST(0x41 AS nvarchar(max)), POWER(2, Id), DATEDIFF(ms, 0, 1) FROM "
    "Customer",
    "DECLARE @t TABLE (No int IDENTITY(1, 1) PRIMARY KEY, v varchar(9) DEFAULT 'x' CHECK (v <> ''), w AS No + 1) "
    "INSERT @t (v) SELECT value FROM STRING_SPLIT('a,b', ',') UPDATE t SET v += 'c' FROM @t t DELETE @t WHERE w = 2",
    "DECLARE @i int = 0, @s varchar(20) WHILE @i < 3 BEGIN SELECT @i += 1, @s = ISNULL(@s, '') + Code FROM Customer "
    "IF @i = 2 BREAK ELSE CONTINUE END SET :out = @s",
    "BEGIN TRY BEGIN TRAN INSERT Line (Qty, Price) VALUES (:number, 1.5), (NULL, DEFAULT) SAVE TRAN a "
    "UPDATE Line SET Qty = Qty - 1 ROLLBACK END TRY BEGIN CATCH THROW 50000, :text, 1 END CATCH",
    "CREATE FUNCTION Fn_A (@a int = 1) RETURNS int AS BEGIN IF @a > 0 RETURN dbo.Fn_A(@a - 1) RETURN 0 END",
    "CREATE FUNCTION Fn_B (@a int) RETURNS TABLE AS RETURN (SELECT x FROM (VALUES (@a), (2)) v (x))",
    "CREATE FUNCTION Fn_C (@a int) RETURNS @r TABLE (x int) AS BEGIN INSERT @r SELECT x FROM Fn_B(@a) RETURN END",
    "CREATE FUNCTION Fn_D (@a decimal(5, 2), @b varchar(3)) RETURNS varchar(6) AS BEGIN RETURN "
    "LEFT(ISNULL(@b, '-') + CAST(ROUND(@a, 1) AS varchar(9)), 6) END",
    "SELECT dbo.Fn_D(Price, Steel), dbo.Fn_D(Qty * 2, 'x'), dbo.Fn_D(NULL, Code) FROM Line l JOIN Customer c ON "
    "c.Id = l.CustId",
    "CREATE PROC Sp_A @a int, @b bit = 0 OUTPUT AS SELECT dbo.Fn_A(@a), x FROM Fn_C(@a) EXEC ('SELECT * FROM V_A') "
    "RETURN 1",
    "CREATE VIEW V_A (a, b) AS SELECT Id, STRING_AGG(Code, ',') WITHIN GROUP (ORDER BY Name) FROM Customer GROUP BY Id",
    "CREATE TRIGGER Tr_A ON Line FOR UPDATE AS UPDATE Customer SET ParentId = ParentId FROM inserted i WHERE i.Id = 1",
    "DECLARE @r int EXEC @r = Sp_A 2, @b = :out OUTPUT EXEC sp_executesql N'SELECT @p', N'@p date', @p = '20260304'",
    "CREATE TABLE Extra (a int NOT NULL UNIQUE, b money, c AS a * b) CREATE INDEX i ON Extra (b) WHERE a > 0 "
    "INSERT Extra VALUES (1, 2) SELECT * FROM Extra DROP TABLE Extra",
};

QStringList tokensOf(const QString &statement)
{
    // The order of the alternatives matters. A quoted text is taken whole first, then names and
    // numbers with their dots and a leading @ or :, then operators of two characters, then any
    // other single character. So "v += 'c'" gives three tokens, and c.Code stays one.
    static const QRegularExpression token(R"(N?'[^']*'|[@:]?[\w.]+|[-+<>]=|<>|\S)");
    QStringList tokens;
    for (const QRegularExpressionMatch &match : token.globalMatch(statement))
        tokens << match.captured();
    return tokens;
}

} // namespace

/// QUVEX_FUZZ_SEED and QUVEX_FUZZ_ROUNDS make it a longer search, best under the sanitizers.
TEST_F(Fuzz, MutatedStatementsSucceedOrAreRefused)
{
    const SqlParameters parameters{{"out", {}}, {"number", 3}, {"text", "钢"}};
    QList<QStringList> seeds;
    // Tokens that upset a parser: a quote, a bracket and a comment left open, and a null
    // character. The seeds' tokens join them with their repeats, so common words are drawn more
    // often.
    QStringList vocabulary{"'", "[", "/*", "NULL", "0", "-1", QString(QChar::Null)};
    for (const char *seed : Seeds) {
        // Run outside the transaction used below, so that the functions, the procedure, the view
        // and the trigger remain for the rounds.
        ASSERT_THAT(show(seed, parameters), testing::Not(testing::StartsWith("!"))) << seed;
        seeds << tokensOf(seed);
        vocabulary << seeds.last();
    }

    // Without the variable the seed is 0, so an ordinary run draws the same mutations each time.
    // The number of rounds can be raised above 6000 but not lowered.
    std::mt19937 random(qEnvironmentVariableIntValue("QUVEX_FUZZ_SEED"));
    const int rounds = std::max(qEnvironmentVariableIntValue("QUVEX_FUZZ_ROUNDS"), 6000);
    // A mutation can take the step out of a WHILE loop and leave it endless; the limit keeps such
    // a round short.
    database.setTimeLimit(30ms);
    int accepted = 0;
    for (int round = 0; round < rounds; ++round) {
        QStringList tokens = seeds[random() % seeds.size()];
        // random() % 4 / 3 is 1 only for a remainder of 3, so a quarter of the rounds get two
        // changes and the others one.
        for (int changes = 1 + random() % 4 / 3; changes > 0; --changes) {
            const qsizetype position = random() % tokens.size();
            const QStringList &pool = random() % 2 ? tokens : vocabulary;
            const QString other = pool[random() % pool.size()];
            const int change = random() % 5;
            // One time in five the token is blanked, one in five another is put before it, and
            // otherwise it is replaced. A blanked token stays in the list as an empty text, so the
            // size never falls to zero and the remainders above stay valid.
            tokens[position] = change == 0 ? "" : change == 1 ? other + " " + tokens[position] : other;
        }
        // Undone afterwards, so that every round finds the same database. Anything but a SqlError fails the test.
        struct Undo
        {
        };
        // show() turns a SqlError into text, so Undo is what normally leaves the transaction. Any
        // other exception would arrive in its place and fail the expectation.
        EXPECT_THROW(session.transaction([&] {
            accepted += !show(tokens.join(' '), parameters).starts_with('!');
            show(Seeds[13], parameters);
            throw Undo();
        }),
                     Undo)
            << qPrintable(tokens.join(' '));
    }
    // With 6000 rounds, more than 120 must be accepted; otherwise the test would exercise little
    // beyond syntax errors.
    EXPECT_GT(accepted, rounds / 50) << "The mutations hardly get past the parser";
    // The last check should not depend on the short limit. It shows that no round left a change in
    // the number of customers.
    database.setTimeLimit(60s);
    EXPECT_EQ(show("SELECT COUNT(*) FROM Customer"), "3");
}

TEST_F(Fuzz, EndlessNestingIsRefused)
{
    const auto nested = [](const QString &open, const QString &close, int depth = 100'000) {
        return open.repeated(depth) + "1" + close.repeated(depth);
    };
    // Each table reads the one before it twice, so t59 stands for 2 to the power of 59 reads of
    // t0, from a text of only sixty short definitions.
    QString doubling = "WITH t0 AS (SELECT 1 a)";
    for (int i = 1; i < 60; ++i)
        doubling += QString(", t%1 AS (SELECT x.a FROM t%2 x, t%2 y)").arg(i).arg(i - 1);
    // Each text must be refused with a message rather than exhaust the stack or memory. The space
    // in "- " matters, since two minus signs together begin a comment. NULLIF needs only 60 levels
    // because its first argument is used twice, to compare and to return, so its size doubles at
    // each level. The last case doubles a text until it is too long.
    expect({
        {"SELECT " + nested("(", ")"), "!levels deep"},
        {"SELECT * FROM " + nested("(", ")"), "!levels deep"},
        {"SELECT " + nested("(SELECT ", ")", 5000), "!levels deep"},
        {"SELECT " + nested("- ", "", 5000), "!levels deep"},
        {"IF " + nested("NOT ", "", 5000), "!levels deep"},
        {nested("BEGIN ", " END", 5000), "!levels deep"},
        {"SELECT " + nested("1 + ", "", 5000), "!too long"},
        {"SELECT " + nested("NULLIF(", ", 2)", 60), "!too large"},
        {doubling + " SELECT * FROM t59", "!too many tables"},
        {"DECLARE @s varchar(max) = 'x' WHILE 1 = 1 SET @s += @s", "!过长"},
    });
}

} // namespace quvex::tsql
