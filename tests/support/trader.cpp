/*
 * Plays a workplace by sending SQL batches over a connection of its own. The steps build on each
 * other: saveContract(), release(), complete(), deliver(), print() and receive(), where the number
 * returned by one step is the argument of later ones. They all go through book(), which wraps a
 * batch in shared variables and turns a refusal into an empty text. Steps that pass rows to a
 * procedure use handOver(), which ties the rows to the booking by a new Guid. runTraders() gives
 * each thread its own Trader.
 */
#include "tests/support/trader.h"

#include "middleware/comp/rf_dataset.h"
#include "platform/core/errors.h"
#include "tests/support/test_server.h"

#include <QThread>
#include <QUuid>

#include <mutex>

namespace quvex::test {

namespace {

QString newGuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void prepare(TRFDataSet &dataSet, TRFConnection &connection, const QString &sql, const NamedValues &values)
{
    dataSet.Connection = &connection;
    dataSet.SetSQL(sql);
    // Values whose name the SQL does not use are skipped. handOver() relies on this, as it gives
    // one list to two batches: in receive(), :row is only in the first and :customer only in the
    // second.
    for (const auto &[name, value] : values) {
        if (Parameter *parameter = dataSet.Params.find(name))
            parameter->value = value;
    }
}

} // namespace

Trader::Trader(const TestServer &server)
{
    server.configure(m_connection);
}

QStringList Trader::read(const QString &sql, const NamedValues &values)
{
    TRFDataSet dataSet;
    prepare(dataSet, m_connection, sql, values);
    dataSet.Open();
    QStringList texts;
    for (const DataRow &row : dataSet)
        texts << row.text(0);
    return texts;
}

// The batch finds @RInt, @RValue and @Result declared and must not declare them again. If it
// leaves @RInt at 0, @Result is the answer; with @RInt at 2, say, the answer is empty even if
// @Result was set. The text in @RValue is not returned.
QString Trader::book(const QString &batch, const NamedValues &values)
{
    return read("DECLARE @RInt INT = 0, @RValue NVARCHAR(500), @Result NVARCHAR(50);" + batch
                    + "; SELECT IIF(@RInt = 0, @Result, '')",
                values)
        .value(0);
}

// As in the windows, the rows travel in one call and are booked by the next.
QString Trader::handOver(const QString &rows, const QString &booking, NamedValues values)
{
    // A new Guid for each call keeps the rows of traders who work at the same time apart.
    values.push_back({"guid", newGuid()});
    book(rows, values);
    // @Result is set before the booking runs, so the Guid is the answer unless the procedure
    // refuses through @RInt.
    return book("SET @Result = :guid;" + booking, values);
}

QString Trader::saveContract(qint64 customerId)
{
    // The number is drawn in a call of its own and passed to the next batch as a parameter.
    const QString number = book("EXEC Sp_Get_BillNo 1, '销售类', '报价合同', 'QH', 0, 1, 6, @Result OUTPUT", {});
    return book(R"(
        INSERT INTO OP_Quotation_Head (
            QuoNumber, OrgId, OrgName, CustId, CustNumber, CustName, CustAliasName, PaymentType, SalesMan, DeliveryDate,
            DeliveryType, IsTax, CreateId, CreateBy)
        SELECT :number, 1, OrgName, Id, CustNumber, CustName, CustAliasName, PaymentType, SalesMan, GETDATE(),
               DeliveryType, IsTax, 6, '黄丽华'
        FROM BS_Customer_List WHERE Id = :customer;
        DECLARE @Id BIGINT = SCOPE_IDENTITY();
        INSERT INTO OP_Quotation_Line (
            HeadId, LineNo, SteelId, SteelCode, SalesType, WtType, Thick, Width, Length, Qty, Weight, NetWeight,
            MPrice, MUnit, MAmt, LineAmt)
        SELECT @Id, N, 1, 'P20', '粗料', '理论', 20 * N, 100, 200, :pieces, 12.56 * N, 12.56 * N,
               15, 'Kg', 188.4 * N, 188.4 * N
        FROM (VALUES (1), (2), (3)) Lines (N);
        EXEC Sp_Quotation_OtherAmt :number;
        EXEC Sp_Quotation_Status @Id;
        SET @Result = :number)",
                {{"number", number}, {"customer", customerId}, {"pieces", PiecesPerLine}});
}

void Trader::release(const QString &contract)
{
    // The flow's id must be stored in the head before the approval runs. This step returns
    // nothing, so a refused approval is thrown inside the batch, which also keeps the booking
    // below from running.
    book(R"(
        DECLARE @Id BIGINT = (SELECT Id FROM OP_Quotation_Head WHERE QuoNumber = :number), @Flow INT, @IsFinal BIT;
        EXEC Sp_BillFlow_Start 'TFrm_Quotation_Input', 'OP_Quotation_Head', 'QuoNumber', :number, '报价合同',
            1, '销售合同审批', '', 1, 6, @Flow OUTPUT;
        UPDATE OP_Quotation_Head SET FlowId = @Flow, ApproveStatus = '待审核' WHERE Id = @Id;
        EXEC Sp_BillConfirm @Flow, '10002', 0, 0, 0, '同意', 'PC', @IsFinal OUTPUT, @RInt OUTPUT, @RValue OUTPUT;
        IF @RInt <> 0 THROW 50000, @RValue, 1;
        UPDATE OP_Quotation_Head SET BookBy = CreateBy, BookTime = GETDATE() WHERE Id = @Id;
        EXEC Sp_Quotation_Status @Id)",
         {{"number", contract}});
}

QString Trader::complete(const QString &contract, int pieces)
{
    return handOver(R"(
        INSERT INTO OE_Order_Complete_Temp (QuoId, LineId, Qty, Weight, Source, Guid)
        SELECT H.Id, L.Id, :pieces, L.Weight * :pieces / L.Qty, 'PC', :guid
        FROM OP_Quotation_Head H JOIN OP_Quotation_Line L ON L.HeadId = H.Id
        WHERE H.QuoNumber = :number)",
                    "EXEC Sp_Order_Complete :guid, 7, '刘建国', 1, @RInt OUTPUT, @RValue OUTPUT",
                    {{"number", contract}, {"pieces", pieces}});
}

QString Trader::deliver(const QString &contract)
{
    // Put before both batches, because variables do not outlive a batch.
    const QString find = R"(
        DECLARE @Id BIGINT, @Customer INT;
        SELECT @Id = Id, @Customer = CustId FROM OP_Quotation_Head WHERE QuoNumber = :number;)";
    // The completions not yet delivered are marked in a separate call before the note is made.
    book(find + "UPDATE OE_Order_Complete SET IsSelect = 1 WHERE QuoId = @Id AND IsDelivery = 0",
         {{"number", contract}});
    return book(find + R"(
        EXEC Sp_Delivery_Make 1, 'H', @Customer, 'byOrder', @Id, 0, 0, 6, '黄丽华', 0, 1, 0, 0,
            @Result OUTPUT, @RInt OUTPUT, @RValue OUTPUT)",
                {{"number", contract}});
}

void Trader::print(const QString &note)
{
    // The print mark is set before the ledger procedure runs. That procedure is given no note
    // number, so the call itself does not limit it to this note.
    book("UPDATE DV_Delivery_Head SET PrintId = 6, PrintBy = '黄丽华', PrintTime = GETDATE() WHERE DeliveryNo = :note",
         {{"note", note}});
    book("EXEC Sp_AR_Make 6, '黄丽华', 1, @RInt OUTPUT, @RValue OUTPUT", {});
}

QString Trader::receive(const QString &note)
{
    // read() returns one column only, so five values travel as one text and are split at the
    // spaces; none of them may contain one. The half is taken of the whole amount, not of what is
    // open: 1130.40 gives 565.20.
    const QStringList row =
        read("SELECT CONCAT(Id, ' ', CustId, ' ', CustNumber, ' ', nrcAmt, ' ', CAST(Amt / 2 AS DECIMAL(15, 2))) "
             "FROM AR_Account_List WHERE DeliveryNo = :note AND nrcAmt > 0",
             {{"note", note}})
            .value(0)
            .split(u' ');
    // Splitting an empty text gives one empty part, so a size of 1 means that no open ledger row
    // was found.
    if (row.size() == 1)
        return {};
    return handOver("INSERT INTO AR_Receipt_Temp (Guid, BookId, nrcAmt, rcAmt) VALUES (:guid, :row, :open, :half)", R"(
        DECLARE @Today DATE = GETDATE();
        EXEC Sp_AR_Receipt 1, :guid, :customer, :code, '货款', @Today, :half, 0, '库存现金', '现金', @Today, '', :guid,
            16, '林秀英', @RInt OUTPUT, @RValue OUTPUT)",
                    {{"row", row[0]}, {"customer", row[1]}, {"code", row[2]}, {"open", row[3]}, {"half", row[4]}});
}

QStringList runTraders(const TestServer &server, int count, const std::function<void(Trader &, int)> &work,
                       const std::function<void()> &meanwhile)
{
    QStringList errors;
    std::mutex errorsLock;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int index = 0; index < count; ++index) {
        // The index is copied, because the loop goes on changing it; the rest is shared by
        // reference and must outlive the threads. The Trader is made inside the thread, so its
        // connection belongs there. Only Error is caught, so the work must throw nothing else.
        threads.emplace_back(QThread::create([&, index] {
            try {
                Trader trader(server);
                work(trader, index);
            } catch (const Error &error) {
                const std::scoped_lock locked(errorsLock);
                errors << error.message();
            }
        }));
        threads.back()->start();
    }
    if (meanwhile)
        meanwhile();
    // After these waits no thread can add an error, so the list is returned without the lock.
    for (const auto &thread : threads)
        thread->wait();
    return errors;
}

} // namespace quvex::test
