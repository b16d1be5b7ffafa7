// INSERT, UPDATE and DELETE: defaults, identities, checks, keys, triggers, and changes of table variables.

#include "server/tsql/tests/engine_test.h"

namespace quvex::tsql {

using Changes = EngineTest;

// Each case declares @t anew, so none sees what an earlier one changed. The insert runs from the
// highest customer Id down, so K3, k2 and K1 get No 1, 2 and 3, and Code is a key that ignores
// case.
TEST_F(Changes, TableVariables)
{
    const QString start =
        "DECLARE @t TABLE (No int IDENTITY, Code varchar(5) PRIMARY KEY, Qty int DEFAULT 0, Twice AS Qty * 2) "
        "INSERT @t (Code) SELECT Code FROM Customer ORDER BY Id DESC ";
    // In the second case LOWER('K3') still joins K3, so Qty becomes the customer's Id: 3, 2, 1.
    // Once No 1 is deleted, Twice is 2 * 2 and 1 * 2. In the fourth, 'K2' collides with k2 and
    // takes the valid 'x' down with it, which leaves three rows. The last case keeps its one row
    // because ROLLBACK does not bring back rows deleted from a table variable.
    expect({
        {start + "SELECT * FROM @t", "1,K3,0,0;2,k2,0,0;3,K1,0,0"},
        {start
             + "UPDATE t SET Qty = c.Id FROM @t t JOIN Customer c ON c.Code = LOWER(t.Code) DELETE @t WHERE No = 1 "
               "SELECT Twice FROM @t",
         "4;2"},
        {start + "SELECT COUNT(*) FROM @t a JOIN @t b ON b.Code = UPPER(a.Code) + ' ' AND b.No = a.No * 1.0", "3"},
        {start
             + "BEGIN TRY INSERT @t (Code) VALUES ('x'), ('K2') END TRY BEGIN CATCH SELECT COUNT(*) FROM @t END CATCH",
         "3"},
        {start + "UPDATE @t SET Code = 'a'", "!不能有重复的值"},
        {start
             + "UPDATE @t SET Qty = No DELETE @t WHERE No = 2 DECLARE @n int = 7 DECLARE @u TABLE (n int, c "
               "varchar(5), "
               "t int) INSERT @u SELECT No, Code, Twice FROM @t INSERT @u SELECT Qty, Code, @n FROM @t SELECT * FROM "
               "@u",
         "1,K3,2;3,K1,6;1,K3,7;3,K1,7"},
        {start + "BEGIN TRAN DELETE @t WHERE No > 1 ROLLBACK SELECT COUNT(*) FROM @t", "1"},
    });
}

TEST_F(Changes, Triggers)
{
    // The trigger has no BEGIN and END, so its body is all that follows AS up to the end of the
    // batch; GO must close the table's batch before it. Its own update of Line does not fire it
    // again, or Audit would hold further rows.
    session.executeScript(R"(
        CREATE TABLE Audit (Id int IDENTITY(500, 1), Change int)
        GO
        CREATE TRIGGER Tr_Line ON Line AFTER INSERT, UPDATE, DELETE AS
            IF EXISTS (SELECT 1 FROM inserted WHERE Amt > 1000) THROW 50000, N'金额过大', 1
            INSERT Audit SELECT ISNULL((SELECT SUM(Qty) FROM inserted), 0) - ISNULL((SELECT SUM(Qty) FROM deleted), 0)
            UPDATE Line SET Steel = 'seen' FROM Line JOIN inserted i ON i.Id = Line.Id)");
    expect({
        {"INSERT Line (Qty) VALUES (4), (5) SELECT SCOPE_IDENTITY(), @@IDENTITY, @@ROWCOUNT", "60,500,2"},
        {"UPDATE Line SET Qty += 1 WHERE Steel = 'seen' DELETE Line WHERE Id = 30 SELECT Change FROM Audit", "9;2;-3"},
        {"UPDATE Line SET Price = 999", "!金额过大"},
        {"SELECT MAX(Price) FROM Line", "0.20"},
    });
    SqlParameters none;
    EXPECT_EQ(session.execute("UPDATE Line SET Qty = 1 WHERE CustId = 1", none).rowsAffected, 2);
}

TEST_F(Changes, TypedRowsOfTheHostAreReadAsTheirValuesWouldBe)
{
    const QDateTime evening(QDate(2026, 3, 4), QTime(18, 30));
    // Milliseconds from 1970-01-01 to the date and time as written, with no time zone applied:
    // 20516 days and 18:30 make 1,772,649,000,000. A conversion through local time would shift the
    // hour that is read back.
    const qint64 wallClock = QDate(1970, 1, 1).daysTo(evening.date()) * 86'400'000 + 18 * 3'600'000 + 30 * 60'000;
    auto typed = std::make_shared<HostRows>(HostRows{.columns = {"S", "B", "Q", "P", "T", "N"}});
    typed->types = {DataType::Text,  DataType::Bit,      DataType::BigInt,
                    DataType::Float, DataType::DateTime, DataType::Text};
    // The text cells are views into these bytes, not copies, so the array must stay as it is while
    // the rows are in use. "H13" is the first three bytes and the rest is the second row's text.
    typed->bytes = QString("H13模具").toUtf8();
    const std::string_view texts(typed->bytes.constData(), size_t(typed->bytes.size()));
    // Cells lie row after row, six to a row as there are six columns. Which number of a cell
    // counts depends on its column's type: the first for Bit, BigInt and DateTime, the second for
    // Float. An empty {} is NULL, unlike {false, 0, 0}, which is the value zero.
    typed->cells = {{false, 0, 0, texts.substr(0, 3)},
                    {false, 1},
                    {false, qint64(1) << 40},
                    {false, 0, 2.5},
                    {false, wallClock},
                    {},
                    {false, 0, 0, texts.substr(3)},
                    {false, 0},
                    {},
                    {false, 0, 0},
                    {},
                    {}};
    const auto untyped =
        std::make_shared<const HostRows>(HostRows{{"S", "B", "Q", "P", "T", "N"},
                                                  {{"H13", true, qint64(1) << 40, 2.5, evening, QVariant()},
                                                   {"模具", false, QVariant(), 0.0, QVariant(), QVariant()}}});

    const QString read = "SELECT S, B, Q, P, CONVERT(varchar(19), T, 120), N, N + 'x' FROM :rows";
    EXPECT_EQ(show(read, {{.name = "rows", .rows = typed}}),
              "H13,1,1099511627776,2.5,2026-03-04 18:30:00,NULL,NULL;模具,0,NULL,0,NULL,NULL,NULL");
    // The same rows given as variants, whose column types have to be found from the values, must
    // read alike. Taking away one cell then leaves 11, which six columns cannot divide into rows,
    // and that is refused.
    EXPECT_EQ(show(read, {{.name = "rows", .rows = typed}}), show(read, {{.name = "rows", .rows = untyped}}));
    typed->cells.pop_back();
    EXPECT_THAT(show(read, {{.name = "rows", .rows = typed}}), testing::HasSubstr("do not fill rows"));
}

TEST_F(Changes, RowsOfTheHostAreReadAsATable)
{
    const auto rows = [](QStringList columns, std::vector<QVariantList> values) {
        return std::make_shared<const HostRows>(HostRows{std::move(columns), std::move(values)});
    };
    session.executeScript(R"(
        CREATE TABLE Audit (Id int IDENTITY(500, 1), LineId bigint)
        GO
        CREATE TRIGGER Tr_Line ON Line AFTER INSERT AS
            INSERT Audit (LineId) SELECT Id FROM inserted ORDER BY Id)");
    const QString insert = "INSERT INTO Line (CustId, Steel, Qty, Price) SELECT :cust, S, Q, P FROM :lines "
                           "SET :last = SCOPE_IDENTITY()";
    // The order matters below: parameters[1] is read as the identity that came out, and
    // parameters[2] is given new rows before each further run.
    SqlParameters parameters{
        {"cust", 3},
        {"last", 0},
        {.name = "lines",
         .rows = rows({"S", "Q", "P"}, {{"H13", 2, 1.255}, {QVariant(), qint64(7), "4.5"}, {"NAK80", QVariant(), 0}})}};
    session.execute(insert, parameters);
    // Lines count in tens from 10 and four exist, so three more end at 70. The trigger's inserts
    // into Audit, numbered from 500, must not show in SCOPE_IDENTITY().
    EXPECT_EQ(parameters[1].value.toLongLong(), 70);
    // Values are converted to the types of Line's columns: 1.255 is rounded to 1.26 in decimal(8,
    // 2), and the text "4.5" becomes 4.50.
    EXPECT_EQ(show("SELECT Id, CustId, Steel, Qty, Price FROM Line WHERE CustId = 3"),
              "50,3,H13,2,1.26;60,3,NULL,7,4.50;70,3,NAK80,NULL,0.00");
    EXPECT_EQ(show("SELECT LineId FROM Audit"), "50;60;70");

    // The same batch with rows of other types, and with none.
    parameters[2].rows = rows({"S", "Q", "P"}, {{"S136", "5", 9}});
    session.execute(insert, parameters);
    EXPECT_EQ(show("SELECT Steel, Qty, Price FROM Line WHERE Id = 80"), "S136,5,9.00");
    parameters[2].rows = rows({"S", "Q", "P"}, {});
    EXPECT_EQ(session.execute(insert, parameters).rowsAffected, 0);

    // A column whose values are of several kinds holds them all: no whole number cuts a later fraction, no int a
    // later bigint, no date a later time.
    parameters[2].rows = rows({"S", "Q", "P"}, {{"A", 1, 2}, {"B", qint64(3), 2.5}, {"C", true, "7.25"}});
    session.execute(insert, parameters);
    EXPECT_EQ(show("SELECT Steel, Qty, Price FROM Line WHERE Id > 80 ORDER BY Id"), "A,1,2.00;B,3,2.50;C,1,7.25");
    EXPECT_EQ(show("SELECT MAX(V) FROM :v", {{.name = "v", .rows = rows({"V"}, {{7}, {qint64(1) << 40}})}}),
              "1099511627776");
    const QDateTime evening(QDate(2026, 3, 4), QTime(18, 30));
    EXPECT_EQ(show("SELECT CONVERT(varchar(19), MAX(V), 120) FROM :v",
                   {{.name = "v", .rows = rows({"V"}, {{QDate(2026, 3, 4)}, {evening}})}}),
              "2026-03-04 18:30:00");
    EXPECT_THAT(show("SELECT SUM(V) FROM :v", {{.name = "v", .rows = rows({"V"}, {{1}, {"x"}})}}),
                testing::StartsWith("!"));

    // A fault of one row undoes them all; the rows must be rows, and a table must be given as one.
    parameters[2].rows = rows({"S", "Q", "P"}, {{"P20", 1, 1}, {"P20", -1, 1}});
    // The first row is valid and the second breaks the check on Qty. Customer 3 keeps the 3 + 1 +
    // 0 + 3 = 7 lines of the runs above, so the valid row did not stay either.
    EXPECT_THAT(show(insert, parameters, Session::Mode::Atomic), testing::HasSubstr("不符合约束 (Qty >= 0)"));
    EXPECT_EQ(show("SELECT COUNT(*) FROM Line WHERE CustId = 3"), "7");
    parameters[2].rows = rows({"S", "Q", "P"}, {{"P20", 1}});
    EXPECT_THAT(show(insert, parameters), testing::HasSubstr("2 values for 3 columns"));
    parameters[2].rows = rows({"S", "Q"}, {{"P20", 1}});
    EXPECT_THAT(show(insert, parameters), testing::HasSubstr("P"));
    EXPECT_THAT(show("SELECT COUNT(*) FROM :lines", {{"lines", 1}}), testing::HasSubstr("is read as a table"));
    EXPECT_THAT(show("SELECT :lines", {{.name = "lines", .rows = rows({"A"}, {{1}})}}),
                testing::HasSubstr("is not a table"));
    EXPECT_THAT(show("SELECT :n FROM :n", {{"n", 1}}), testing::HasSubstr("is not a table"));
}

// 998 rows of 50 make 49,900 parameters in one statement, more than the 32,766 variables SQLite
// takes by default.
TEST_F(Changes, InsertsNineHundredNinetyEightRowsOfFiftyParameters)
{
    QStringList columns;
    for (int column = 0; column < 50; ++column)
        columns << QString("C%1 int").arg(column);
    QStringList rows;
    SqlParameters parameters;
    for (int row = 0; row < 998; ++row) {
        QStringList markers;
        for (int column = 0; column < 50; ++column) {
            markers << QString(":p%1_%2").arg(row).arg(column);
            // A name may be given with its colon, as here, or without, as elsewhere in these
            // tests. The underscore keeps names apart: row 1, column 11 is p1_11 and row 11,
            // column 1 is p11_1.
            parameters.push_back({markers.last(), row + column});
        }
        rows << "(" + markers.join(',') + ")";
    }
    session.executeScript("CREATE TABLE Wide (" + columns.join(',') + ")");

    EXPECT_EQ(session.execute("INSERT INTO Wide VALUES " + rows.join(','), parameters).rowsAffected, 998);
    // C0 holds the row number, so its sum is 997 * 998 / 2 = 497503. The highest C49 is 997 + 49 =
    // 1046. Parameters bound to the wrong places would change these.
    EXPECT_EQ(show("SELECT SUM(C0), MAX(C49) FROM Wide"), "497503,1046");
}

} // namespace quvex::tsql
