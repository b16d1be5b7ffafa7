#include "middleware/comp/rf_connection.h"
#include "middleware/comp/rf_dataset.h"
#include "middleware/comp/rf_stored_proc.h"
#include "platform/core/errors.h"
#include "platform/data/dataset_stream.h"
#include "tests/support/printers.h"
#include "tests/support/test_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

using namespace quvex;

namespace {

QString errorOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const Error &error) {
        return error.message();
    }
    return "no error";
}

QString names(const MemoryTable &table)
{
    return QVariant(table.columnValues("Name")).toStringList().join(' ');
}

TEST(DataSetOffline, FindsTableAndParametersInItsStatement)
{
    TRFDataSet dataSet;
    dataSet.setObjectName("dsData");
    EXPECT_EQ(errorOf([&] { dataSet.Open(); }), "dsData.SQL.Text 不能为空");

    const QString sql = "SELECT ValidFrom\nfrom dbo.[Bank List] WHERE (Id = :Id OR :id = 0) AND At > '12:30'";
    dataSet.SetSQL(sql);
    dataSet.ParamByName("Id").value = 7;
    dataSet.SetSQL(sql);
    ASSERT_EQ(dataSet.Params.size(), 1);
    EXPECT_EQ(dataSet.Params[0].integer(), 7);
    EXPECT_EQ(dataSet.UpdateOptions.UpdateTableName, "dbo.[Bank List]");
    EXPECT_EQ(errorOf([&] { dataSet.Open(); }), "dsData.Connection 未定义，可能未指定 Connection 属性");

    dataSet.create({{"Name"}});
    dataSet.append({{"Name", "kept"}});
    dataSet.OfflineMode = true;
    dataSet.SetActive(true);
    EXPECT_TRUE(dataSet.Active());
    EXPECT_EQ(names(dataSet), "kept");
}

class DataSetTest : public testing::Test
{
protected:
    DataSetTest()
    {
        server.sql(R"(
            CREATE TABLE Item (Id BIGINT IDENTITY PRIMARY KEY, Name NVARCHAR(20) NOT NULL, At DATETIME NULL,
                               Weight FLOAT NULL, Price DECIMAL(18, 3) NULL, Big BIGINT NULL, Picture VARBINARY(MAX) NULL)
            GO
            INSERT INTO Item (Name, Weight) VALUES ('a', 1.5), ('b', 2), ('c', 3))");
        data.setObjectName("dsData");
        data.Connection = &server.connection();
    }

    QString stored() { return server.sql("SELECT Name FROM Item ORDER BY Id").replace('\n', ' '); }

    test::TestServer server;
    TRFDataSet data;
};

TEST_F(DataSetTest, ValuesSurviveTheRoundTrip)
{
    const QVariantList values{"O'Neil 钢",          QDateTime(QDate(2026, 3, 1), QTime(8, 5, 59)),
                              QVariant(),           12.345,
                              558568047640711170LL, QByteArray("\0\xff:x", 4)};
    EXPECT_EQ(data.ExecSQL("INSERT INTO Item (Name, At, Weight, Price, Big, Picture) VALUES (:a, :b, :c, :d, :e, :f)",
                           values, true),
              1);
    data.Open("SELECT Name, At, Weight, Price, Big, Picture, Name FROM Item WHERE Name = :name", {values[0]});
    ASSERT_EQ(data.RowCount(), 1);
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(data.value(i), values[i]) << i;
    EXPECT_EQ(data.text("Name_1"), "O'Neil 钢");
    EXPECT_EQ(data.field("Name").size, 20);
}

/// Each cell of the current row as its kind and value: "-" for NULL, so that an empty text stands apart from it.
QString cellsOf(const TRFDataSet &data)
{
    QStringList cells;
    for (int field = 0; field < data.fieldCount(); ++field) {
        const QVariant value = data.value(field);
        const QString shown = value.typeId() == QMetaType::QByteArray ? value.toByteArray().toHex() : value.toString();
        cells << (value.isValid() ? QString("%1 %2").arg(value.typeName(), shown) : "-");
    }
    return cells.join(", ");
}

TEST_F(DataSetTest, EveryKindOfValueArrivesAsItIsStored)
{
    server.sql(R"(
        CREATE TABLE Kinds (No INT PRIMARY KEY, Txt NVARCHAR(MAX) NULL, Flag BIT NULL, Small INT NULL, Big BIGINT NULL,
                            D0 DECIMAL(18, 0) NULL, D2 DECIMAL(18, 2) NULL, D4 DECIMAL(18, 4) NULL, F FLOAT NULL,
                            Day DATE NULL, At DATETIME NULL, Bytes VARBINARY(MAX) NULL)
        GO
        INSERT INTO Kinds (No) VALUES (1);
        INSERT INTO Kinds VALUES (2, '', 0, 0, 0, 0, 0, 0, 0, '1900-01-01', '1900-01-01', 0x);
        INSERT INTO Kinds VALUES (3, N'钢 ' + REPLICATE('x', 300), 1, -2147483648, 9223372036854775807,
                                  -999999999999999, -0.05, 1.2345, 1e-300, '2026-02-28', '2026-12-31 23:59:59.997',
                                  0x00FF);
        INSERT INTO Kinds VALUES (4, 'a', NULL, NULL, -9223372036854775807 - 1, NULL, 0.5, NULL, NULL, NULL, NULL, NULL))");
    // The table's own columns, and the same values passed through expressions, which SQLite hands over differently.
    data.Open(R"(
        SELECT *, ISNULL(Txt, NULL) AS Txt2, Big + 0 AS Big2, D2 * 1 AS D22, DATEADD(DAY, 0, At) AS At2
        FROM Kinds ORDER BY No)");
    const QStringList expected{
        "int 1, -, -, -, -, -, -, -, -, -, -, -, -, -, -, -",
        "int 2, QString , bool false, int 0, qlonglong 0, double 0, double 0, double 0, double 0, "
        "QDateTime 1900-01-01T00:00:00.000, QDateTime 1900-01-01T00:00:00.000, QByteArray , QString , qlonglong 0, "
        "double 0, QDateTime 1900-01-01T00:00:00.000",
        "int 3, QString 钢 " + QString(300, u'x')
            + ", bool true, int -2147483648, qlonglong 9223372036854775807, double -999999999999999, "
              "double -0.05, double 1.2345, double 1e-300, QDateTime 2026-02-28T00:00:00.000, "
              "QDateTime 2026-12-31T23:59:59.997, QByteArray 00ff, QString 钢 "
            + QString(300, u'x') + ", qlonglong 9223372036854775807, double -0.05, QDateTime 2026-12-31T23:59:59.997",
        "int 4, QString a, -, -, qlonglong -9223372036854775808, -, double 0.5, -, -, -, -, -, QString a, "
        "qlonglong -9223372036854775808, double 0.5, -"};
    ASSERT_EQ(data.RowCount(), expected.size());
    for (const QString &row : expected) {
        EXPECT_EQ(cellsOf(data), row);
        data.next();
    }
}

TEST_F(DataSetTest, AFailedTransactionLeavesNothingAndNamesTheDataset)
{
    const QString batch = "INSERT INTO Item (Name) VALUES ('d'); INSERT INTO Item (Name) VALUES (NULL)";
    QString observed;
    data.OnExecuteError = [&](const DatabaseError &error) { observed = error.message(); };
    const QString message = errorOf([&] { data.ExecSQL(batch, true); });
    EXPECT_EQ(message, "dsData: " + data.LastError());
    EXPECT_EQ(observed, data.LastError());
    EXPECT_EQ(stored(), "a b c");

    data.Open("SELECT * FROM Item");
    server.sql("DROP TABLE Item");
    EXPECT_THROW(data.Refresh(), DatabaseError);
    EXPECT_FALSE(data.Active());
    EXPECT_TRUE(data.isEmpty());
}

TEST_F(DataSetTest, PagesAndSwitchesResultSets)
{
    data.PagingOptions.PageSize = 2;
    data.Open("SELECT Name FROM Item ORDER BY Id");
    EXPECT_EQ(names(data), "a b");
    data.LastPage();
    data.NextPage();
    EXPECT_EQ(names(data), "c");
    EXPECT_EQ(std::pair(data.RowCount(), data.PageCount()), std::pair(3, 2));

    QStringList opened;
    data.AfterOpen = [&] { opened << names(data); };
    data.PagingOptions.RestoreDefaults();
    data.Open("SELECT 'x' AS Name; SELECT 'y' AS Name");
    data.NextRecordset();
    data.NextRecordset();
    EXPECT_EQ(opened.join(' '), "x y");
    EXPECT_TRUE(data.Active() && !data.isOpen());
}

TEST_F(DataSetTest, OpensSeveralAtOnceOrWithoutWaiting)
{
    TRFDataSet other;
    other.SetSQL("SELECT Name FROM Item WHERE Id = :id");
    other.ParamByName("id").value = 2;
    data.SetSQL("SELECT Name FROM Item ORDER BY Id DESC");
    server.connection().OpenDataSets({&data, &other});
    EXPECT_EQ(names(data) + "," + names(other), "c b a,b");

    data.Blocking = false;
    data.Open("SELECT 'later' AS Name");
    EXPECT_FALSE(data.Active());
    for (QDeadlineTimer deadline(10'000); !data.Active() && !deadline.hasExpired();)
        QCoreApplication::processEvents();
    EXPECT_EQ(names(data), "later");
}

// Large enough to come in several parts while the server reads it.
constexpr char ManyRows[] = R"(
    SELECT a.N + 10 * b.N + 100 * c.N + 1000 * d.N + 10000 * e.N AS N, REPLICATE(N'钢', 30) AS Name
    FROM Digit a CROSS JOIN Digit b CROSS JOIN Digit c CROSS JOIN Digit d CROSS JOIN (SELECT N FROM Digit WHERE N < 3) e
    ORDER BY N)";

TEST_F(DataSetTest, ALargeResultArrivesWholeOrNotAtAll)
{
    server.sql("CREATE TABLE Digit (N INT); INSERT INTO Digit VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9)");
    const auto lastRow = [&] {
        data.last();
        return QString("%1 %2 %3").arg(data.RowCount()).arg(data.text("N")).arg(data.text("Name").size());
    };
    data.Open(ManyRows);
    EXPECT_EQ(lastRow(), "30000 29999 30");
    EXPECT_GT(data.RecordsetSize(), 1'000'000);

    // A row that fails when the first parts have long gone.
    const QString failing = QString(ManyRows).replace("AS N,", "AS N, 1 / (29000 - a.N - 10 * b.N - 100 * c.N - "
                                                               "1000 * d.N - 10000 * e.N) AS Quotient,");
    EXPECT_EQ(errorOf([&] { data.Open(failing); }), "dsData: 除数不能为零 (line 2)");
    EXPECT_FALSE(data.Active());
    EXPECT_TRUE(data.isEmpty());

    data.Open(QString(ManyRows) + "; SELECT 'y' AS Name");
    data.NextRecordset();
    EXPECT_EQ(names(data), "y");
    data.PriorRecordset();
    EXPECT_EQ(lastRow(), "30000 29999 30");

    data.Blocking = false;
    data.Open(ManyRows);
    for (QDeadlineTimer deadline(60'000); !data.Active() && !deadline.hasExpired();)
        QCoreApplication::processEvents();
    EXPECT_EQ(lastRow(), "30000 29999 30");
}

TEST_F(DataSetTest, AResultThatCannotBeReadLeavesNoRowsOfTheLastOpen)
{
    struct Loading : TRFDataSet
    {
        using TRFCustomDataSet::LoadResultRecord;
    } loading;
    loading.Connection = &server.connection();
    loading.Open("SELECT Name FROM Item ORDER BY Id");
    const QByteArray stream = writeDataset(loading);
    for (const QByteArray &damaged : {stream.first(stream.size() / 2), QByteArray("QDS2 not a dataset")}) {
        loading.Open("SELECT Name FROM Item ORDER BY Id");
        ASSERT_EQ(names(loading), "a b c");
        const rpc::Record reply{{"DataSet", rpc::Record{{"0", damaged}}}, {"Params", QByteArray()}};
        EXPECT_THROW(loading.LoadResultRecord(reply), Error);
        EXPECT_FALSE(loading.Active());
        EXPECT_TRUE(loading.isEmpty());
    }
}

TEST_F(DataSetTest, PostsEachChangeAndTakesTheNewIdentity)
{
    data.AutoApplyUpdates = data.AutoGenerateDeltaSQL = data.AutoFetchKeyFields = true;
    data.Open("SELECT Id, Name, Weight FROM Item ORDER BY Id");
    data.set("Name", "it's");
    EXPECT_EQ(data.DeltaSQL(), "UPDATE Item SET Name='it''s' WHERE Id=1 AND Name='a';");
    data.remove(data.row(1));
    EXPECT_EQ(data.append({{"Name", "d"}}).id(), 4);
    EXPECT_EQ(data.changeCount(), 0);
    EXPECT_EQ(stored(), "it's c d");

    EXPECT_THROW(data.set("Name", QVariant()), DatabaseError);
    EXPECT_EQ(names(data), "it's c d");
    data.AutoCancelUpdates = false;
    data.OnApplyUpdatesError = [](const DatabaseError &) {};
    data.set("Name", QVariant());
    EXPECT_EQ(data.changeCount(), 1);
    EXPECT_NE(data.LastError(), "");
}

TEST_F(DataSetTest, PostsSeveralDatasetsAsOneTransaction)
{
    data.UpdateOptions.KeyFields = "Id";
    data.Open("SELECT Id, Name FROM Item ORDER BY Id");
    data.set("Name", "x");
    EXPECT_THROW(server.connection().ApplyUpdates({&data}, "UPDATE Item SET Name = NULL"), Error);
    EXPECT_EQ(stored() + "," + names(data), "a b c,a b c");

    data.set("Name", "x");
    server.connection().ApplyUpdates({&data}, "DELETE FROM Item WHERE Id = 3");
    EXPECT_EQ(stored(), "x b");
    EXPECT_EQ(data.RowsAffected(), 1);
}

TEST_F(DataSetTest, ReadsSingleRowsAgain)
{
    data.Open("SELECT Id, Name FROM Item ORDER BY Id");
    EXPECT_EQ(errorOf([&] { data.RefreshRow(); }),
              "请指定主键 dsData.UpdateOptions.KeyFields 或设置 AutoFetchKeyFields = True");
    data.UpdateOptions.KeyFields = "id";
    data.events.afterPost = [](DataRow) { ADD_FAILURE(); };
    server.sql(
        "UPDATE Item SET Name = UPPER(Name); DELETE FROM Item WHERE Id = 2; INSERT INTO Item (Name) VALUES ('D')");

    data.RefreshRow();
    data.next();
    data.RefreshRow();
    data.FetchRowSQL = "SELECT * FROM Item WHERE Id = :id";
    data.FetchRowParams = {{"id", 4}};
    data.RefreshNewRow();
    EXPECT_EQ(names(data), "A c D");
    EXPECT_EQ(data.id(), 4);
    EXPECT_EQ(data.changeCount(), 0);
}

TEST_F(DataSetTest, CallsAProcedureByNameOrPosition)
{
    TRFStoredProc procedure;
    procedure.setObjectName("RFStoredProc");
    procedure.Connection = &server.connection();
    EXPECT_EQ(errorOf([&] { procedure.Execute(); }), "RFStoredProc.StoredProcName 不能为空");

    procedure.ExecProc("Sp_Get_BillNo;1", {"1", "测试", "单据", "T", false, "0", 1});
    EXPECT_EQ(procedure.overload, 1);
    const QString first = procedure.ParamByName("@BillNumber").text();
    EXPECT_TRUE(first.startsWith("T")) << first.toStdString();

    procedure.ParamByName("@billprefix").value = "U";
    procedure.Execute();
    EXPECT_TRUE(procedure.ParamByName("@BillNumber").text().startsWith("U"));

    procedure.StoredProcName = "Sp_Nothing";
    const QString bare = errorOf([&] { procedure.Prepare(); });
    EXPECT_EQ(errorOf([&] { procedure.Execute(); }), "RFStoredProc: " + bare);
}

TEST_F(DataSetTest, DecimalsKeepTheirDigitsAndAmountsTheirCents)
{
    server.sql(R"(
        CREATE PROCEDURE Sp_Twice @Amount DECIMAL(18, 4), @Twice DECIMAL(18, 4) OUTPUT AS SET @Twice = @Amount * 2)");
    TRFStoredProc procedure;
    procedure.Connection = &server.connection();
    procedure.StoredProcName = "Sp_Twice";
    procedure.Prepare();
    procedure.ParamByName("@Amount").value = 6172.8456;
    procedure.Execute();
    EXPECT_EQ(procedure.ParamByName("@Amount").dataType, FieldType::Decimal);
    EXPECT_EQ(procedure.ParamByName("@Twice").text(), "12345.6912");

    data.Open("SELECT :price * 2 AS Price, :amt + 1 AS Amt", {"0.125", -12.3456},
              {FieldType::Decimal, FieldType::Currency});
    EXPECT_EQ(data.text("Price"), "0.25");
    EXPECT_EQ(data.text("Amt"), "-11.3456");
}

} // namespace
