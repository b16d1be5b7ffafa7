/*
 * Takes outsourcing orders through the windows as a clerk would: entering, submitting, approving,
 * taking pieces back, cancelling and printing. Results are read from the grids and straight from
 * the tables, so both what is shown and what is stored are checked. Replies to dialogs are queued
 * on `desktop` before the press that raises them, and messages are taken after it. A newly saved
 * order is expected to have the id 15, which the tests use as a literal.
 */
#include "purchasing/outsourcing/outsourcing_rules.h"
#include "purchasing/tests/buying_fixture.h"

namespace quvex::purchasing {
namespace {

using test::GridDriver;
using test::Printout;
using test::Window;
using testing::HasSubstr;

TEST(OutsourcingRules, AmountsFollowTheUnitAndReturnsWeighTheirShare)
{
    // The arguments are price, unit, pieces and weight. "Kg" charges 2.5 × 10.004 = 25.01, "件"
    // charges 2.5 × 3 = 7.5, and "批" yields 0.
    EXPECT_EQ(processingAmount(2.5, "Kg", 3, 10.004), 25.01);
    EXPECT_EQ(processingAmount(2.5, "件", 3, 10.004), 7.5);
    EXPECT_EQ(processingAmount(2.5, "批", 3, 10.004), 0);
    // One piece out of three that weigh 10 together, rounded to two decimals.
    EXPECT_EQ(returnedWeight(1, 3, 10), 3.33);
}

class Outsourcing : public BuyingFixture
{
protected:
    QString billNo(int id) { return order(id, "BillNo"); }
    // `columns` is pasted into the statement, so it may be a list or an expression. The cells come
    // back joined by "|", and an order that does not exist gives an empty string.
    QString order(int id, const QString &columns)
    {
        return clerk.sql(QString("SELECT %1 FROM AP_ExProd_Head WHERE Id = %2").arg(columns).arg(id));
    }

    /// Begins order 15 with those rows of contract 72.
    Window newOrder(const QList<int> &rows)
    {
        // The supplier and the type of processing are picked before btnInsert. The reply to the
        // line picker is queued first, since that press opens it.
        Window editor = clerk.open("AP_01");
        editor.press("btnNew").pick("cbbSupNumber", "W001").pick("cbbExProdType", "热处理");
        pickLines(72, rows);
        return editor.press("btnInsert");
    }

    void confirmReturn(Window &returns)
    {
        desktop.expect("是否提交数据");
        returns.press("btnConfirm");
    }

    /// Cancels the focused line of the list, and returns what is said to that.
    QString cancel(Window &list, bool wholeOrder = false)
    {
        // A refused cancellation leaves the dialog open after btnOK, and it must then be closed by
        // btnCancel before the menu command can return. The captures by reference hold because the
        // dialog is answered before this method ends.
        desktop.onDialog([&](Window &dialog) {
            test::saveScreen(clerk, "AP_05-cancel");
            if (dialog.tick("chkAll", wholeOrder).press("btnOK").isOpen())
                dialog.press("btnCancel");
        });
        list.grid().chooseFromMenu("取消外发");
        return desktop.takeMessage();
    }
};

TEST_F(Outsourcing, TenPiecesGoOutAndFourComeBack)
{
    Window editor = newOrder({0});
    GridDriver lines = editor.grid("tbLine");
    // The weight can be typed only once IsHandWt is ticked, so the tick comes before it in the
    // next statement.
    EXPECT_FALSE(lines.isEditable(0, "Weight"));
    lines.type("Qty", 10).tick(0, "IsHandWt").type("Weight", 50).type("Price", 6);
    // By pieces the line costs 10 × 6 = 60. Switching the unit to Kg charges the typed weight
    // instead, 50 × 6 = 300.
    EXPECT_EQ(lines.cell("LineAmt"), "60.00");
    EXPECT_EQ(lines.type("Unit", "Kg").cell("LineAmt"), "300.00");
    test::saveScreen(clerk, "AP_01-new");
    submit(editor.press("btnSave"));
    EXPECT_EQ(order(15, "SupId, IsTax, PaymentType, OrgId, ApproveStatus"), "4|1|月结60天|1|待审核");

    Window inbox = clerk.open("AP_02");
    inbox.grid().focusRow("BillNo", billNo(15));
    approve(inbox);

    Window returns = clerk.open("AP_04");
    returns.press("btnConfirm");
    EXPECT_EQ(desktop.takeMessage(), "未勾选任何项目，请检查 ...");
    GridDriver open = returns.grid().focusRow("BillNo", billNo(15));
    open.tick(open.focusedRow()).type("Qty2", 4);
    confirmReturn(returns);
    // After the return the line is still listed with 10 - 4 = 6 pieces open, and Qty2 proposes
    // those 6 for the next return.
    EXPECT_EQ(open.focusRow("BillNo", billNo(15)).cell("unComQty") + "/" + open.cell("Qty2"), "6/6");
    const QString lastPayable = "SELECT TOP 1 BillType, SupNumber, Qty, Weight, Amt, nrcAmt, nicAmt "
                                "FROM AP_Account_List ORDER BY Id DESC";
    // Four of ten pieces take 4/10 of the 50 kg, which is 20 kg, and 20 × 6 = 120.
    const QString booked = "外发回货|W001|4|20.000|120.00|120.00|120.00";
    EXPECT_EQ(clerk.sql(lastPayable), booked);

    // Seven pieces are more than the six still open. The newest payable must stay the one from the
    // first return, which shows that the refusal booked nothing.
    open.tick(open.focusedRow()).type("Qty2", 7);
    confirmReturn(returns);
    EXPECT_EQ(desktop.takeMessage(), "外发单" + billNo(15) + "第1行本次收货7件，超过未收货的6件，请检查 ...");
    EXPECT_EQ(clerk.sql(lastPayable), booked);

    Window list = clerk.open("AP_05");
    list.grid().focusRow("BillNo", billNo(15));
    EXPECT_EQ(cancel(list), "已有回货记录，不可取消外发！");

    GridDriver returned = clerk.open("AP_03").press("btnQry").grid().focusRow("OrderNo", number(72));
    EXPECT_EQ(returned.cell("Qty") + " " + returned.cell("Amt"), "4 120.00");
    test::saveScreen(clerk, "AP_03-filled");
}

TEST_F(Outsourcing, AReturnIsChargedExactlyAndItsPayableToTheCent)
{
    // Seven pieces of 86.5 kg do not divide evenly, so this order shows where rounding happens.
    Window editor = newOrder({0});
    editor.grid("tbLine").type("Qty", 7).tick(0, "IsHandWt").type("Weight", 86.5).type("Price", 3.2).type("Unit", "Kg");
    submit(editor.press("btnSave"));
    Window inbox = clerk.open("AP_02");
    inbox.grid().focusRow("BillNo", billNo(15));
    approve(inbox);

    Window returns = clerk.open("AP_04");
    GridDriver open = returns.grid().focusRow("BillNo", billNo(15));
    open.tick(open.focusedRow()).type("Qty2", 4);
    confirmReturn(returns);
    // Qty2 is not typed this time: the second return takes the three pieces that are left.
    open.focusRow("BillNo", billNo(15)).tick(open.focusedRow());
    confirmReturn(returns);

    GridDriver returned = clerk.open("AP_03").press("btnQry").grid();
    const auto shown = [&](int row) {
        return returned.cell(row, "Qty") + " " + returned.cell(row, "Weight") + " " + returned.cell(row, "Amt");
    };
    const int last = returned.rowCount() - 1;
    // 86.5 × 4/7 is rounded to 49.43 before it is priced, and 49.43 × 3.2 = 158.176 is shown
    // unrounded. The other three pieces weigh 37.07, and both weights add up to 86.50 again.
    EXPECT_EQ(shown(last - 1) + ", " + shown(last), "4 49.43 158.176, 3 37.07 118.624");
    // The payables round the amounts to cents, 158.18 and 118.62, which still add up to 86.5 × 3.2
    // = 276.80. The condition on BillId keeps to the returns made here.
    EXPECT_EQ(clerk.sql("SELECT Weight, Amt FROM AP_Account_List WHERE BillType = '外发回货' AND BillId > 11 "
                        "ORDER BY Id"),
              "49.430|158.18\n37.070|118.62");
}

TEST_F(Outsourcing, LinesStayNumberedAndKeepTheirContractLinesInProduction)
{
    Window editor = newOrder({0, 1});
    pickLines(72, {1, 2});
    GridDriver lines = editor.press("btnInsert").grid("tbLine");
    // F8 appends a copy of the first line, giving 1 2 3 1. Deleting row 1 leaves 1 3 1, and SortNo
    // is renumbered without a gap.
    lines.focusRow(0).press(Qt::Key_F8).focusRow(1);
    editor.press("btnDelItem");
    EXPECT_EQ(lines.column("SortNo").join(' ') + " of " + lines.column("LineNo").join(' '), "1 2 3 of 1 3 1");

    // G001 is a supplier, but not one that this box accepts for processing, so typing its number
    // does not get past the check at saving.
    editor.type("cbbSupNumber", "G001").press("btnSave");
    EXPECT_EQ(desktop.takeMessage(), "供应信息不正确，请检查 ...");
    editor.pick("cbbSupNumber", "W002").press("btnSave");
    EXPECT_EQ(editor.text("cbbTax"), "无表头");
    const QString statuses = "SELECT QuoStatus FROM OP_Quotation_Line WHERE HeadId = 72 ORDER BY LineNo";
    EXPECT_EQ(clerk.sql(statuses), "生产中\n已下单\n生产中");

    editor.press("btnDelete").press("btnSave");
    EXPECT_EQ(order(15, "Id"), "");
    EXPECT_EQ(clerk.sql(statuses), "已下单\n已下单\n已下单");
}

TEST_F(Outsourcing, OneConfirmationMakesAReturnAndAPayableForEachProcessor)
{
    // This second AP_04 is opened before the return and keeps showing lines that the other window
    // is about to take back.
    Window stale = clerk.openElsewhere("AP_04");
    Window returns = clerk.open("AP_04");
    returns.grid().tickAll();
    confirmReturn(returns);
    EXPECT_EQ(returns.grid().rowCount(), 0);

    // The row is still there to be ticked, so the refusal must come from comparing with the stored
    // open quantity at confirmation.
    stale.grid().tick(0);
    confirmReturn(stale);
    EXPECT_THAT(desktop.takeMessage().toStdString(), HasSubstr("超过未收货的0件"));
    // IIF reduces nicAmt to zero or not zero, so the test needs no exact amounts: it is zero for
    // the processor without tax.
    EXPECT_EQ(clerk.sql("SELECT SupNumber, IsTax, IIF(nicAmt = 0, 0, 1) FROM AP_Account_List "
                        "WHERE BillType = '外发回货' AND BillId > 11 ORDER BY BillId"),
              "W001|1|1\nW002|0|0");
}

TEST_F(Outsourcing, ARejectedOrderIsNeitherListedNorTakenBack)
{
    Window returns = clerk.open("AP_04");
    // The line is ticked while the order is still approved. Its status changes behind the open
    // window, so confirming has to check it again.
    returns.grid().tick(returns.grid().findRow("BillNo", billNo(12)));
    clerk.sql("UPDATE AP_ExProd_Head SET ApproveStatus = '被驳回' WHERE Id = 12");
    confirmReturn(returns);
    EXPECT_EQ(desktop.takeMessage(), "外发单" + billNo(12) + "未审核，不可收货！");

    EXPECT_EQ(returns.press("btnQry").grid().findRow("BillNo", billNo(12)), -1);
    EXPECT_EQ(clerk.open("AP_05").grid().findRow("BillNo", billNo(12)), -1);
}

TEST_F(Outsourcing, TheHeadIsCancelledWithItsLastLine)
{
    // The flow id must be read now, because the head that holds it is gone by the last check.
    const QString flow = order(12, "FlowId");
    Window list = clerk.open("AP_05");
    list.pick("cbbStatus", "未收货").press("btnQry").grid().focusRow("BillNo", billNo(11));
    EXPECT_EQ(cancel(list, true), "已有回货记录，不可取消外发！");

    list.grid().focusRow("BillNo", billNo(12));
    EXPECT_EQ(cancel(list), "数据删除成功，请核对！");
    // One of the order's three lines is cancelled: two stay listed, and its contract line gets
    // back the status it had before it was sent out.
    EXPECT_EQ(list.grid().column("BillNo").count(billNo(12)), 2);
    EXPECT_EQ(line(71, 4, "QuoStatus"), "已下单");

    list.grid().focusRow("BillNo", billNo(12));
    EXPECT_EQ(cancel(list, true), "数据删除成功，请核对！");
    EXPECT_EQ(order(12, "Id") + clerk.sql("SELECT Id FROM SS_BillFlow_List WHERE Id = " + flow), "");
}

TEST_F(Outsourcing, AReprintNamesBothPrintersAndKeepsTheFirst)
{
    Window list = clerk.open("AP_05");
    const auto print = [&](int id) {
        // The printout has to be set up before btnPrint is pressed, and its text is read once the
        // sheet has been printed.
        const Printout sheet = Printout(desktop).print();
        list.grid().focusRow("BillNo", billNo(id));
        list.press("btnPrint");
        return sheet.text();
    };
    EXPECT_THAT(print(12), testing::AllOf(HasSubstr("金刚热处理"), testing::Not(HasSubstr("重印"))));
    EXPECT_EQ(list.grid().cell("PrintBy"), "管理员");
    // Order 11 already has a PrintBy. The sheet names that person as printer and the clerk as
    // reprinter, and the stored name stays.
    EXPECT_THAT(print(11), testing::AllOf(HasSubstr("列印：何文斌"), HasSubstr("重印：管理员")));
    EXPECT_EQ(order(11, "PrintBy"), "何文斌");
}

TEST_F(Outsourcing, AnOrderThatIsApprovedAtOnceIsPrintedAtOnce)
{
    // Without a flow and with FlowType 0, submitting approves the order at once.
    clerk.sql(R"(
        DELETE SS_FrmFlow_Head WHERE FormName = 'Frm_Order_Out_Input';
        UPDATE SS_Menu_List SET FlowType = 0 WHERE FormClass = 'TFrm_Order_Out_Input')");
    Window editor = clerk.open("AP_01");
    editor.grid().focusRow("BillNo", billNo(14));
    desktop.expect("是否提交单据");
    // The sheet is printed during the submission itself, so the printout must be ready before
    // btnSubmit.
    const Printout sheet = Printout(desktop).print();
    editor.press("btnSubmit");
    EXPECT_THAT(sheet.text(), HasSubstr("力锋深孔"));
    EXPECT_EQ(order(14, "ApproveStatus, PrintBy"), "已审核|管理员");
}

} // namespace
} // namespace quvex::purchasing
