/*
 * Books contracts of its own and follows them through the progress list OE_05, the order list
 * OE_07 and the value list OE_10. Lines are booked and altered directly in the database, then
 * looked up in the windows and compared with what the grids, printouts and tables hold. Progress
 * adds sendOut to the Workshop fixture for pieces given to suppliers. Dialog handlers, expected
 * questions and Printout objects are prepared before the press that triggers them.
 */
#include "production/tests/workshop_fixture.h"

namespace quvex::production {
namespace {

using test::GridDriver;
using test::Printout;
using test::Window;
using testing::HasSubstr;

class Progress : public test::Workshop
{
protected:
    // Writes one outsourcing bill with a single line and, if any pieces are back, a completion row
    // for them. SCOPE_IDENTITY is read after each insert, first for the bill and then for its
    // line, so the order of the statements matters. Supplier and piece count together form the
    // bill number.
    void sendOut(const QString &lineId, const QString &supplier, int pieces, int back)
    {
        clerk.sql(QString(R"(
            INSERT INTO AP_ExProd_Head (BillNo, SupAliasName) VALUES ('TEST-%2%3', '%2');
            DECLARE @Id BIGINT = SCOPE_IDENTITY();
            INSERT INTO AP_ExProd_Line (HeadId, OrderId, LineId, Qty)
            SELECT @Id, HeadId, Id, %3 FROM OP_Quotation_Line WHERE Id = %1;
            SET @Id = SCOPE_IDENTITY();
            IF %4 > 0 INSERT INTO AP_ExProd_CompLine (HeadId, ExLineId, Qty) VALUES (0, @Id, %4))")
                      .arg(lineId, supplier)
                      .arg(pieces)
                      .arg(back));
    }
};

TEST_F(Progress, OpenLinesAreChosenByTheirDeliveryDate)
{
    const int late = book("QT-1", "(1, 5, 100, '理论')");
    const int due = book("QT-2", "(1, 5, 100, '理论')");
    const int heat = book("RT-3", "(1, 5, 100, '理论')");
    const int reopened = book("QT-4", "(1, 5, 100, '理论')");
    change(late, "DeliveryDate = DATEADD(DAY, -2, GETDATE())");
    change(heat, "DeliveryDate = DATEADD(DAY, 1, GETDATE()), ApproveStatus = '改单中'");
    change(reopened, "ApproveStatus = '改单中'");

    Window list = clerk.open("OE_05").press("btnQry");
    // Gives one mark per contract in the order late, due, heat, reopened, so "-x--" means that
    // only due is listed.
    const auto listed = [&] {
        QString marks;
        for (const int id : {late, due, heat, reopened})
            marks += isListed(list, id) ? 'x' : '-';
        return marks;
    };
    // A contract being changed leaves the list if it is QT-4, but RT-3 stays although it has the
    // same status.
    EXPECT_EQ(listed(), "xxx-");
    EXPECT_EQ(focus(list, late).grid().cell("days"), "2");
    // Without these two boxes the overdue contract and the one due tomorrow disappear, and only
    // the one due today is left.
    list.tick("chkGQ", false).tick("chkYQ", false);
    EXPECT_EQ(listed(), "-x--");
    EXPECT_EQ(list.tick("chkDQ", false).grid().rowCount(), 0);
}

TEST_F(Progress, APieceIsSmallUpToFifteenKilograms)
{
    // The last number is the weight of the whole line, so the limit is tested per piece: 30 / 2 =
    // 15 is still small, 30.002 / 2 = 15.001 is large, and 2 / 4 = 0.5 is small.
    const int id = book("QT-1", "(1, 2, 30, '理论'), (2, 2, 30.002, '理论'), (3, 4, 2, '理论')");
    const QStringList flags{"小件", "大件", "小件"};
    EXPECT_EQ(clerk.open("OE_05").pick("cbbOrder", "QT-1").grid().column("SizeFlag"), flags);
    // The workshop's sheets and the outsourcing picker read the same rule line by line.
    EXPECT_EQ(clerk.value(QString("SELECT STRING_AGG(CONCAT(dbo.Fn_Order_Attribute1(Id), dbo.Fn_GetSizeFlag(Id)), ' ') "
                                  "WITHIN GROUP (ORDER BY LineNo) FROM OP_Quotation_Line WHERE HeadId = %1")
                              .arg(id)),
              "1小件 0大件 1小件");
    // An id that matches no line gives 0, the same answer as a large piece.
    EXPECT_EQ(clerk.value("SELECT dbo.Fn_Order_Attribute1(-1)"), "0");
}

TEST_F(Progress, ThePlannerNotesDatesCancelsALineAndPrints)
{
    const int id = book("QT-1", "(1, 3, 100, '理论'), (2, 4, 10, '理论')");
    change(id, "CustAliasName = '试制'");
    Window list = clerk.open("OE_05").pick("cbbOrder", "QT-1");
    GridDriver lines = list.grid();

    // The note goes to every line of the contract unless chkAll is cleared, as the second dialog
    // does. The apostrophe in the remark tests the quoting.
    desktop.onDialog(
        [](Window &dialog) { dialog.type("dtpDate", "2040-01-02").type("mmoRemark", "等'料").press("Button1"); });
    lines.chooseFromMenu("跟单备注");
    EXPECT_EQ(lines.column("PlanRemark"), QStringList({"等'料", "等'料"}));
    desktop.onDialog([](Window &dialog) {
        dialog.type("dtpDate", "").type("mmoRemark", "").tick("chkAll", false).press("Button1");
    });
    lines.focusRow(1).chooseFromMenu("跟单备注");
    EXPECT_EQ(line(id, 1, "PlanBy, PlanDate"), "管理员|2040-01-02 00:00:00");
    EXPECT_EQ(line(id, 2, "PlanDate, PlanRemark"), "NULL|NULL");

    desktop.expect("确定取消当前项吗");
    list.press("btnDelete");
    EXPECT_EQ(lines.column("LineNo"), QStringList{"1"});
    // The cancelled line vanishes from the grid but stays in the table, marked inactive.
    EXPECT_EQ(line(id, 2, "IsActive, QuoStatus, UpdateBy"), "0|已取消|管理员");

    const Printout summary = Printout(desktop).look();
    list.press("N2");
    // Weighing by the rounded piece would give 3 × 33.33 = 99.99 instead of 100.00.
    EXPECT_THAT(summary.text(), HasSubstr("无\t试制\t7\t3\t100.00"))
        << "the open pieces weigh what the line weighs, not 3 × 33.33";
    const Printout sheet = Printout(desktop).look();
    // Backspace takes the chosen order out of the filter, so the sheet covers contract 72 as well
    // as QT-1.
    list.key("cbbOrder", Qt::Key_Backspace).press("btnPrint");
    EXPECT_THAT(sheet.text(), testing::AllOf(HasSubstr("等'料"), HasSubstr(number(72).toStdString())));
}

TEST_F(Progress, EveryListCountsThePiecesThatWereSentOut)
{
    const int id = book("QT-1", "(1, 6, 100, '理论')");
    sendOut(line(id, 1, "Id"), "甲", 2, 1);
    sendOut(line(id, 1, "Id"), "乙", 3, 0);
    sendOut(line(id, 1, "Id"), "甲", 1, 1);

    // Sent out are 2 + 3 + 1 = 6 pieces and back are 1 + 0 + 1 = 2, which leaves 4 outstanding.
    EXPECT_EQ(clerk.open("OE_05").pick("cbbOrder", "QT-1").grid().cell("ExUnQty"), "4");

    GridDriver booked = clerk.open("OE_07").type("edtOrder", "qt-1").press("btnQry").grid();
    // The first supplier has two bills but is named once.
    EXPECT_EQ(booked.cell("SupAliasName"), "甲/乙");
    EXPECT_EQ(booked.cell("ExQty") + '|' + booked.cell("ExComQty"), "6|2");

    Window value = clerk.open("OE_10");
    // The contract was booked just now, so it belongs to the current month and must be absent from
    // the previous one.
    EXPECT_FALSE(
        isListed(value.type("dtpDate", QDate::currentDate().addMonths(-1).toString("yyyy-MM")).press("btnQry"), id));
    value.type("dtpDate", QDate::currentDate().toString("yyyy-MM")).press("btnQry");
    focus(value, id);
    // The weight per piece is 100 / 6, rounded to 16.67.
    EXPECT_EQ(value.grid().cell("comQty") + '|' + value.grid().cell("pWeight"), "6|16.67");

    // The completion rows made by sendOut all carry HeadId 0, so this one condition removes them.
    clerk.sql("DELETE AP_ExProd_CompLine WHERE HeadId = 0");
}

TEST_F(Progress, FreeTextsAreCorrectedUntilSomethingIsDelivered)
{
    const int id = book("QT-1", "(1, 6, 100, '理论'), (2, 1, 10, '理论')");
    clerk.sql(QString(R"(
        UPDATE BS_Customer_List SET Attribute1 = '零件', Attribute2 = '', Attribute3 = '料号' WHERE Id = 1;
        UPDATE OP_Quotation_Line SET Attribute2 = '旧', ProdRemark = '急' WHERE HeadId = %1)")
                  .arg(id));
    Window list = clerk.open("OE_07").press("btnQry");
    desktop.onDialog([](Window &dialog) {
        EXPECT_FALSE(dialog.isEnabled("edtAttribute2"));
        dialog.type("edtCustPo", "PO'7").type("mmoRemark", "去毛刺").type("edtAttribute3", "A-3").press("btnOK");
    });
    list.grid().focusRow(list.grid().findRow("QuoNumber", "QT-1") + 1);
    list.press("muCorrect");
    // The grid joins the line's remark and its production remark with a semicolon.
    EXPECT_EQ(list.grid().cell("CustPo") + '|' + list.grid().cell("Remark2"), "PO'7|去毛刺;急");
    // The disabled box leaves the old Attribute2 as it was, while Attribute3 takes the new text.
    EXPECT_EQ(line(id, 2, "Attribute2, Attribute3"), "旧|A-3");
    EXPECT_EQ(line(id, 1, "Remark"), "");

    // Contract 63 already has a delivery, and the correction is refused before any dialog opens.
    focus(list, 63).press("muCorrect");
    EXPECT_EQ(desktop.takeMessage(), "已产生送货数据，不可修改 ...");
    EXPECT_EQ(list.grid().cell("DeliveryNo"), clerk.value("SELECT DeliveryNo FROM OE_Order_Complete WHERE QuoId = 63"));
}

TEST_F(Progress, TheOrderListPrintsAsTheGridIsSortedAndDeletesAContract)
{
    const int id = book("QT-1", "(1, 6, 100, '理论'), (2, 1, 10, '理论')");
    Window list = clerk.open("OE_07").press("btnQry");
    list.grid().clickHeader("QuoNumber");
    const Printout sheet = Printout(desktop).look();
    list.press("btnPrint");
    // The first numbered row on paper must be the grid's top row after the sort, whichever
    // contract that is.
    EXPECT_THAT(sheet.text(), HasSubstr("\n1\t" + list.grid().cell(0, "QuoNumber").toStdString()));

    desktop.expect("确定要删除【QT-1】");
    focus(list, id).press("muDelete");
    EXPECT_EQ(desktop.takeMessage(), "销售合同已删除成功！");
    // Both lines of the contract go at once, although only one row was focused.
    EXPECT_EQ(list.grid().findRow("QuoNumber", "QT-1"), -1);
}

} // namespace
} // namespace quvex::production
