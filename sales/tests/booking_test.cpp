/*
 * Books, reopens, deletes and reports contracts through the windows OP_05 and OP_06, and compares
 * messages, grids and printouts with the database. Expected dialogs and printouts are set up
 * before the press that raises them. Each test relies on certain demo contracts being in a known
 * state and adjusts them by SQL where its case needs more. Delivery dates in 2040 stay clear of
 * the check against the current day.
 */
#include "platform/ui/grid/data_grid.h"
#include "tests/support/demo_contracts.h"

namespace quvex::sales {
namespace {

using test::Printout;
using test::Window;
using testing::HasSubstr;

using Booking = test::DemoContracts;

TEST_F(Booking, AStaleListNeitherBooksNorPrintsTwice)
{
    // A contract created today is booked after the question alone; the next test shows the date
    // dialog that an older one gets first.
    change(75, "CreateTime = GETDATE(), DeliveryDate = '2040-01-02', IsQc = 1");
    Window stale = clerk.openElsewhere("OP_05");
    Window list = clerk.open("OP_05");

    desktop.expect("是否确认下单？请选择 ...\n\n合同编号：" + number(75));
    // Only looks at the sheets, so OrderPrintBy stays NULL below. The next test really prints and
    // finds the user's name there.
    const Printout sheets = Printout(desktop).look();
    focus(list, 75).press("btnBook");
    EXPECT_THAT(sheets.text(), HasSubstr(number(75).toStdString()));
    EXPECT_EQ(head(75, "QuoStatus, BookBy, DeliveryDate, OrderPrintBy"), "已下单|管理员|2040-01-02 00:00:00|NULL");
    EXPECT_EQ(line(75, 1, "QuoStatus"), "已下单");
    EXPECT_EQ(clerk.value("SELECT COUNT(*) FROM QC_Certificate_Head WHERE QuoId = 75"), "1");
    EXPECT_FALSE(isListed(list, 75));
    EXPECT_TRUE(isListed(list.press("rbBooked"), 75));
    EXPECT_FALSE(list.isEnabled("btnBook"));

    desktop.expect("是否确认下单");
    // This window was opened before the booking and still offers 75, so the refusal has to come
    // from the contract's present status and not from the list.
    focus(stale, 75).press("btnBook");
    EXPECT_EQ(desktop.takeMessage(), "已重复下单或状态错误 ...");
}

TEST_F(Booking, AnOlderContractsDeliveryDateIsConfirmedFirst)
{
    const QDate today = QDate::currentDate();
    Window list = clerk.open("OP_05");
    desktop.onDialog([&](Window &dialog) {
        EXPECT_EQ(dialog.text("dtpDate"), head(74, "DeliveryDate").left(10));
        test::saveScreen(clerk, "OP_05-date");
        // Yesterday is refused with a message, and the same dialog stays open to take the second
        // date.
        dialog.type("dtpDate", today.addDays(-1).toString(Qt::ISODate)).press("btnOK");
        EXPECT_EQ(desktop.takeMessage(), "订单交期不能小于当天！");
        dialog.type("dtpDate", "2040-03-04").press("btnOK");
    });
    Printout(desktop).print();
    focus(list, 74).press("btnBook");
    EXPECT_EQ(head(74, "QuoStatus, DeliveryDate, OrderPrintBy"), "已下单|2040-03-04 00:00:00|管理员");
}

TEST_F(Booking, AReopenedContractIsADraftAgainUnlessALineIsInUse)
{
    Window lines = clerk.open("OP_06");
    lines.press("btnQry");
    // Both leave the list and lose their flow, but end in different states: 69 is a plain draft
    // again, while 68, which has a line in use, is marked as being changed.
    for (const int id : {69, 68}) {
        desktop.expect("确定要修改【" + number(id) + "】吗").expect("备份成功，请在入单界面修改。");
        focus(lines, id).press("btnEdit");
        EXPECT_FALSE(isListed(lines, id));
    }
    EXPECT_EQ(head(69, "ApproveStatus, FlowId, OrderPrintBy"), "制单|0|NULL");
    EXPECT_EQ(head(68, "ApproveStatus, FlowId, OrderPrintBy"), "改单中|0|NULL");
    EXPECT_EQ(clerk.value("SELECT COUNT(*) FROM OP_Quotation_Head_Log WHERE QuoId IN (68, 69) AND Type = 'Edit'"), "2");
}

TEST_F(Booking, OnlyAContractThatNothingUsesIsDeleted)
{
    Window lines = clerk.open("OP_06");
    desktop.expect("确定要删除");
    focus(lines.press("btnQry"), 68).press("muDelete");
    EXPECT_EQ(desktop.takeMessage(), "第1行已产生后续数据，不可删除！");

    // Removes what was made from contract 70, since a line with later data would block the
    // deletion, as it just did for 68.
    clerk.sql("DELETE AP_ExProd_Line WHERE OrderId = 70");
    // Has to be read now: once the head is deleted, nothing here would tell which flow must be
    // gone with it.
    const QString flow = head(70, "FlowId");
    desktop.expect("确定要删除");
    focus(lines, 70).press("muDelete");
    EXPECT_EQ(desktop.takeMessage(), "销售合同已删除成功！");
    EXPECT_EQ(head(70, "Id") + line(70, 1, "Id") + clerk.sql("SELECT Id FROM SS_BillFlow_List WHERE Id = " + flow), "");
    EXPECT_EQ(clerk.value("SELECT Type FROM OP_Quotation_Head_Log WHERE QuoId = 70"), "Delete");

    // The rights go while the window is open, so its button can still be pressed. The press is
    // refused, the button is then disabled, and the contract keeps its status.
    clerk.revokeButtons();
    desktop.expect("确定要修改").expect("没有权限");
    focus(lines, 69).press("btnEdit");
    EXPECT_FALSE(lines.isEnabled("btnEdit"));
    EXPECT_EQ(head(69, "ApproveStatus"), "已审核");
}

TEST_F(Booking, TheSalesReportAddsUpToTheListedLines)
{
    clerk.sql("UPDATE OP_Quotation_Line SET IsActive = 0, QuoStatus = '已取消' WHERE HeadId = 70 AND LineNo = 2");
    Window lines = clerk.open("OP_06");
    // Taken before the search narrows the list to one order, because the report is compared with
    // the total of all listed lines.
    const double total = lines.press("btnQry").grid()->footerValue("LineAmt");
    test::saveScreen(clerk, "OP_06-filled");

    lines.type("edtOrder", number(70).toLower()).enter("edtOrder");
    EXPECT_EQ(lines.grid().column("LineNo"), (QStringList{"1", "3", "4", "5"}));
    desktop.onDialog([](Window &fees) {
        EXPECT_EQ(fees.grid().footer("Amt"), "40");
        EXPECT_FALSE(fees.isVisible("btnOK") || fees.grid().isEditable(0, "Price"));
        fees.press("btnExit");
    });
    lines.grid().doubleClick(0, "OtherAmt").doubleClick(3, "OtherAmt");

    desktop.onDialog([](Window &pivot) { pivot.close(); });
    lines.press("muAnalyse");

    const Printout report = Printout(desktop).look();
    lines.press("muReport");
    // The report groups thousands and shows two decimals, so the total is formatted likewise:
    // 12345.6 becomes 12,345.60.
    EXPECT_THAT(report.text(),
                HasSubstr("下单金额(元)\t" + QLocale(QLocale::English).toString(total, 'f', 2).toStdString()));
}

} // namespace
} // namespace quvex::sales
