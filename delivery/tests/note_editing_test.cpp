/*
 * Edits, deletes and extends a printed and booked note in the window DV_11, and compares the
 * grid's amounts with the ledger. Starting an edit takes the note's row out of the ledger;
 * confirming books it anew, and going back restores it. The sums build on the fixture's 1930, so a
 * change can be checked by adding the difference.
 */
#include "delivery/tests/note_fixture.h"
#include "platform/ui/grid/data_grid.h"

namespace quvex::test {
namespace {

using testing::HasSubstr;

class NoteEditing : public NoteStory
{
protected:
    // The order of these members matters: the note must exist before it is stamped, and the comma
    // expression stamps it before the list of printed notes is queried.
    const QString number = deliverAll();
    Window list = (markPrinted(), listPrinted());
    GridDriver lines = list.grid("tbLine");

    void addFee(const Clerk::Script &script)
    {
        // The script has to be waiting before the menu opens the dialog.
        desktop.onDialog(script);
        lines.chooseFromMenu("添加其它费用");
    }
};

TEST_F(NoteEditing, ANewPriceMovesTheLedgerAndTheOldVersionStaysInTheLog)
{
    EXPECT_FALSE(lines.isEditable(0, "MPrice"));
    list.press("btnEdit");
    EXPECT_EQ(ledger(), "");
    EXPECT_FALSE(list.isEnabled("btnPrint"));

    // 70 kg at 11 give 770 instead of 700, so 1250 becomes 1320. Priced by area, processing is 2 x
    // 50 = 100 instead of 140, whatever the number of pieces, hence 1280.
    lines.type(0, "MPrice", 11).type(0, "CustPo", "PO-7");
    EXPECT_EQ(lines.cell(0, "LineAmt"), "1,320.00");
    lines.type(0, "PUnit", "平方").type(0, "PArea", 50);
    EXPECT_EQ(lines.cell(0, "LineAmt"), "1,280.00");

    EXPECT_FALSE(lines.isEditable(2, "Weight"));
    // Rows 1 and 2 are one weighing: 8 for the single piece of row 2 raises the 580 on row 1 to
    // 588, while row 2 keeps a LineAmt of 0 and shows the joint sum as MergeAmt.
    lines.type(2, "PPrice", 8);
    EXPECT_EQ(lines.column("LineAmt"), (QStringList{"1,280.00", "588.00", "0.00", "100.00"}));
    EXPECT_EQ(lines.cell(2, "MergeAmt"), "588.00");

    // 1280 + 588 + 100 = 1968. The PO-7 typed on row 0 has reached row 2 after confirming.
    list.tick("chkIsTax", false).press("btnConfirm");
    EXPECT_EQ(clerk.sql(known + "SELECT Amt, nicAmt FROM AR_Account_List WHERE CustId = @Cust"), "1968.00|0.00");
    EXPECT_EQ(list.grid().cell("Amt"), "1,968.00");
    EXPECT_EQ(lines.cell(2, "CustPo"), "PO-7");
    EXPECT_TRUE(list.isEnabled("btnPrint"));

    list.press("btnEdit").press("btnBack");
    Window log = query("DV_02");
    EXPECT_EQ(log.grid().column("Amt"), (QStringList{"1,968.00", "1,930.00"}));
    log.grid().focusRow(1);
    const Printout before = Printout(desktop).look();
    log.press("btnPrint");
    EXPECT_THAT(before.text(), HasSubstr("壹仟玖佰叁拾元整"));
    EXPECT_FALSE(before.couldPrint());
}

TEST_F(NoteEditing, FaultsKeepTheEditOpenAndGoingBackDropsIt)
{
    list.press("btnEdit");
    const struct
    {
        const char *column, *bad, *good, *message;
    } faults[] = {{"SalesType", "", "光板", "销售类型不能为空，请检查 ..."},
                  {"Weight", "", "70", "重量信息不正确，请检查 ..."},
                  {"Weight", "0", "71", "重量不能为0，请检查 ..."},
                  {"MPrice", "1.234", "1", "材料单价不正确，请检查 ..."},
                  {"HPrice", "", "1", "热处理单价不正确，请检查 ..."}};
    for (const auto &fault : faults) {
        // The focus is moved away first, so that its return to the faulty cell must come from the
        // refusal. The good value then clears the fault, or the next round would meet it again.
        lines.type(0, fault.column, fault.bad).focusRow(2);
        list.press("btnConfirm");
        EXPECT_EQ(desktop.takeMessage(), fault.message);
        EXPECT_EQ(lines.focusedRow(), 0);
        EXPECT_EQ(lines->focusedColumn(), fault.column);
        lines.type(0, fault.column, fault.good);
    }

    list.press("btnBack");
    EXPECT_EQ(lines.cell(0, "LineAmt"), "1,250.00");
    EXPECT_EQ(ledger(), "1930.00");

    desktop.expect("是否放弃修改");
    list.press("btnEdit").close();
    EXPECT_EQ(ledger(), "1930.00");
}

TEST_F(NoteEditing, APaidNoteIsNeitherEditedNorDeletedEvenByAnEditThatBeganEarlier)
{
    list.press("btnEdit");
    lines.type(0, "MPrice", 1);
    // Plays a second session that ends the edit, books the note again and takes a payment. Booking
    // must precede the payment, because pay() reads the ledger row that the edit had withdrawn.
    clerk.sql(known + "UPDATE DV_Delivery_Head SET IsEdit = 0 WHERE CustId = @Cust");
    markPrinted();
    pay(number);
    list.press("btnConfirm");
    EXPECT_THAT(desktop.takeMessage().toStdString(), HasSubstr("已被其他人修改"));

    const QString refusal = "【" + number + "】已产生收款信息，不可修改！";
    list.press("btnBack").press("btnEdit");
    EXPECT_EQ(desktop.takeMessage(), refusal);
    EXPECT_FALSE(list.isVisible("btnConfirm"));
    desktop.expect("确定删除单号");
    list.press("muDelete");
    EXPECT_EQ(desktop.takeMessage(), refusal);
    EXPECT_EQ(ledger(), "1930.00");
}

TEST_F(NoteEditing, DeletingFreesTheCompletionsAndTheFees)
{
    desktop.expect("确定删除单号【" + number + "】");
    list.press("muDelete");
    EXPECT_EQ(desktop.takeMessage(), "数据删除成功，请检查 ...");
    EXPECT_EQ(ledger(), "");
    EXPECT_FALSE(list.isEnabled("btnPrint"));

    // deliver() takes completions that are not delivered, so the same 1930 shows that they, the
    // fees of 60 and the freight are free again. The 11 pieces are 7 + 2 + 1 and 1 for the
    // freight.
    deliver();
    EXPECT_EQ(delivered(), "11|121.000|1930.00");
}

TEST_F(NoteEditing, FeeLinesCountAsMoneyButNotAsSteel)
{
    list.press("btnEdit");
    addFee([&](Window &fee) {
        fee.type("edtItem", "六个字的名称").press("btnOK");
        EXPECT_EQ(desktop.takeMessage(), "项目长度不能超5个汉字，请检查 ...");
        fee.type("edtItem", "木箱包装费").type("edtPrice", "1.5").press("btnOK");
        EXPECT_EQ(desktop.takeMessage(), "件数不能为0，请检查 ...");
        // Per Kg the amount waits for the weight and ignores the quantity: 1.5 x 30.5 = 45.75. The
        // weight footer keeps its 70 + 51.
        fee.pick("cbbUnit", "Kg").type("edtQty", "2");
        EXPECT_EQ(fee.text("edtAmt"), "");
        fee.type("edtWeight", "30.5");
        EXPECT_EQ(fee.text("edtAmt"), "45.75");
        fee.press("btnOK");
    });
    EXPECT_EQ(lines.footer("Weight"), "121");
    EXPECT_EQ(lines.footer("LineAmt"), "1,975.75");

    lines.focusRow(0).chooseFromMenu("删除其它费用").doubleClick(3, "OtherAmt");
    EXPECT_EQ(desktop.takeMessages(),
              (QStringList{"只支持其它费用删除，请检查 ...", "此行不可添加其它费用，请检查 ..."}));
    lines.focusRow("SalesType", "运费").chooseFromMenu("删除其它费用");
    list.press("btnConfirm");
    EXPECT_EQ(ledger(), "1875.75");
}

TEST_F(NoteEditing, TheFeesOfAWeighedLineGoToItsFirstLineAndOutlastGoingBack)
{
    clerk.sql(known + R"(
        INSERT INTO DV_Delivery_Line_Item (LineId, Item, Qty, Price, Unit, Amt)
        SELECT Id, '打孔', 1, 25, '件', 25 FROM DV_Delivery_Line WHERE QuoId = @Quo AND LineNo = 3)");
    list.press("btnEdit");
    // Heat treatment rises by 100 and the fee adds 25, so row 1 goes from 580 to 705. Going back
    // drops the price but not the fee, which leaves 605.
    lines.type(2, "HPrice", 140);
    desktop.onDialog([](Window &fees) { fees.press("btnOK"); });
    lines.doubleClick(2, "OtherAmt");
    EXPECT_EQ(lines.cell(2, "OtherAmt"), "25.00");
    EXPECT_EQ(lines.cell(1, "LineAmt"), "705.00");

    list.press("btnBack");
    EXPECT_EQ(lines.cell(1, "LineAmt"), "605.00");
    EXPECT_EQ(ledger(), "1955.00");
}

TEST_F(NoteEditing, LineFeesOfAWeighingGoToTheLineThatCarriesItsAmount)
{
    // The weighing of lines 2 and 3 has its amount on its later line.
    clerk.sql(known + R"(
        UPDATE DV_Delivery_Line SET MAmt = IIF(LineNo = 3, 510, 0), LineAmt = IIF(LineNo = 3, 580, 0)
        WHERE QuoId = @Quo AND IsMerge = 1;
        INSERT INTO DV_Delivery_Line_Item (LineId, Item, Qty, Price, Unit, Amt)
        SELECT Id, '打孔', 1, 25, '件', 25 FROM DV_Delivery_Line WHERE QuoId = @Quo AND LineNo = 2)");
    // The script changed the lines behind the open list, so it is queried again.
    list.press("btnQry").press("btnEdit");
    desktop.onDialog([](Window &fees) { fees.press("btnOK"); });
    lines.doubleClick(1, "OtherAmt");
    // 580 + 25 lands on row 2, although the fee belongs to row 1, and MergeAmt repeats it on both.
    const QString shown = "LineAmt 0.00 605.00, MergeAmt 605.00 605.00";
    EXPECT_EQ("LineAmt " + lines.cell(1, "LineAmt") + " " + lines.cell(2, "LineAmt") + ", MergeAmt "
                  + lines.cell(1, "MergeAmt") + " " + lines.cell(2, "MergeAmt"),
              shown);

    list.press("btnBack");
    EXPECT_EQ(clerk.sql(known
                        + "SELECT LineAmt, MergeAmt FROM DV_Delivery_Line WHERE IsMerge = 1 AND QuoId = @Quo "
                          "ORDER BY SortNo"),
              "0.00|605.00\n605.00|605.00");
    EXPECT_EQ(ledger(), "1955.00");
}

TEST_F(NoteEditing, AFeeThatTheContractDidNotItemiseCanBeChanged)
{
    list.press("btnEdit");
    desktop.onDialog([](Window &fees) {
        fees.grid().type(0, "Price", 45);
        fees.press("btnOK");
    });
    lines.doubleClick(0, "OtherAmt");
    list.press("btnConfirm");
    EXPECT_EQ(ledger(), "1915.00");
}

TEST_F(NoteEditing, ContactAndDriverChangeWithoutARight)
{
    clerk.revokeButtons();
    desktop.onDialog([](Window &dialog) { dialog.type("edtCustMan", "王工").press("btnOK"); });
    desktop.onDialog([](Window &dialog) { dialog.pick("cbbDriver", "吴国平").press("btnOK"); });
    list.press("N11").press("N13");
    EXPECT_EQ(clerk.sql(known + "SELECT CustMan, Driver FROM DV_Delivery_Head WHERE CustId = @Cust"), "王工|吴国平");

    // An edit would have withdrawn the ledger row, so the 1930 at the end shows that none is open.
    list.press("muEdit2").press("btnEdit").tick("chkRePrint", false).press("chkRePrint");
    EXPECT_EQ(desktop.takeMessages().size(), 3);
    EXPECT_FALSE(list.isEnabled("btnEdit"));
    EXPECT_FALSE(list.isChecked("chkRePrint"));
    EXPECT_EQ(ledger(), "1930.00");
}

} // namespace
} // namespace quvex::test
