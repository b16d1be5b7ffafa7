/*
 * Checks how printed notes are received, adjusted and taken back in the receipt window, and what
 * reaches the ledger. The notes are written straight into the tables by addNote(), so the tests
 * need no production or contract before them. As several dialogs may follow one another, their
 * handlers are queued in the order in which the clicks open them.
 */
#include "delivery/tests/note_fixture.h"

namespace quvex::test {
namespace {

class NoteReceipt : public NoteStory
{
protected:
    /// A printed note of 1000.00 that belongs to no contract.
    void addNote(const QString &number)
    {
        // SCOPE_IDENTITY() is the id of the head just inserted, so the line has to follow it
        // directly in the same batch.
        clerk.sql(known
                  + QString(R"(
            INSERT INTO DV_Delivery_Head (DeliveryNo, OrgId, CustId, CustNumber, IsTax)
            VALUES ('%1', 1, @Cust, 'T001', 1);
            INSERT INTO DV_Delivery_Line (HeadId, SortNo, SalesType, SteelId, SteelCode, Qty, Weight, MAmt, LineAmt)
            VALUES (SCOPE_IDENTITY(), 1, '粗料', 1, 'P20', 1, 100, 1000, 1000))")
                        .arg(number));
        markPrinted();
    }

    Window openReceipts(const QString &which)
    {
        return clerk.open("DV_13").pick("cbbCust", "T001").pick("cbbType2", which);
    }

    // Presses the confirming button but takes no message, so the caller can check a refusal and
    // fill the same dialog again.
    static void fillAdjustment(Window &dialog, const QString &weight)
    {
        dialog.pick("cbbType", "减金额").pick("cbbSalesType", "粗料").pick("cbbSteelCode", "P20");
        dialog.type("edtWeight", weight).type("edtAmt", "-50").press("Button2");
    }
};

TEST_F(NoteReceipt, AnAdjustmentReachesTheLedgerWithTheReceipt)
{
    addNote("DT-1");
    Window receipts = openReceipts("未收");
    desktop.onDialog([&](Window &dialog) {
        EXPECT_EQ(dialog.caption(), "DT-1异常调整");
        // Three decimals are refused, and the dialog stays open for the second try with -12.5.
        fillAdjustment(dialog, "-12.555");
        EXPECT_EQ(desktop.takeMessage(), "异常重量不正确，请检查 ...");
        fillAdjustment(dialog, "-12.5");
    });
    // Answers the second N2 below: the line already has its adjustment, so another is refused and
    // the dialog is left by Button5.
    desktop.onDialog([&](Window &dialog) {
        fillAdjustment(dialog, "0");
        EXPECT_EQ(desktop.takeMessage(), "已有异常调整，不可重复添加！");
        dialog.press("Button5");
    });
    receipts.grid("cxGridLine").chooseFromMenu("N2").chooseFromMenu("N2");

    receipts.grid().tick(0);
    desktop.onDialog([&](Window &dialog) {
        dialog.press("Button4");
        EXPECT_EQ(desktop.takeMessage(), "未选择司机，不可确定！");
        dialog.pick("cbbDriver", "郑小龙").press("Button4");
    });
    receipts.press("btnReceive");
    // 1000.00 less the adjustment of 50.
    EXPECT_EQ(ledger(), "950.00");
    EXPECT_EQ(clerk.sql("SELECT Driver, ReceiveBy FROM DV_Delivery_Head WHERE DeliveryNo = 'DT-1'"), "郑小龙|管理员");

    // Once invoiced, the receipt can't be cancelled, while the adjustment can still be deleted,
    // which brings the ledger back to 1000.00.
    invoice("DT-1");
    receipts.pick("cbbType2", "已收").grid().tick(0);
    desktop.expect("是否取消收单");
    receipts.press("muDelete");
    EXPECT_EQ(desktop.takeMessage(), "【DT-1】已产生财务数据！");

    desktop.expect("确定删除此调整项吗");
    receipts.grid("cxGridLine").focusRow(0).chooseFromMenu("N1");
    EXPECT_EQ(ledger(), "1000.00");
}

TEST_F(NoteReceipt, NotesOfOneOriginAreReceivedOnceAndCanBeTakenBack)
{
    for (const char *number : {"DT-1", "HT-1", "HT-2"})
        addNote(number);
    const QString received = known + "SELECT DeliveryNo FROM DV_Delivery_Head WHERE CustId = @Cust AND ReceiveBy <> ''";
    // Opened before anything is received, so this window goes on showing HT-1 as open.
    Window colleague = clerk.openElsewhere("DV_13").pick("cbbCust", "T001");
    Window receipts = openReceipts("全部");
    // The first press has nothing ticked; the second has DT-1 ticked together with the HT notes.
    // Each leaves one message.
    receipts.press("btnReceive").grid().tickAll();
    receipts.press("btnReceive");
    EXPECT_EQ(desktop.takeMessages(), (QStringList{"未选择任何项目，不可收单！", "手工单/加工单不可混选！"}));

    // Leaves only row 1 ticked, which is HT-1.
    receipts.grid().untick(0).untick(2);
    receipts.press("btnReceive").grid().tick(0).tick(1);
    receipts.press("btnReceive");
    EXPECT_EQ(desktop.takeMessage(), "不可重复收单确认！");
    // The stale window offers HT-1 once more. The whole selection is refused, so the other ticked
    // note stays open too.
    colleague.grid().tick(0).tick(1);
    colleague.press("btnReceive");
    EXPECT_TRUE(desktop.takeMessage().contains("【HT-1】状态已改变"));
    EXPECT_EQ(clerk.sql(received), "HT-1");

    // Without a picture on the server the double click opens nothing; with HT-1.jpg in place it
    // does.
    receipts.grid().doubleClick(1, "ReceiveBy");
    EXPECT_TRUE(desktop.opened().isEmpty());
    QDir().mkpath(clerk.server.filePath("Org1/imgs/delivery"));
    ASSERT_TRUE(QImage(8, 8, QImage::Format_Mono).save(clerk.server.filePath("Org1/imgs/delivery/HT-1.jpg")));
    receipts.grid().doubleClick(1, "ReceiveBy");
    // Removing succeeds only if the opened path names a real file; value(0) is empty when nothing
    // was opened.
    EXPECT_TRUE(QFile::remove(desktop.opened().value(0)));

    // Taking back is not offered in the list of all notes, only in that of the received ones.
    EXPECT_FALSE(receipts.isEnabled("muDelete"));
    receipts.pick("cbbType2", "已收").grid().tick(0);
    desktop.expect("是否取消收单");
    receipts.press("muDelete");
    EXPECT_EQ(clerk.sql(received), "");
}

} // namespace
} // namespace quvex::test
