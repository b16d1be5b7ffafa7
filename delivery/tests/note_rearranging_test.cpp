/*
 * Checks through the program's own windows that merging, splitting and correcting delivery notes
 * leaves the customer's debt right. The tests deliver goods with the helpers of NoteStory,
 * rearrange the notes, and compare the booked receivables, or the refusal, with fixed texts.
 * Answers to dialogs and questions are handed to desktop before the click that raises them, since
 * the dialog runs inside that click. Messages are then taken from desktop one by one.
 */
#include "delivery/tests/note_fixture.h"

namespace quvex::test {
namespace {

class NoteRearranging : public NoteStory
{
protected:
    // What delivered() must give however the goods are cut into notes. 1930.00 is the 1350 and the
    // 580 of the two notes from deliverInTwo().
    static constexpr char Everything[] = "11|121.000|1930.00";

    /// Makes a note of line 1 and the freight (1350), and one of the weighing (580). Returns the first number.
    QString deliverInTwo()
    {
        // Delivering between the two completions is what makes two notes; with both completed
        // first, one note would carry it all.
        complete(7);
        const QString first = deliver();
        completeWeighing();
        deliver();
        return first;
    }

    void mergeAll(Window &list)
    {
        desktop.onDialog([](Window &dialog) {
            dialog.grid().tickAll();
            dialog.press("btnOK");
        });
        list.grid().chooseFromMenu("合并送货单");
    }

    void splitHeat(Window &list)
    {
        desktop.expect("确定拆分此单费用吗");
        list.grid().chooseFromMenu("拆分热处理");
    }
};

TEST_F(NoteRearranging, MergingAndSplittingNeverChangeWhatTheCustomerOwes)
{
    const QString number = deliverInTwo();
    markPrinted();
    // Both notes get the same driver, so that the last check can add up his weight after all the
    // rearranging.
    clerk.sql(known + "UPDATE DV_Delivery_Head SET DriverBy = '临时工', DriverTime = GETDATE() WHERE CustId = @Cust");
    Window list = listPrinted();

    mergeAll(list);
    EXPECT_EQ(desktop.takeMessage(), "合并成功，单号为【" + number + "】。");
    // 1350.00 + 580.00: the two receivables have become one.
    EXPECT_EQ(ledger(), "1930.00");
    EXPECT_EQ(list.grid("tbLine").column("SalesType"), (QStringList{"光板", "粗料", "粗料", "运费"}));

    splitHeat(list);
    EXPECT_TRUE(desktop.takeMessage().startsWith("拆分出新的单号为：D"));
    // The heat treatment takes 390.00 out of 1930.00 and leaves 1540.00.
    EXPECT_EQ(ledger(), "1540.00\n390.00");
    splitHeat(list);
    EXPECT_EQ(desktop.takeMessage(), "此单没有可拆分的热处理费用！");

    desktop.onDialog([&](Window &dialog) {
        // Row 1 was weighed together with another row, so it is refused alone. The dialog stays
        // open, and the same handler goes on with row 0.
        dialog.grid().tick(1);
        dialog.press("btnOK");
        EXPECT_EQ(desktop.takeMessage(), "合磅项目必须一起拆分！");
        dialog.grid().untick(1).tick(0);
        dialog.press("btnOK");
    });
    list.grid().chooseFromMenu("拆分送货单");
    EXPECT_TRUE(desktop.takeMessage().startsWith("拆分的新单号为:D"));
    EXPECT_EQ(list.grid().cell("DeliveryNo"), number);
    // 1540.00 is now 640.00 + 900.00 and the heat treatment is untouched, so the three still add
    // up to 1930.00.
    EXPECT_EQ(ledger(), "640.00\n390.00\n900.00");
    EXPECT_EQ(delivered(), Everything);
    // The last action stands first, and the one merge of two notes has left two entries.
    EXPECT_EQ(query("DV_02").grid().column("Type"), (QStringList{"拆分", "拆分热处理", "合并", "合并"}));
    // The same 121 as in Everything: the rearranging neither lost nor doubled the driver's weight.
    EXPECT_EQ(clerk.open("DV_03").type("cbbDriver", "临时工").press("btnQry").grid().footer("Weight"), "121");
}

TEST_F(NoteRearranging, ASplitOffHeatTreatmentIsChargedOnceAndCanBeRepriced)
{
    const QString number = deliverAll();
    Window list = listUnprinted();
    splitHeat(list);
    // The new number is whatever follows the full-width colon of the message.
    const QString heatNumber = desktop.takeMessage().section("：", 1);

    desktop.expect("确定删除单号");
    list.press("muDelete");
    EXPECT_EQ(desktop.takeMessage(), "此单的热处理已拆分到【" + heatNumber + "】，请先删除该单或与其合并！");

    list.grid().focusRow("DeliveryNo", heatNumber);
    list.press("btnEdit").grid("tbLine").type(0, "HPrice", 6);
    // The printout is set up before btnPrint is pressed, and its text is read only afterwards.
    const Printout heat = Printout(desktop).print();
    list.press("btnConfirm").press("btnPrint");
    EXPECT_THAT(heat.text(), testing::HasSubstr("按70Kg计"));
    // Only the heat treatment is printed, so it stands alone in the ledger, 70.00 above the 390.00
    // of the first test.
    EXPECT_EQ(ledger(), "460.00");

    // Merged with a note that is not printed, it waits for the print of both.
    mergeAll(list);
    desktop.takeMessage();
    EXPECT_EQ(ledger(), "");
    desktop.expect("确定删除单号").expect("数据删除成功");
    list.press("muDelete");
    // Delivering once more shows that the deletion released the goods. The total is 1930.00 again,
    // so the price of 6 went with the deleted note.
    deliver();
    EXPECT_EQ(delivered(), Everything);
}

TEST_F(NoteRearranging, UnlikeNotesAreNotMerged)
{
    const QString first = deliverInTwo();
    markPrinted();
    // Changes the first note, tries the merge and rolls both back, so that each case starts from
    // the same notes. @RValue is a variable and keeps its text through the ROLLBACK. The text in
    // known has to declare @Cust, @RInt and @RValue.
    const auto refusalAfter = [&](const QString &change) {
        return clerk.value(known
                           + QString(R"(
            DECLARE @Ids NVARCHAR(50) = (SELECT STRING_AGG(Id, ',') + ',' FROM DV_Delivery_Head WHERE CustId = @Cust);
            DECLARE @Number NVARCHAR(20);
            BEGIN TRANSACTION;
            UPDATE DV_Delivery_Head SET %1 WHERE DeliveryNo = '%2';
            EXEC Sp_Delivery_Merge 1, @Ids, 1, '管理员', @Number OUTPUT, @RInt OUTPUT, @RValue OUTPUT;
            ROLLBACK;
            SELECT @RValue)")
                                 .arg(change, first));
    };
    EXPECT_EQ(refusalAfter("CustId = 1"), "不同客户，不能合并！");
    EXPECT_EQ(refusalAfter("IsTax = 0"), "含税情况不同，不能合并！");
    EXPECT_EQ(refusalAfter("OrgName = '别家'"), "所属公司不同，不能合并！");
    EXPECT_EQ(refusalAfter("DeliveryNo = 'HT-1'"), "手工单/加工单不能合并！");
    EXPECT_EQ(refusalAfter("ReceiveBy = '林秀英'"), "【" + first + "】已收单，不能合并！");
    EXPECT_EQ(refusalAfter("IsEdit = 1"), "【" + first + "】正在修改中，请稍后再试 ...");
    // The invoice is not rolled back, so this case must stay last. The change passed with it
    // merely fills the UPDATE.
    invoice(first);
    EXPECT_EQ(refusalAfter("IsEdit = 0"), "【" + first + "】已产生开票信息，不可修改！");
}

TEST_F(NoteRearranging, ACorrectedReadingIsSharedOutAndBooked)
{
    deliverInTwo();
    markPrinted();
    Window list = listPrinted();
    const QString booked = ledger();
    desktop.onDialog([](Window &dialog) { dialog.press("btnBack"); });
    list.press("muEdit2");
    EXPECT_EQ(ledger(), booked) << "the withdrawn receivable is made again";

    desktop.onDialog([&](Window &dialog) {
        dialog.press("btnOK");
        EXPECT_EQ(desktop.takeMessage(), "未做任何修改，请检查 ...");
        dialog.grid().type(0, "MergeWeight2", 0);
        dialog.press("btnOK");
        EXPECT_EQ(desktop.takeMessage(), "合磅重量错误，请检查 ...");
        dialog.grid().type(0, "MergeWeight2", 52.501).type(0, "Price2", 12);
        dialog.press("btnOK");
    });
    list.press("muEdit2");
    // The new reading is shared out without a remainder: 21 + 31.501 = 52.501.
    EXPECT_EQ(list.grid("tbLine").column("Weight"), (QStringList{"21", "31.501"}));
    EXPECT_EQ(ledger(), "1350.00\n700.01");

    // Row 1 is the note without a weighing. The refusal must leave the ledger as it was.
    list.grid().focusRow(1);
    list.press("muEdit2");
    EXPECT_EQ(desktop.takeMessage(), "此单无合磅重量！");
    EXPECT_EQ(ledger(), "1350.00\n700.01");
}

} // namespace
} // namespace quvex::test
