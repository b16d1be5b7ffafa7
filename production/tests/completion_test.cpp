/*
 * Drives the completion windows against a database, from ticking open lines to taking booked
 * completions back. The fixture's helpers open a window on contract QT-1, submit, weigh together
 * and take back; an empty answer from submit() means it was accepted. Answers to dialogs are
 * registered before the button is pressed, because the dialog appears while the press is still
 * running. Tests book lines as number, pieces, weight and weight type, then check the window, the
 * other lists and the tables.
 */
#include "production/completion/completion_store.h"
#include "production/tests/workshop_fixture.h"
#include "shell/session/session.h"

namespace quvex::production {
namespace {

using test::GridDriver;
using test::Printout;
using test::Window;
using testing::HasSubstr;

class Completion : public test::Workshop
{
protected:
    Window openLines(const QString &command = "OE_04") { return clerk.open(command).pick("cbbOrder", "QT-1"); }
    Window openBooked(const QString &command = "OE_01")
    {
        return clerk.open(command).type("edtOrder", "QT-1").press("btnQry");
    }

    /// What the window had to say about it.
    QString submit(Window &window)
    {
        desktop.expect("是否提交数据");
        window.press("btnConfirm");
        return desktop.takeMessage();
    }

    // The reading goes into the dialog that btnMerge opens for the ticked lines; a question about
    // a large difference must be expected by the caller.
    void weighTogether(Window &window, const QString &reading)
    {
        desktop.onDialog([reading](Window &dialog) { dialog.type("edtWeight", reading).press("Button1"); });
        window.press("btnMerge");
    }

    // Acts on the focused row. wholeContract ticks chkAll, which takes back the contract's other
    // completions too.
    void takeBack(Window &query, bool wholeContract = false)
    {
        desktop.onDialog([=](Window &dialog) { dialog.tick("chkAll", wholeContract).press("Button1"); });
        query.press("btnCancel");
        EXPECT_EQ(desktop.takeMessage(), "数据删除成功，请核对！");
    }
};

TEST_F(Completion, ThreeOfFiveLeaveTwoOpenUntilTheyAreTakenBack)
{
    const int id = book("QT-1", "(1, 5, 33.33, '理论')");
    Window window = openLines();
    GridDriver lines = window.grid();
    lines.tick(0).type("Qty2", 6);
    EXPECT_EQ(submit(window), "完工件数过大，请检查 ...");
    // A theoretical weight is worked out from the pieces, so it cannot be typed.
    EXPECT_FALSE(lines.isEditable(0, "Weight2"));
    EXPECT_EQ(lines.type("Qty2", 5).cell("Weight2"), "33.330");
    EXPECT_EQ(lines.type("Qty2", 3).footer("Weight2"), "20") << "33.33 × 3 ÷ 5 = 19.998";
    EXPECT_EQ(submit(window), "");
    // After the submission the line offers what is left: 5 - 3 = 2.
    EXPECT_EQ(lines.cell("Qty2"), "2");
    EXPECT_EQ(line(id, 1, "QuoStatus"), "生产中");

    Window open = openLines("OE_05");
    EXPECT_EQ(open.grid().cell("unQty"), "2");

    // With no row to act on, the button must be off.
    Window booked = clerk.open("OE_01").type("edtOrder", "none").press("btnQry");
    EXPECT_FALSE(booked.isEnabled("btnCancel"));
    // A part of the number is enough to find QT-1.
    booked.type("edtOrder", "T-1").press("btnQry");
    EXPECT_EQ(booked.grid().cell("DiffWeight"), "0");
    takeBack(booked);
    EXPECT_EQ(booked.grid().rowCount(), 0);
    // Taking back restores both the open pieces and the status the line had before.
    EXPECT_EQ(clerk.open("OE_05").press("btnQry").grid().cell("unQty"), "5");
    EXPECT_EQ(line(id, 1, "QuoStatus"), "已下单");
}

TEST_F(Completion, APartOfALineWeighsItsShareOfTheLineRoundedOnce)
{
    const int id = book("QT-1", "(1, 7, 28.39, '理论')");
    Window window = openLines();
    GridDriver lines = window.grid();
    lines.tick(0).type("Qty2", 3);
    // 12.167 is rounded to two decimals, though shown with three.
    EXPECT_EQ(lines.cell("Weight2"), "12.170") << "28.39 × 3 ÷ 7 = 12.167";
    EXPECT_EQ(lines.cell("unWeight2"), "12.170");
    EXPECT_EQ(submit(window), "");
    EXPECT_EQ(lines.cell("unWeight2"), "16.220");
    // A later part is the difference of two rounded totals: 16.22 for four pieces less 12.17 for
    // three is 4.05, whereas 28.39 ÷ 7 = 4.056 would round to 4.06. So the parts add up to the
    // line's weight.
    EXPECT_EQ(lines.type("Qty2", 1).cell("Weight2"), "4.050") << "four of seven weigh 16.22, and three 12.17";
    EXPECT_EQ(lines.tick(0).type("Qty2", 4).cell("Weight2"), "16.220");
    EXPECT_EQ(submit(window), "");

    Window booked = openBooked();
    EXPECT_THAT(booked.grid().column("Weight2"), testing::UnorderedElementsAre("12.17", "16.22"));
    EXPECT_THAT(booked.grid().column("LLWeight2"), testing::UnorderedElementsAre("12.17", "16.22"));
    EXPECT_EQ(booked.grid().footer("Weight2"), "28.39");
    // 12.17 + 16.22 = 28.39: nothing is lost or gained by rounding.
    EXPECT_EQ(clerk.value(QString("SELECT SUM(Weight) FROM OE_Order_Complete WHERE QuoId = %1").arg(id)), "28.390");
}

TEST_F(Completion, TheSecondOfTwoWhoCompleteTheSamePiecesIsRefused)
{
    book("QT-1", "(1, 5, 100, '理论')");
    // Opened before the first submission, so this window still believes that all 5 pieces are
    // open.
    Window colleague = clerk.openElsewhere("OE_04").pick("cbbOrder", "QT-1");
    Window window = openLines();
    window.grid().tick(0).type("Qty2", 3);
    EXPECT_EQ(submit(window), "");

    colleague.grid().tick(0);
    // The store refuses 5 pieces where 2 are left; the window's own check passed, since it
    // compares with the 5 it had read.
    EXPECT_EQ(submit(colleague), "【QT-1】第1行完工件数过大，请刷新重试 ...");
    EXPECT_TRUE(colleague.grid().isTicked(0));
    EXPECT_EQ(clerk.value("SELECT SUM(Qty) FROM OE_Order_Complete WHERE QuoNumber = 'QT-1'"), "3");
}

TEST_F(Completion, AWeightOutsideItsToleranceNeedsTheRightToSkipTheCheck)
{
    Window rules = clerk.open("OE_09");
    rules.press("btnNew").type("edtPieceBegin", "1.234").type("edtPieceEnd", "500");
    // Equal limits are no range, so -5 to -5 is refused after the piece weight has been put right.
    rules.type("edtRangBegin", "-5").type("edtRangEnd", "-5").press("btnSave");
    EXPECT_EQ(desktop.takeMessage(), "单重不正确，请检查 ...");
    rules.type("edtPieceBegin", "0.5").press("btnSave");
    EXPECT_EQ(desktop.takeMessage(), "范围不正确，请检查 ...");
    rules.type("edtRangEnd", "5").press("btnSave");
    // A rule saved without choosing a sales type or steel is stored as one for all.
    EXPECT_EQ(clerk.sql("SELECT SalesType, SteelId, SteelCode FROM OE_Order_Difference WHERE PieceEnd = 500"),
              "All|0|All");

    book("QT-1", "(1, 1, 100, '实重')");
    Window window = openLines();
    window.grid().tick(0);
    // An actual weight has no value to start from, so it must be entered before submitting.
    EXPECT_EQ(submit(window), "完工重量不正确，请检查 ...");
    EXPECT_EQ(window.grid().type("Weight2", 110).cell("DiffWeight"), "10");
    // 110 against 100 is 10% over, outside the rule of -5% to 5% saved above.
    EXPECT_EQ(submit(window), "【QT-1】第1行重量误差10%，超出允许范围（-5%至5%），请检查 ...");
    EXPECT_EQ(submit(window.tick("chkVerify")), "");
    EXPECT_EQ(clerk.value("SELECT Weight FROM OE_Order_Complete WHERE QuoNumber = 'QT-1'"), "110.000");

    // Unticked first, so that the press after losing the right is an attempt to tick it again; the
    // box must end up unticked and disabled.
    window.tick("chkVerify", false);
    clerk.revokeButtons();
    window.press("chkVerify");
    EXPECT_NE(desktop.takeMessage(), "");
    EXPECT_FALSE(window.isChecked("chkVerify") || window.isEnabled("chkVerify"));
}

TEST_F(Completion, LinesWeighedTogetherShareTheReadingAndGoBackTogether)
{
    book("QT-1", "(1, 2, 50, '实重'), (2, 3, 30, '实重'), (3, 1, 10, '实重')");
    Window window = openLines();
    GridDriver lines = window.grid();
    lines.tickAll();
    // The three lines should weigh 90, and 120 is a third more, so the window asks first.
    desktop.expect("合磅重量误差超10%");
    weighTogether(window, "120");
    lines.untick(0).untick(1);
    window.press("N1");
    lines.type(2, "Weight2", 11).tick(0).tick(1).untick(2);
    // 83.5 against 50 + 30 = 80 is under 5% off, so no question is expected.
    weighTogether(window, "83.5");
    // The reading belongs to both lines together, so changing the pieces of one does not scale it.
    EXPECT_EQ(lines.type(1, "Qty2", 2).cell("Weight2"), "83.500");
    lines.type(1, "Qty2", 3).untick(1).tick(2);
    EXPECT_EQ(submit(window), "合磅项目必须全部提交！");
    lines.tick(1);
    EXPECT_EQ(submit(window), "");
    EXPECT_EQ(clerk.sql("SELECT LEN(MergeTag) FROM OE_Order_Complete WHERE QuoNumber = 'QT-1' ORDER BY LineNo"),
              "7\n7\n0");

    Window booked = openBooked();
    // The reading is shared by expected weight: 83.5 × 50 ÷ 80 = 52.1875 becomes 52.188, and the
    // last line takes the rest, 31.312. Rounding each share alone would give 31.313 and a total
    // 0.001 too high.
    EXPECT_EQ(booked.grid().column("Weight2"), QStringList({"52.188", "31.312", "11"}));
    EXPECT_EQ(booked.grid().footer("Weight2"), "94.5");
    takeBack(booked);
    EXPECT_EQ(booked.grid().column("LineNo"), QStringList{"3"});
}

TEST_F(Completion, WhatIsOnANoteCannotBeTakenBack)
{
    const int id = book("QT-1", "(1, 2, 50, '理论'), (2, 3, 30, '理论')");
    finish(id);
    const QString note = clerk.value(QString(R"(
        DECLARE @Number NVARCHAR(20), @RInt INT, @RValue NVARCHAR(500);
        UPDATE OE_Order_Complete SET IsSelect = 1 WHERE QuoId = %1 AND LineNo = 1;
        EXEC Sp_Delivery_Make 1, 'H', 1, 'byOrder', %1, 0, 0, 6, '黄丽华', 0, 1, 0, 0,
            @Number OUTPUT, @RInt OUTPUT, @RValue OUTPUT;
        SELECT @Number)")
                                         .arg(id));
    Window booked = openBooked();
    EXPECT_EQ(booked.grid().cell(0, "DeliveryNo"), note);
    EXPECT_FALSE(booked.isEnabled("btnCancel"));

    booked.grid().focusRow(1);
    desktop.onDialog([&](Window &dialog) {
        dialog.tick("chkAll").press("Button1");
        EXPECT_EQ(desktop.takeMessage(), "已产生送货单【" + note + "】，不可取消 ...");
        dialog.press("Button2");
    });
    booked.press("btnCancel");
    EXPECT_EQ(booked.press("btnQry").grid().rowCount(), 2);
}

TEST_F(Completion, TheSawAlsoCutsReplacementsForRejectedPieces)
{
    const int id = book("QT-1", "(1, 4, 100, '毛重'), (2, 1, 10, '毛重'), (3, 1, 10, '理论')");
    Window saw = openLines("OE_12");
    GridDriver lines = saw.grid();
    EXPECT_EQ(lines.rowCount(), 2);
    desktop.onDialog([](Window &dialog) { dialog.pick("cbbWtType", "实重").press("Button2"); });
    lines.doubleClick(1, "WtType");
    EXPECT_EQ(lines.column("LineNo"), QStringList{"1"});
    lines.tick(0);
    EXPECT_EQ(submit(saw), "");

    // Two of the four pieces already cut are rejected with the result 换料, which makes them open
    // for the saw again.
    clerk.sql(QString(R"(
        INSERT INTO QC_NG_Head (BillNo, NGResult) VALUES ('TEST', '换料');
        DECLARE @Head BIGINT = SCOPE_IDENTITY();
        INSERT INTO QC_NG_Line (HeadId, OrderId, LineId, NGQty) VALUES (@Head, %1, %2, 2))")
                  .arg(id)
                  .arg(line(id, 1, "Id")));
    saw.press("btnRefresh").pick("cbbOrder", "QT-1");
    // Two of four pieces should weigh half of 100, so 49 is 1 short.
    EXPECT_EQ(lines.tick(0).type("Weight2", 49).cell("DiffWeight"), "-1");
    EXPECT_EQ(submit(saw), "");

    Window booked = openBooked("OE_11");
    // The 4 pieces of the order and the 2 replacements are separate completions of one line.
    EXPECT_EQ(booked.grid().footer("Qty"), "6");
    takeBack(booked, true);
    EXPECT_EQ(booked.grid().rowCount(), 0);
}

TEST_F(Completion, TheSawOffersTheRecentContractsWithPiecesLeftToWeigh)
{
    // Runs the condition that the window uses by itself, so that it can be compared with counted()
    // after each change.
    const auto offered = [] {
        return queryTexts({"SELECT H.QuoNumber FROM OP_Quotation_Head H WHERE :heads ORDER BY H.QuoNumber",
                           {{"heads", contractsWithOpenLines(Stage::Cutting)}}});
    };
    // What the lines themselves say, counted from their cuttings and defects.
    const auto counted = [this] {
        return clerk
            .sql(R"(
            SELECT H.QuoNumber FROM OP_Quotation_Head H
            WHERE H.ApproveStatus = '已审核' AND H.QuoStatus NOT IN ('已取消', '暂停', '已关闭')
              AND H.BookTime >= DATEADD(DAY, -60, CAST(GETDATE() AS DATE))
              AND EXISTS (SELECT 1 FROM V_Order_Line L WHERE L.HeadId = H.Id AND L.QuoStatus <> '已取消'
                          AND L.WtType = '毛重' AND L.Qty + ISNULL(L.NGQty, 0) > L.cutQty)
            ORDER BY H.QuoNumber)")
            .split(u'\n', Qt::SkipEmptyParts);
    };
    const int id = book("QT-1", "(1, 4, 100, '毛重'), (2, 1, 10, '理论')");
    const int old = book("QT-2", "(1, 4, 100, '毛重')");
    // 61 days ago lies just outside the 60 days that are offered, at whatever time of day the test
    // runs.
    change(old, "BookTime = DATEADD(DAY, -61, GETDATE())");
    EXPECT_THAT(offered(), testing::AllOf(testing::Contains("QT-1"), testing::Not(testing::Contains("QT-2"))));
    EXPECT_EQ(offered(), counted());

    ASSERT_EQ(clerk.value(QString(R"(
        DECLARE @Guid NVARCHAR(50) = NEWID(), @RInt INT, @RValue NVARCHAR(500);
        INSERT INTO OE_Order_Complete_Temp (QuoId, LineId, Qty, Weight, Guid)
        SELECT HeadId, Id, Qty, Weight, @Guid FROM OP_Quotation_Line WHERE HeadId = %1 AND LineNo = 1;
        EXEC Sp_KL_Complete @Guid, 7, '刘建国', 0, @RInt OUTPUT, @RValue OUTPUT;
        SELECT @RValue)")
                              .arg(id)),
              "");
    EXPECT_THAT(offered(), testing::Not(testing::Contains("QT-1")));
    EXPECT_EQ(offered(), counted());

    clerk.sql(QString(R"(
        INSERT INTO QC_NG_Head (BillNo, NGResult) VALUES ('TEST', '换料');
        INSERT INTO QC_NG_Line (HeadId, OrderId, LineId, NGQty) VALUES (SCOPE_IDENTITY(), %1, %2, 1))")
                  .arg(id)
                  .arg(line(id, 1, "Id")));
    // One rejected piece makes 4 + 1 wanted against 4 cut, so the contract returns.
    EXPECT_THAT(offered(), testing::Contains("QT-1"));
    EXPECT_EQ(offered(), counted());

    // Cancelled lines count no longer, even with a replacement outstanding.
    clerk.sql(QString("UPDATE OP_Quotation_Line SET QuoStatus = '已取消' WHERE HeadId = %1").arg(id));
    EXPECT_THAT(offered(), testing::Not(testing::Contains("QT-1")));
    EXPECT_EQ(offered(), counted());
}

TEST_F(Completion, ALabelledContractGetsALabelForEachPiece)
{
    change(book("QT-1", "(1, 5, 100, '理论')"), "IsLabel = 1");
    Window window = openLines().tick("chkLabel");
    QFile labelTemplate(session().localOrgPath("reports/label/出货标签.fr3"));
    ASSERT_TRUE(labelTemplate.open(QIODevice::ReadWrite));
    // Names a printer that does not exist in the template itself, so the labels must still come
    // out when the stored printer is missing.
    const QByteArray xml = labelTemplate.readAll().replace("<report>", R"(<report printer="not connected">)");
    // Reading left the position at the end, where writing would append a second document. The new
    // text is no shorter than the old, so no remainder stays behind it.
    labelTemplate.seek(0);
    labelTemplate.write(xml);
    labelTemplate.close();

    window.grid().tick(0).type("Qty2", 3);
    desktop.expect("是否提交数据").expect("是否打印标签");
    // Has to be set up before the press, during which the labels are shown.
    const Printout labels = Printout(desktop).look();
    window.press("btnConfirm");
    // One label for each of the 3 pieces completed, not for the 5 ordered; each piece weighs 100 ÷
    // 5 = 20 kg.
    EXPECT_EQ(labels.pageCount(), 3);
    EXPECT_THAT(labels.text(), HasSubstr("20 Kg"));
    EXPECT_EQ(window.grid().cell("Qty2"), "2");
}

} // namespace
} // namespace quvex::production
