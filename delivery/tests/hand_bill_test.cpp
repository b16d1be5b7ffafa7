/*
 * Takes hand-written delivery bills from entry in DV_04 through approval in DV_05 to the delivery
 * note they produce and its receivable. Several tests start from one known line of 6.28 kg and
 * follow its amount from the editor grid into the note. A bill has to be saved before it is
 * submitted, and its note exists only after the last approval.
 */
#include "delivery/tests/approval_steps.h"
#include "tests/support/print_driver.h"

namespace quvex::delivery {
namespace {

using test::GridDriver;
using test::Window;

class HandBills : public test::DemoContracts
{
protected:
    /// Begins a bill with one line: two blocks of P20 that weigh 6.28 kg.
    GridDriver begin(const QString &customer, const QString &type)
    {
        editor.press("btnNew").pick("cbbCustNumber", customer).type("cbbBillType", type).press("btnInsert");
        GridDriver lines = editor.grid("tbLine");
        // A block of 20 x 100 x 200 mm is 400 cubic cm, or 3.14 kg at 7.85 g per cubic cm, and two
        // make 6.28 kg.
        lines.type("SteelCode", "P20").type("Thick", 20).type("Width", 100).type("Length", 200).type("Qty", 2);
        return lines;
    }

    QString save()
    {
        editor.press("btnSave");
        return editor.text("edtBillNo");
    }

    void approveAtOnce()
    {
        // Without the flow and with FlowType 0, submitting approves the bill straight away, with
        // no inbox in between.
        clerk.sql("DELETE SS_FrmFlow_Head WHERE Id = 3; UPDATE SS_Menu_List SET FlowType = 0 WHERE MenuCode = 'DV_04'");
    }

    QString stateOf(const QString &bill)
    {
        return clerk.value("SELECT ApproveStatus FROM DV_Delivery_Hand_Head WHERE BillNo = '" + bill + "'");
    }

    QString noteOf(const QString &bill, const QString &columns)
    {
        return clerk.sql("SELECT " + columns + " FROM DV_Delivery_Head H JOIN DV_Delivery_Line L ON L.HeadId = H.Id "
                         + "WHERE H.SourceBill = '" + bill + "' ORDER BY L.SortNo");
    }

    Window editor = clerk.open("DV_04");
};

TEST_F(HandBills, ALineIsWeighedByItsShapeAndChargedByItsUnits)
{
    GridDriver lines = begin("K0003", "送货单");
    EXPECT_EQ(lines.cell("SteelNo") + "|" + lines.cell("Weight"), "P20|6.28");
    EXPECT_FALSE(lines.isEditable(0, "Weight"));
    EXPECT_FALSE(lines.isEditable(0, "LineAmt"));

    // 10 x 6.28 kg is 62.80, plus 3 for each of 2 pieces gives 68.80. By the piece it is 10 x 2 +
    // 6 = 26.00, and by the metre only the 6.00 for the pieces is left.
    EXPECT_EQ(lines.type("Price", 10).type("PPrice", 3).cell("LineAmt"), "68.80");
    EXPECT_EQ(lines.type("Unit", "件").cell("LineAmt"), "26.00");
    EXPECT_EQ(lines.type("Unit", "米").cell("LineAmt"), "6.00");

    // Width 0 makes Thick the diameter of a round bar: 3.14 / 4 x 10 cm x 10 cm x 100 cm x 7.85 g
    // is 61.62 kg. With IsRing the width of 50 is the hole, which takes a quarter away and leaves
    // 46.22.
    EXPECT_EQ(lines.type("Thick", 100).type("Width", 0).type("Length", 1000).type("Qty", 1).cell("Weight"), "61.62");
    EXPECT_EQ(lines.type("Width", 50).tick(0, "IsRing").cell("Weight"), "46.22");
    // A weight typed by hand stays at 50 although Qty changes. Once unticked it is worked out
    // again: two rings weigh 92.43, shown as 92 without decimals.
    EXPECT_EQ(lines.tick(0, "IsHandWt").type("Weight", 50).type("Qty", 2).cell("Weight"), "50");
    editor.pick("cbbWeightDigit", "0");
    EXPECT_EQ(lines.untick(0, "IsHandWt").cell("Weight"), "92");

    lines.press(Qt::Key_F8).type("SteelNo", "718");
    EXPECT_EQ(lines.column("LineNo").join(','), "1,2");
    EXPECT_EQ(lines.column("SteelCode").join(','), "P20,718H");

    editor.press("btnInsert");
    lines.type("SteelDesc", "废料").type("Price", 2).type("Weight", 15.5);
    EXPECT_EQ(lines.cell("LineAmt"), "31.00");
    test::saveScreen(clerk, "DV_04-new");
    desktop.expect("已经变更", Answer::No);
    editor.press("btnBack");
}

TEST_F(HandBills, ASaveNamesTheFirstFault)
{
    const auto refusal = [this] {
        editor.press("btnSave");
        return desktop.takeMessage();
    };
    editor.press("btnNew");
    EXPECT_EQ(refusal(), "客户信息不正确，请检查 ...");
    editor.pick("cbbCustNumber", "K0003");
    EXPECT_EQ(refusal(), "单据类型不能为空，请检查 ...");
    editor.type("cbbBillType", "六个字的单据");
    EXPECT_EQ(refusal(), "单据名称过长，请检查 ...");
    editor.type("cbbBillType", "五个字单据").press("btnInsert");
    EXPECT_EQ(refusal(), "第1行【钢种】和【产品名称】不能同时为空！");

    GridDriver lines = editor.grid("tbLine");
    lines.type("SteelCode", "无此钢种");
    EXPECT_EQ(refusal(), "第1行钢种信息不正确，请检查 ...");
    lines.type("SteelCode", "P20").type("Thick", 12.345);
    EXPECT_EQ(refusal(), "第1行厚度信息不正确，请检查 ...");
    // A width of 0 is accepted, as it stands for round steel, so the next fault is the missing
    // length.
    lines.type("Thick", 12.34).type("Width", 0);
    EXPECT_EQ(refusal(), "第1行长度信息不正确，请检查 ...");
    lines.type("Length", 50).type("Qty", 1);

    const QString bill = save();
    EXPECT_EQ(clerk.sql("SELECT CustId, OrgId, SortNo, SteelId, Thick FROM DV_Delivery_Hand_Head H "
                        "JOIN DV_Delivery_Hand_Line L ON L.HeadId = H.Id WHERE BillNo = '"
                        + bill + "'"),
              "3|1|1|1|12.34");

    // The status changes behind the open editor, after btnEdit, so it is the save that has to
    // notice it and leave the remark unwritten.
    editor.press("btnEdit").type("edtRemark", "太迟了");
    clerk.sql("UPDATE DV_Delivery_Hand_Head SET ApproveStatus = '待审核' WHERE BillNo = '" + bill + "'");
    EXPECT_EQ(refusal(), "此单据状态已改变,请刷新重试...");
    EXPECT_EQ(clerk.value("SELECT COUNT(*) FROM DV_Delivery_Hand_Head WHERE Remark = '太迟了'"), "0");
}

TEST_F(HandBills, AReturnGetsItsNoteAtTheSecondApprovalAndLowersTheReceivable)
{
    // One more node in flow 3, with its own approver, makes a second approval necessary;
    // SCOPE_IDENTITY hands the new node's Id to the approver's row.
    clerk.sql(R"(
        INSERT INTO SS_Flow_Node (HeadId, Sort, NodeName) VALUES (3, 3, '总经理');
        INSERT INTO SS_Flow_Confirm (HeadId, EmpName, EmpCode)
        SELECT SCOPE_IDENTITY(), EmpName, EmpCode FROM BS_Employee_List WHERE Id = 1)");
    begin("K0001", "退货单").type("Price", 10).type("PPrice", 3).press(Qt::Key_F8).type("Price", -10).type("PPrice", 0);
    const QString bill = save();
    submitIn(desktop, editor);

    Window inbox = clerk.open("DV_05");
    approveIn(desktop, inbox, bill);
    EXPECT_EQ(stateOf(bill), "审核中");
    EXPECT_EQ(noteOf(bill, "1"), "");

    approveIn(desktop, inbox, bill);
    EXPECT_EQ(desktop.takeMessage(), "已生成送货单，请列印。");
    // A return is negative in the note whether 10 or -10 was typed: -62.80 - 6.00 = -68.80 for the
    // first line, and -62.80 for the second, copied with F8 and without a piece price.
    EXPECT_EQ(noteOf(bill, "LEFT(DeliveryNo, 1), CustMan, MPrice, PPrice, LineAmt"),
              "H|张伟|-10.0000|-3.0000|-68.80\nH|张伟|-10.0000|0.0000|-62.80");

    // Making the note again for the same bill adds none, so the receivable is -68.80 - 62.80 =
    // -131.60.
    EXPECT_EQ(clerk.sql(QString(R"(
        DECLARE @Id BIGINT = (SELECT Id FROM DV_Delivery_Hand_Head WHERE BillNo = '%1'), @RInt INT, @RValue NVARCHAR(500);
        EXEC Sp_Delivery_Make2 1, 'H', @Id, '%1', 0, 0, 1, '管理员', 2, @RInt OUTPUT, @RValue OUTPUT;
        UPDATE DV_Delivery_Head SET PrintBy = '管理员', PrintTime = GETDATE() WHERE SourceBill = '%1';
        EXEC Sp_AR_Make 1, '管理员', 1, @RInt OUTPUT, @RValue OUTPUT;
        SELECT Amt FROM AR_Account_List WHERE DeliveryNo = '%1')")
                            .arg(bill)),
              "-131.60");
}

TEST_F(HandBills, TheNoteOfABillIsListedPrintedBookedCorrectedAndReceived)
{
    const QString bill = clerk.value("SELECT BillNo FROM DV_Delivery_Hand_Head WHERE Id = 2");
    const QString booked = "SELECT Amt FROM AR_Account_List WHERE DeliveryNo = '" + bill + "'";
    Window inbox = clerk.open("DV_05");
    approveIn(desktop, inbox, bill);
    EXPECT_EQ(desktop.takeMessage(), "已生成送货单，请列印。");
    EXPECT_EQ(clerk.sql(booked), "");

    Window list = clerk.open("DV_11").type("edtBillNo", bill).press("btnQry");
    EXPECT_EQ(list.grid("tbLine").column("SteelDesc"), (QStringList{"余料", "余料"}));
    const test::Printout note = test::Printout(desktop).print();
    list.press("btnPrint");
    EXPECT_THAT(note.text(), testing::HasSubstr("1\t余料\t45#"));
    EXPECT_THAT(note.text(), testing::HasSubstr("伍佰捌拾捌元陆角伍分"));
    // Printing is what books the note, as nothing was there after the approval; the later
    // correction raises the same entry by 8.00 instead of adding one.
    EXPECT_EQ(clerk.sql(booked), "588.65");

    list.tick("chkRePrint").press("btnEdit").grid("tbLine").type(0, "PPrice", 10);
    list.press("btnConfirm");
    EXPECT_EQ(clerk.sql(booked), "596.65");

    Window receipts = clerk.open("DV_13").type("edtDelivery", bill).press("btnQry");
    receipts.grid().tick(0);
    receipts.press("btnReceive");
    GridDriver summary = clerk.open("DV_10").press("btnQry").grid("cxGridH");
    summary.focusRow("DeliveryNo", bill);
    EXPECT_EQ(summary.cell("Status") + "|" + summary.cell("QuoNumber"), "已回单|送货单");
    EXPECT_EQ(clerk.server.brokenChecks(), "");
}

TEST_F(HandBills, ABillWhoseNoteIsRefusedBecomesADraft)
{
    const QString bill = clerk.value("SELECT BillNo FROM DV_Delivery_Hand_Head WHERE Id = 2");
    // Deactivated while the bill waits for approval: the approval itself still succeeds, but no
    // note can be made, and so the bill falls back to a draft without flow or approver.
    clerk.sql("UPDATE BS_Customer_List SET IsActive = 0 WHERE Id = 3");
    Window inbox = clerk.open("DV_05");
    approveIn(desktop, inbox, bill);

    EXPECT_EQ(desktop.takeMessage(), "客户不存在或已停用，不可生成送货单！");
    EXPECT_EQ(clerk.sql("SELECT ApproveStatus, FlowId, ApproveBy FROM DV_Delivery_Hand_Head WHERE Id = 2"),
              "制单|0|NULL");
    EXPECT_EQ(noteOf(bill, "1"), "");
}

TEST_F(HandBills, AnAdjustmentApprovedAtOnceKeepsItsTypedAmount)
{
    approveAtOnce();
    GridDriver lines = begin("K0003", "调账单");
    // A typed amount sets the price to 0.00 and reaches the note as OtherAmt, not as MAmt.
    lines.type("Price", 10).type("LineAmt", -50);
    EXPECT_EQ(lines.cell("Price"), "0.00");
    const QString bill = save();
    submitIn(desktop, editor);

    EXPECT_EQ(stateOf(bill), "已审核");
    EXPECT_EQ(noteOf(bill, "CustMan, MAmt, OtherAmt, LineAmt"), "胡军|0.00|-50.00|-50.00");
}

TEST_F(HandBills, CancellingTheChoiceOfContactTakesTheApprovalBack)
{
    approveAtOnce();
    begin("K0001", "送货单").type("Price", 10);
    const QString bill = save();

    // Cancelling the picker undoes the approval, so the same bill can be submitted a second time;
    // the chosen contact then goes into the note.
    desktop.onDialog([](Window &picker) { picker.press("btnCancel"); });
    submitIn(desktop, editor);
    EXPECT_EQ(stateOf(bill), "制单");

    desktop.onDialog([](Window &picker) {
        picker.grid("cxContacts").focusRow("Name", "唐国庆");
        picker.press("btnOK");
    });
    submitIn(desktop, editor);
    EXPECT_EQ(noteOf(bill, "CustMan, LineAmt"), "唐国庆|62.80");
}

} // namespace
} // namespace quvex::delivery
