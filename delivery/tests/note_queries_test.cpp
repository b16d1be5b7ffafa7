/*
 * Looks up delivered notes in the query windows DV_10, DV_12 and DV_03 and in the list DV_11, and
 * reads what their previews, reports and dialogs show. Each test has the fixture deliver the whole
 * contract, and then alters the stored data by script before it opens the windows that are to show
 * it.
 */
#include "delivery/tests/note_fixture.h"

namespace quvex::test {
namespace {

using testing::HasSubstr;
using testing::Not;

using NoteQueries = NoteStory;

TEST_F(NoteQueries, TheQueryPreviewsReportsAndTakesRemarks)
{
    deliverAll();
    clerk.sql(known + "UPDATE BS_Customer_List SET IsNoMoney = 1 WHERE Id = @Cust");
    Window notes = query("DV_10");
    const Printout preview = Printout(desktop).look();
    notes.grid("cxGridH").doubleClick(0, "DeliveryNo");
    // This preview shows the amounts although IsNoMoney is set, and cannot be printed from.
    EXPECT_THAT(preview.text(), HasSubstr("1,930.00"));
    EXPECT_FALSE(preview.couldPrint());

    GridDriver lines = notes.grid("cxGridL");
    // The third line has a width of 0 and counts as round stock.
    EXPECT_EQ(lines.column("Shape").mid(0, 3), (QStringList{"方料", "方料", "圆料"}));
    lines.doubleClick(1, "OtherAmt");
    // With chkAll the first remark goes to all lines; the second then replaces it on the focused
    // line alone.
    desktop.onDialog([](Window &dialog) { dialog.type("mmoRemark2", "急件").tick("chkAll").press("Button4"); });
    desktop.onDialog([](Window &dialog) { dialog.type("mmoRemark2", "补货").press("Button4"); });
    notes.press("N1").press("N1");
    EXPECT_EQ(lines.column("Remark2"), (QStringList{"急件", "补货", "急件", "急件"}));

    desktop.onDialog([](Window &fees) {
        // The fees of 60 were never itemised, so the dialog shows them under a general name.
        EXPECT_EQ(fees.grid().cell("Item"), "其它费用");
        fees.close();
    });
    lines.doubleClick(0, "OtherAmt");

    const Printout report = Printout(desktop).look();
    desktop.onDialog([](Window &pivot) { pivot.close(); });
    notes.press("N6").press("N3");
    // Processing is 140 + 30 = 170 and heat treatment 350 + 40 = 390; the 1930 also contains 1210
    // for material and the freight of 100.
    EXPECT_THAT(report.text(), HasSubstr("合计：\t11\t121.00\t170.00\t390.00\t60.00\t1,930.00"));
}

TEST_F(NoteQueries, TheCustomerAndTheOriginDecideOnColumnsAndTemplate)
{
    const QString number = deliverAll();
    clerk.sql(known + R"(
        UPDATE BS_Customer_List SET Attribute3 = '图号', IsNoMoney = 1 WHERE Id = @Cust;
        UPDATE DV_Delivery_Line SET Attribute3 = 'A-17' WHERE QuoId = @Quo AND LineNo = 1;
        INSERT INTO DV_Delivery_Head (DeliveryNo, BillType, CustId, CustNumber) VALUES ('HT-1', '退货单', @Cust, 'T001');
        INSERT INTO DV_Delivery_Line (HeadId, SortNo, SteelDesc, Qty, LineAmt)
        VALUES (SCOPE_IDENTITY(), 1, '退回边料', 1, -80))");
    Window list = listUnprinted();
    EXPECT_TRUE(list.grid("tbLine").captions().contains("项目名称"));
    const Printout handMade = Printout(desktop).look();
    // A tick in chkPrice leaves the amounts out, so they appear in this preview and not in the
    // next.
    list.tick("chkPrice", false).press("btnPrint");
    EXPECT_THAT(handMade.text(), HasSubstr("退回边料"));
    EXPECT_THAT(handMade.text(), HasSubstr("负捌拾元整"));
    const Printout withoutAmounts = Printout(desktop).look();
    list.tick("chkPrice").press("btnPrint");
    EXPECT_THAT(withoutAmounts.text(), testing::AllOf(HasSubstr("退回边料"), testing::Not(HasSubstr("捌拾"))));

    // The columns follow the focused note: 图号 is the customer's own caption for Attribute3, while
    // 项目名称 was shown for the hand-made note.
    list.grid().focusRow("DeliveryNo", number);
    EXPECT_EQ(list.grid("tbLine").captions().last(), "图号");
    EXPECT_FALSE(list.grid("tbLine").captions().contains("项目名称"));
    const Printout plain = Printout(desktop).look();
    list.press("btnPrint");
    EXPECT_THAT(plain.text(), HasSubstr("图号：A-17"));
    EXPECT_THAT(plain.text(), Not(HasSubstr("1,930")));
}

TEST_F(NoteQueries, ANoteMadeOutToAnotherCustomerIsFoundAndBookedUnderThatOne)
{
    const QString number = deliverAll();
    markPrinted();
    // An empty @RValue means that the change was accepted.
    EXPECT_EQ(clerk.value(known + R"(
        DECLARE @Ids NVARCHAR(20) = (SELECT Id FROM DV_Delivery_Head WHERE CustId = @Cust);
        DECLARE @Company NVARCHAR(100) = (SELECT OrgName FROM BS_Org_List WHERE Id = 1);
        EXEC Sp_Cust_Change 1, @Ids, 2, @Company, @RInt OUTPUT, @RValue OUTPUT;
        SELECT @RValue)"),
              "");

    Window notes = query("DV_10");
    EXPECT_EQ(notes.grid("cxGridH").rowCount(), 0);
    GridDriver summary = notes.pick("btnCust", "K0002").press("btnQry").grid("cxGridH");
    EXPECT_EQ(summary.focusRow("DeliveryNo", number).cell("CustAliasName"), "博远塑胶");
    const Printout preview = Printout(desktop).look();
    notes.press("N4");
    EXPECT_THAT(preview.text(), HasSubstr("深圳市博远塑胶模具有限公司"));
    EXPECT_EQ(notes.grid("cxGridL").column("DeliveryNo").count(number), 4);

    // An edit withdraws the ledger row and makes it anew.
    Window list = clerk.open("DV_11").type("edtBillNo", number).tick("chkRePrint");
    const Printout note = Printout(desktop).print();
    list.press("btnPrint");
    EXPECT_THAT(note.printedText(), HasSubstr("深圳市博远塑胶模具有限公司"));
    // Confirming books the note again, and the new row has to go to K0002 with the same 1930.
    list.press("btnEdit").press("btnConfirm");
    EXPECT_EQ(clerk.sql("SELECT CustNumber, Amt FROM AR_Account_List WHERE DeliveryNo = '" + number + "'"),
              "K0002|1930.00");
}

TEST_F(NoteQueries, CouriersAndDriversAreFoundByWhatTheyScanned)
{
    const QString number = deliverAll();
    markPrinted();
    clerk.sql(known + R"(
        UPDATE DV_Delivery_Head
        SET KDCom = 'JD', KDNum = 'JD77881234', KDState = '派送中',
            DriverBy = '临时工', DriverCode = '9', DriverTime = GETDATE()
        WHERE CustId = @Cust)");

    Window couriers = clerk.open("DV_12");
    EXPECT_TRUE(couriers.items("cbbKDState").contains("派送中"));
    // A fragment from the middle of JD77881234 is enough to find the note; choosing another
    // courier then empties the list.
    EXPECT_EQ(couriers.type("edtNumber", "778812").enter("edtNumber").grid().column("DeliveryNo"), QStringList{number});
    EXPECT_EQ(couriers.pick("cbbKDCom", "顺丰速运").enter("cbbKDCom").grid().rowCount(), 0);

    Window drivers = clerk.open("DV_03");
    EXPECT_EQ(drivers.type("cbbDriver", "临时工").press("btnQry").grid().column("Weight"), QStringList{"121"});
    const Printout report = Printout(desktop).look();
    drivers.press("Button4");
    // The 10 pieces are 7 + 2 + 1, without the 1 for the freight that delivered() would count.
    EXPECT_THAT(report.text(), HasSubstr("临时工\t1\t1\t1\t10\t121.00"));
    EXPECT_THAT(report.text(), HasSubstr(number.toStdString()));
}

} // namespace
} // namespace quvex::test
