/*
 * Writes a customer with one booked contract straight into the database, and moves it through
 * completion, delivery, booking, payment and invoicing by stored procedures. Each step needs the
 * one before: deliver() takes what was finished, markPrinted() books the notes it finds, and pay()
 * and invoice() read the ledger row that this makes. The scripts share the prefix in known, which
 * declares the ids and output variables.
 */
#include "delivery/tests/note_fixture.h"

#include "shell/session/lookups.h"

namespace quvex::test {

namespace {

// Completes an EXEC that stops after its last input argument, and turns a nonzero @RInt into an
// SQL error. The closing semicolon lets another statement follow, as in deliver().
constexpr char OrThrow[] = ", @RInt OUTPUT, @RValue OUTPUT; IF @RInt <> 0 THROW 50000, @RValue, 1;";

} // namespace

NoteStory::NoteStory()
{
    const QStringList ids = clerk.server.rows(R"(
        INSERT INTO BS_Customer_List (CustNumber, CustName, CustAliasName, IsTax) VALUES ('T001', '试模厂', '试模', 1);
        DECLARE @Cust INT = SCOPE_IDENTITY();
        INSERT INTO OP_Quotation_Head (
            QuoNumber, OrgId, OrgName, CustId, CustNumber, CustName, IsTax,
            ApproveStatus, ApproveTime, BookBy, BookTime)
        VALUES ('QT-0001', 1, '恒岳', @Cust, 'T001', '试模厂', 1, '已审核', GETDATE(), '管理员', GETDATE());
        DECLARE @Quo BIGINT = SCOPE_IDENTITY();
        INSERT INTO OP_Quotation_Line (
            HeadId, SteelId, SteelCode, Thick, Width, Length, MPrice, MUnit,
            LineNo, SalesType, WtType, Qty, Weight, NetWeight, PPrice, PUnit, HPrice, HUnit, OtherAmt)
        VALUES (@Quo, 1, 'P20', 20, 100, 200, 10, 'Kg', 1, '光板', '理论', 7, 70, 63, 2, 'Kg', 5, 'Kg', 60),
               (@Quo, 1, 'P20', 30, 100, 200, 10, 'Kg', 2, '粗料', '实重', 2, 20, 19, 15, '件', 0, '件', 0),
               (@Quo, 1, 'P20', 90, 0, 600, 10, 'Kg', 3, '粗料', '实重', 1, 30, 0, 0, '件', 40, '件', 0);
        INSERT INTO OP_Quotation_Line2 (HeadId, ItemName, Qty, Price, Unit, Amt) VALUES (@Quo, '运费', 1, 100, '批', 100);
        SELECT @Cust, @Quo)")[0];
    known = QString("DECLARE @Cust INT = %1, @Quo BIGINT = %2, @RInt INT, @RValue NVARCHAR(500);").arg(ids[0], ids[1]);
    // The customer was written past the program, so its lookups are read again before a window has
    // to offer T001.
    reloadLookups();
}

NoteStory::~NoteStory()
{
    // Runs after each test, so a scenario that leaves the data inconsistent fails even if its own
    // expectations held. A fatal assertion cannot be used in a destructor.
    EXPECT_EQ(clerk.server.brokenChecks(), "");
}

void NoteStory::complete(int pieces)
{
    // The scale shows 10.3 kg a piece where the contract reckons 10: 3 pieces are 30.9 kg against
    // 30, which lets a test tell the two weights apart.
    clerk.sql(known
              + QString(R"(
        INSERT INTO OE_Order_Complete_Temp (Guid, QuoId, LineId, Qty, Weight)
        SELECT 'test', HeadId, Id, %1, %1 * 10.3 FROM OP_Quotation_Line WHERE HeadId = @Quo AND LineNo = 1;
        EXEC Sp_Order_Complete 'test', 1, '管理员', 0)")
                    .arg(pieces)
              + OrThrow);
}

void NoteStory::completeWeighing()
{
    // Both rows carry the tag and the full 51 kg of their joint weighing; the weight counts once,
    // not as 102.
    clerk.sql(known + R"(
        INSERT INTO OE_Order_Complete_Temp (Guid, QuoId, LineId, Qty, IsMerge, MergeTag, MergeWeight)
        SELECT 'test', HeadId, Id, Qty, 1, 'A123B45', 51 FROM OP_Quotation_Line WHERE HeadId = @Quo AND LineNo > 1;
        EXEC Sp_Order_Complete 'test', 1, '管理员', 0)"
              + OrThrow);
}

QString NoteStory::deliver()
{
    // Takes what is finished and not yet delivered, so a later call covers the pieces finished
    // since.
    return clerk.value(known + R"(
        UPDATE OE_Order_Complete SET IsSelect = 1 WHERE CustId = @Cust AND IsDelivery = 0;
        DECLARE @Number NVARCHAR(20);
        EXEC Sp_Delivery_Make 1, 'H', @Cust, 'byCust', 0, 0, 0, 1, '管理员', 0, 1, 0, 0, @Number OUTPUT)"
                       + OrThrow + "SELECT @Number");
}

QString NoteStory::deliverAll()
{
    complete(7);
    completeWeighing();
    return deliver();
}

void NoteStory::markPrinted()
{
    clerk.sql(known + R"(
        UPDATE DV_Delivery_Head SET PrintBy = '黄丽华', PrintTime = GETDATE() WHERE CustId = @Cust;
        EXEC Sp_AR_Make 1, '管理员', 1)"
              + OrThrow);
}

void NoteStory::pay(const QString &deliveryNo)
{
    // Without a ledger row for the note the temporary table stays empty. @Now is a variable
    // because EXEC accepts no function call as an argument.
    clerk.sql(known
              + QString(R"(
        INSERT INTO AR_Receipt_Temp (Guid, BookId, nrcAmt, rcAmt)
        SELECT 'test', Id, nrcAmt, 100 FROM AR_Account_List WHERE DeliveryNo = '%1';
        DECLARE @Now DATETIME = GETDATE();
        EXEC Sp_AR_Receipt 1, 'test', @Cust, 'T001', '货款', @Now, 100, 0, '库存现金', '现金', @Now, '', '', 1, '管理员')")
                    .arg(deliveryNo)
              + OrThrow);
}

void NoteStory::invoice(const QString &deliveryNo)
{
    clerk.sql(known
              + QString(R"(
        INSERT INTO AR_Tax_Temp (Guid, BookId, nicAmt, icAmt)
        SELECT 'test', Id, nicAmt, 100 FROM AR_Account_List WHERE DeliveryNo = '%1';
        DECLARE @Now DATETIME = GETDATE();
        EXEC Sp_AR_Tax 1, 'test', @Cust, 'T001', '货款', @Now, '99000001', 100, 0, '', '', 1, '管理员')")
                    .arg(deliveryNo)
              + OrThrow);
}

Window NoteStory::query(const QString &menuCode)
{
    return clerk.open(menuCode).pick("btnCust", "T001").press("btnQry");
}

Window NoteStory::listUnprinted()
{
    return query("DV_11").tick("chkRePrint", false);
}

Window NoteStory::listPrinted()
{
    return query("DV_11").tick("chkRePrint");
}

QString NoteStory::ledger()
{
    return clerk.sql(known + "SELECT Amt FROM AR_Account_List WHERE CustId = @Cust ORDER BY DeliveryNo");
}

QString NoteStory::delivered()
{
    // Fee lines are included, so the freight adds 1 to the pieces.
    return clerk.sql(known + R"(
        SELECT SUM(Qty), SUM(Weight), SUM(LineAmt) FROM DV_Delivery_Line
        WHERE HeadId IN (SELECT Id FROM DV_Delivery_Head WHERE CustId = @Cust))");
}

} // namespace quvex::test
