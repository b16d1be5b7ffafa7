/*
 * Tests the limits in days of the defect rules, then takes defect bills from entry in QC_01
 * through approval in QC_02 to the list in QC_03. A bill is saved, submitted and approved in that
 * order, and the effects are read back as print stamps, status and the wage deductions on the
 * process scans. The fixture adds the scans first, because both the worker on a bill and the
 * deductions come from them.
 */
#include "delivery/defects/defect_rules.h"
#include "delivery/tests/approval_steps.h"

namespace quvex::delivery {
namespace {

using test::Printout;
using test::Window;
using testing::HasSubstr;

TEST(DefectRules, InspectionAndReopeningHaveTheirLastDays)
{
    const QDate today(2026, 3, 1);
    // Two days either way pass and three do not, so with these four values being timely is the
    // same as lying 2 days off.
    for (const int days : {-3, -2, 2, 3})
        EXPECT_EQ(isTimelyInspection(today.addDays(days), today), qAbs(days) == 2) << days;
    EXPECT_TRUE(canReopenDefect(today.addDays(-30), today));
    EXPECT_FALSE(canReopenDefect(today.addDays(-31), today));
}

/// Line 1 of contract 70 was planed by one worker, in three scans, and polished by two.
class Defects : public test::DemoContracts
{
protected:
    Defects()
    {
        // Each row of VALUES becomes one scan with a wage of 100. Planing thus leads to one
        // worker, polishing to none in particular, and a planing loss is spread over three scans.
        clerk.sql(R"(
            INSERT INTO WM_Process_List (ProcessCode, ProcessName) VALUES ('T1', '刨削'), ('T2', '抛光');
            INSERT INTO WM_Process_Data (OrderNo, LineNo, LineId, ProcessName, Qty, Salary, ScanCode, ScanName)
            SELECT H.QuoNumber, L.LineNo, L.Id, S.Process, 1, 100, S.Code, S.Name
            FROM OP_Quotation_Head H
            JOIN OP_Quotation_Line L ON L.HeadId = H.Id AND L.LineNo = 1
            CROSS JOIN (VALUES ('刨削', '10008', '孙海涛'), ('刨削', '10008', '孙海涛'), ('刨削', '10008', '孙海涛'),
                               ('抛光', '10008', '孙海涛'), ('抛光', '10007', '赵大勇')) S (Process, Code, Name)
            WHERE H.Id = 70)");
    }

    void addFirstLine(Window &editor)
    {
        desktop.onDialog([this](Window &picker) {
            test::saveScreen(clerk, "QC_01-picker");
            picker.type("edtOrder", number(70)).press("btnQuery").grid().tick(0).type(0, "NGQty", 1);
            picker.press("btnOK");
        });
        editor.press("btnInsert");
    }

    /// Enters and submits a fault of planing, and returns the bill's number.
    QString report(const QString &loss)
    {
        Window editor = clerk.open("QC_01");
        // The process is picked before the line is added, as the worker is looked up when the line
        // arrives.
        editor.press("btnNew").pick("cbbType", "内部超差").pick("cbbProcess", "刨削").type("cbbFail", "厚度偏小");
        editor.type("cbbCause", "对刀有误").pick("cbbResult", "换料").type("edtLostMoney", loss);
        addFirstLine(editor);
        editor.press("btnSave");
        submitIn(desktop, editor);
        const QString bill = editor.text("edtBillNo");
        editor.close();
        return bill;
    }

    QString stored(const QString &bill, const QString &columns)
    {
        return clerk.sql("SELECT " + columns + " FROM QC_NG_Head WHERE BillNo = '" + bill + "'");
    }

    QString deductions()
    {
        // Polishing is included, so a deduction booked on the wrong process would show up as an
        // extra figure.
        return clerk
            .sql("SELECT QCSalary FROM WM_Process_Data WHERE ProcessName IN ('刨削', '抛光') AND QCSalary <> 0 "
                 "ORDER BY Id")
            .replace('\n', ' ');
    }
};

TEST_F(Defects, ASaveNamesTheFirstFaultAndStoresCodesWithNames)
{
    Window editor = clerk.open("QC_01");
    const auto refusal = [&] {
        editor.press("btnSave");
        return desktop.takeMessage();
    };
    // Each step mends just the fault named before it, so the messages also prove the order of the
    // checks.
    editor.press("btnNew").type("cbbType", "其它");
    EXPECT_EQ(refusal(), "不良类型错误，请检查 ...");
    editor.pick("cbbType", "内部超差");
    EXPECT_EQ(refusal(), "不良工序不能为空，请检查 ...");
    editor.pick("cbbProcess", "抛光").key("cbbQC", Qt::Key_Backspace);
    EXPECT_EQ(refusal(), "检验员不能为空，请检查 ...");
    editor.type("cbbQC", "周敏").type("dtpQCDate", QDate::currentDate().addDays(-3).toString(Qt::ISODate));
    EXPECT_EQ(refusal(), "检验日期最大不能相差超3天！");
    editor.type("dtpQCDate", QDate::currentDate().toString(Qt::ISODate))
        .type("cbbFail", "划痕")
        .type("cbbResult", "报废");
    EXPECT_EQ(refusal(), "处理结果不正确，请检查 ...");
    editor.pick("cbbResult", "返修").type("edtLostMoney", "12.555");
    EXPECT_EQ(refusal(), "失损金额不正确，请检查 ...");

    // An empty loss passes and is stored as 0.00. The bill saves without lines, but cannot be
    // submitted until it has one.
    editor.type("edtLostMoney", "").type("cbbManager", "刘建国").press("btnSave");
    const QString bill = editor.text("edtBillNo");
    EXPECT_FALSE(editor.isEnabled("btnSubmit"));

    editor.press("btnEdit");
    addFirstLine(editor);
    EXPECT_EQ(editor.text("cbbMan"), "") << "two have polished it";
    // Removing the line and adding it again makes the window look up the worker anew, now the only
    // one who planed it.
    editor.pick("cbbProcess", "刨削").press("btnDelItem");
    addFirstLine(editor);
    editor.press("btnSave");
    EXPECT_EQ(stored(bill, "NGCode, NGMan, NGManagerCode, NGManager, QCCode, QCMan, LostMoney"),
              "10008|孙海涛|10006|刘建国|10010|周敏|0.00");
    EXPECT_EQ(editor.grid("tbLine").column("NGQty"), QStringList{"1"});
    EXPECT_TRUE(editor.isEnabled("btnSubmit"));
}

TEST_F(Defects, AnApprovedReplacementIsPrintedAndAfterReopeningReachesTheInboxAgain)
{
    const QString bill = report("10");
    Window inbox = clerk.open("QC_02");
    approveIn(desktop, inbox, bill);

    Window list = clerk.open("QC_03");
    list.press("btnQry").grid().focusRow("BillNo", bill);
    test::saveScreen(clerk, "QC_03-filled");
    const Printout notice = Printout(desktop).look();
    list.press("N1");
    EXPECT_THAT(notice.text(), HasSubstr("K0001  锐锋精密"));
    EXPECT_THAT(notice.text(), HasSubstr("厚度偏小"));
    // Looking at the notice leaves no stamp; notice and replacement sheet are stamped separately,
    // in QCPrintBy and OrderPrintBy.
    EXPECT_EQ(stored(bill, "QCPrintBy"), "NULL");
    Printout(desktop).print();
    list.press("N1");
    const Printout sheet = Printout(desktop).print();
    list.press("N3");
    EXPECT_THAT(sheet.text(), HasSubstr("补料原因：对刀有误"));
    EXPECT_EQ(stored(bill, "QCPrintBy, OrderPrintBy"), "管理员|管理员");

    // Reopening takes the bill off this list, marks it as rejected and clears its flow, so that it
    // can be submitted and approved again.
    list.press("muAdjust");
    EXPECT_EQ(list.grid().findRow("BillNo", bill), -1);
    EXPECT_EQ(stored(bill, "ApproveStatus, FlowId"), "被驳回|0");

    Window editor = clerk.open("QC_01");
    editor.grid("cxGridListDBTableView1").focusRow("BillNo", bill);
    submitIn(desktop, editor);
    inbox = clerk.open("QC_02");
    approveIn(desktop, inbox, bill);
    EXPECT_EQ(stored(bill, "ApproveStatus"), "已审核");
}

TEST_F(Defects, OnlyApprovedLossesAreDeductedAndOnlyOnce)
{
    const QString first = report("10");
    const QString second = report("30");
    EXPECT_EQ(deductions(), "");

    Window inbox = clerk.open("QC_02");
    approveIn(desktop, inbox, first);
    // 10 over three scans is 3.33 each, and the odd cent goes to one of them so that the sum stays
    // 10.
    EXPECT_EQ(deductions(), "3.33 3.34 3.33");
    approveIn(desktop, inbox, second);
    // Booking the first bill again by hand must add nothing: 3.33 + 10.00 is 13.33 and 3.34 +
    // 10.00 is 13.34.
    clerk.sql("DECLARE @RInt INT, @RValue NVARCHAR(500); EXEC Sp_QC_Salary " + stored(first, "Id")
              + ", '', 1, '管理员', @RInt OUTPUT, @RValue OUTPUT");
    EXPECT_EQ(deductions(), "13.33 13.34 13.33");

    Window list = clerk.open("QC_03");
    list.press("btnQry").grid().focusRow("BillNo", first).chooseFromMenu("muAdjust");
    // Reopening the first bill takes out its own share only, leaving 30 over three scans.
    EXPECT_EQ(deductions(), "10.00 10.00 10.00");
}

TEST_F(Defects, ANoticeHasAllLinesOfItsBillAndOtherCommandsHaveTheirLimits)
{
    // One day beyond the 30 that reopening allows, for the refusal at the end.
    clerk.sql("UPDATE QC_NG_Head SET CreateTime = DATEADD(DAY, -31, GETDATE()) WHERE Id = 3");
    Window list = clerk.open("QC_03");
    const Printout notice = Printout(desktop).look();
    list.press("btnQry").press("N1");
    EXPECT_EQ(QString::fromStdString(notice.text()).count("1件"), 2);
    EXPECT_EQ(list.grid().footer("NGQty"), "4");

    list.grid().focusRow("NGResult", "放行");
    list.press("N3");
    EXPECT_EQ(desktop.takeMessage(), "处理结果为【换料】才产生补料单！");
    list.press("muAdjust");
    EXPECT_EQ(desktop.takeMessage(), "超过30天数据，不可修改！");
}

} // namespace
} // namespace quvex::delivery
