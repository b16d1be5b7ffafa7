/*
 * Follows purchase contracts through entry, approval, receipt, reversal and printing, and checks
 * the rules for weights and amounts on their own. The window tests type into PO_01, approve in
 * PO_02 and then look at the query and print lists, comparing the grids with the stored rows.
 * Where a clash with another user is needed, the tables are changed by SQL while a window stays
 * open. The demo holds contracts up to id 12, so a new one is expected at 13, also after refused
 * saves.
 */
#include "purchasing/contract/purchase_rules.h"
#include "purchasing/tests/buying_fixture.h"

namespace quvex::purchasing {
namespace {

using test::GridDriver;
using test::Printout;
using test::Window;
using testing::HasSubstr;

TEST(PurchaseRules, WeightsAreWholeKilogramsAndOnlyKgPricesByThem)
{
    // The arguments are thickness, width, length and pieces in millimetres: 10 × 200 × 300 × 2 at
    // density 7.85 is 9.42 kg, rounded to 9.
    EXPECT_EQ(purchaseWeight(10, 200, 300, 2), 9);
    // Width 0 means a round bar whose thickness is its diameter.
    EXPECT_EQ(purchaseWeight(50, 0, 1000, 1), 15);
    // The result fits pi taken as 3.14 and rounding after multiplying: 1478.94 kg × 10 = 14789.
    // Rounding each bar first would give 14790, and full pi 14797.
    EXPECT_EQ(purchaseWeight(200, 0, 6000, 10), 14789);
    EXPECT_EQ(purchaseAmount(20, "Kg", 2, 9), 180);
    // The unit is compared with its case, so "kg" is priced by pieces: 20 × 2 = 40.
    EXPECT_EQ(purchaseAmount(20, "kg", 2, 9), 40);
}

class Purchases : public BuyingFixture
{
protected:
    QString poNumber(int id) { return contract(id, "PoNumber"); }
    QString contract(int id, const QString &columns)
    {
        // Like a query by hand, this takes a list of columns and returns them joined by "|", or an
        // empty string when the contract does not exist.
        return clerk.sql(QString("SELECT %1 FROM Po_Purchase_Head WHERE Id = %2").arg(columns).arg(id));
    }

    Window newContract()
    {
        // Picking the supplier also fills in payment and tax, so tests that need other values must
        // set them afterwards.
        Window editor = clerk.open("PO_01");
        editor.press("btnNew").pick("cbbSupNumber", "G001");
        return editor;
    }

    static GridDriver addLine(Window &editor, const QString &steel, double thick, double width, double length, int qty)
    {
        // The calls without a row type into the line that btnInsert has just added. The pieces
        // come last, and the returned driver lets the caller go on with the same line.
        GridDriver lines = editor.press("btnInsert").grid("tbLine");
        lines.type("SteelCode", steel).type("Thick", thick).type("Width", width).type("Length", length);
        return lines.type("Qty", qty);
    }
};

TEST_F(Purchases, AContractIsEnteredApprovedAndReceivedInPart)
{
    Window editor = newContract();
    EXPECT_EQ(editor.text("cbbPayment") + editor.text("cbbTax"), "月结30天含税");
    editor.pick("cbbShipNumber", "Y001").type("edtShipPrice", "0.3");
    // The typed 1000 kg replaces the weight worked out from the size, and the amount follows it:
    // 1000 × 12 = 12000.
    addLine(editor, "718H", 50, 400, 640, 10).type("Weight", 1000).type("MPrice", 12);
    test::saveScreen(clerk, "PO_01-new");
    submit(editor.press("btnSave"));
    EXPECT_EQ(contract(13, "SupId, IsTax, Currency, ShipId, ShipPrice, ShipTax, ApproveStatus"),
              "1|1|人民币|6|0.3000|1|待审核");
    EXPECT_EQ(clerk.sql("SELECT SteelId, Qty, PoWeight, Amt FROM Po_Purchase_Line WHERE HeadId = 13"),
              "2|10|1000.000|12000.00");

    Window inbox = clerk.open("PO_02");
    inbox.grid().focusRow("PoNumber", poNumber(13));
    EXPECT_EQ(inbox.grid("cxGrid2DBTableView1").footer("Amt"), "12,000.00");
    test::saveScreen(clerk, "PO_02-lines");
    approve(inbox);

    Window query = clerk.open("PO_03");
    // The receipt is written behind the open window, so btnQry has to load the list again before
    // the received 4 pieces and 400 kg show.
    clerk.sql(R"(
        INSERT INTO IV_Steel_In_Head (BillNo, InType) VALUES ('VI-TEST', '采购入库');
        INSERT INTO IV_Steel_In_Line (HeadId, Qty, Weight, PoLineId, IVNumber)
        SELECT SCOPE_IDENTITY(), 4, 400, Id, '00000000' FROM Po_Purchase_Line WHERE HeadId = 13)");
    GridDriver lines = query.press("btnQry").grid().focusRow("PoNumber", poNumber(13));
    EXPECT_EQ(lines.cell("comQty") + "/" + lines.cell("comWeight"), "4/400");

    // The question is answered first; the refusal comes after it, because steel of this contract
    // is already in stock.
    desktop.expect("确定反审" + poNumber(13));
    query.press("muBack");
    EXPECT_EQ(desktop.takeMessage(), "已采购入库，不可反审！");
    EXPECT_EQ(contract(13, "ApproveStatus"), "已审核");
}

TEST_F(Purchases, AWeightStaysUntilItIsZeroed)
{
    Window editor = newContract();
    GridDriver lines = addLine(editor, "P20", 10, 200, 300, 2).type("MPrice", 20);
    const auto weightAndAmount = [&] { return lines.cell("Weight") + " " + lines.cell("Amt"); };
    // The size gives 9.42 kg, rounded to 9, and 9 × 20 = 180.
    EXPECT_EQ(weightAndAmount(), "9 180.00");
    // Doubling the length does not touch the weight that is already there. PPrice adds 1.5 × 2
    // pieces = 3.
    lines.type("Length", 600).type("PPrice", 1.5);
    EXPECT_EQ(weightAndAmount(), "9 183.00");
    // A zero asks for a new weight: 18.84 kg becomes 19, and 19 × 20 + 3 = 383.
    lines.type("Weight", 0);
    EXPECT_EQ(weightAndAmount(), "19 383.00");
    // The two prices have units of their own. Now 2 pieces × 20 = 40 and 19 kg × 1.5 = 28.50 make
    // 68.50.
    lines.type("MUnit", "件").type("PUnit", "Kg");
    EXPECT_EQ(weightAndAmount(), "19 68.50");
}

TEST_F(Purchases, FillingDownStopsAtALineWithItsOwnValue)
{
    Window editor = newContract();
    GridDriver lines = addLine(editor, "P20", 10, 200, 300, 1);
    // Each F8 copies the line, which makes four lines of one piece and 5 kg.
    lines.press(Qt::Key_F8).press(Qt::Key_F8).press(Qt::Key_F8);
    lines.type(2, "Qty", 3).type(0, "Qty", 5).type(0, "MPrice", 10);

    lines.click(0, "Qty").press(Qt::Key_F6);
    // Row 1 takes the 5, but the 3 in row 2 stops the filling, so row 3 keeps its 1 although row 1
    // had the same value.
    EXPECT_EQ(lines.column("Qty"), QStringList({"5", "5", "3", "1"}));
    lines.click(0, "MPrice").press(Qt::Key_F6);
    // The new quantities left the weights at 5 kg, so the price reaching all four lines gives 4 ×
    // 5 × 10 = 200.
    EXPECT_EQ(lines.footer("Amt"), "200.00");
}

TEST_F(Purchases, TheFirstFaultIsNamedAndNothingIsSaved)
{
    Window editor = newContract();
    // Presses btnSave and takes its one message, so each step below mends a fault and uncovers the
    // next in the order of the checks.
    const auto refusal = [&] {
        editor.press("btnSave");
        return desktop.takeMessage();
    };
    // Clearing the supplier also clears the payment, and the payment is checked before the
    // supplier.
    editor.key("cbbSupNumber", Qt::Key_Backspace);
    EXPECT_EQ(refusal(), "结算方式不能为空，请检查 ...");
    editor.type("cbbPayment", "现金");
    EXPECT_EQ(refusal(), "供应信息不正确，请检查 ...");
    editor.pick("cbbSupNumber", "G003").type("dtpDeliveryDate", QDate::currentDate().addDays(-1).toString(Qt::ISODate));
    EXPECT_EQ(refusal(), "要求交货不能小于当前日期，请检查 ...");
    editor.type("dtpDeliveryDate", QDate::currentDate().toString(Qt::ISODate));

    GridDriver lines = editor.press("btnInsert").grid("tbLine");
    EXPECT_EQ(refusal(), "第1行钢种信息不正确，请检查 ...");
    // Three decimals are refused as a thickness.
    lines.type("SteelCode", "P20").type("Thick", 12.345);
    EXPECT_EQ(refusal(), "第1行厚度信息不正确，请检查 ...");
    // Zero is a valid number, so the missing pieces are named first. That the thickness may not be
    // 0 is checked only once the pieces are right.
    lines.type("Thick", 0);
    EXPECT_EQ(refusal(), "第1行件数信息不正确，请检查 ...");
    lines.type("Qty", 1);
    EXPECT_EQ(refusal(), "第1行厚度不能为0，请检查 ...");
    lines.type("Thick", 12);
    EXPECT_EQ(refusal(), "第1行单价不能小于等于0，请检查 ...");
    EXPECT_EQ(contract(13, "Id"), "");

    // A contract without lines can be saved, but it cannot be submitted.
    editor.press("btnDelItem").press("btnSave");
    EXPECT_EQ(contract(13, "SupNumber"), "G003");
    EXPECT_FALSE(editor.isEnabled("btnSubmit"));
}

TEST_F(Purchases, AnOrderLineIsImportedOnceAndMustStillExist)
{
    Window editor = newContract();
    pickLines(72, {0});
    editor.press("btnImport");
    pickLines(72, {0, 1});
    GridDriver lines = editor.press("btnImport").grid("tbLine");
    ASSERT_EQ(lines.column("LineNo"), QStringList({"1", "2"}));
    // Both lines need a price, or the check for prices would refuse the save before the missing
    // order line is noticed.
    lines.type(0, "MPrice", 10).type(1, "MPrice", 10);

    // The line disappears from the sales contract after it was imported but before the purchase
    // contract is saved.
    clerk.sql("DELETE OP_Quotation_Line_Item WHERE LineId = " + line(72, 2, "Id")
              + "; DELETE OP_Quotation_Line WHERE HeadId = 72 AND LineNo = 2");
    editor.press("btnSave");
    EXPECT_THAT(desktop.takeMessage().toStdString(), HasSubstr("所选订单已被修改"));
    EXPECT_EQ(contract(13, "Id"), "");

    lines.focusRow(1);
    editor.press("btnDelItem").press("btnSave");
    // The stored line must agree with its order line in ids, size, allowance, pieces and weight.
    EXPECT_EQ(clerk.sql("SELECT QuoId, LineId, SteelId, Thick, ThickAdd, Qty, PoWeight FROM Po_Purchase_Line "
                        "WHERE HeadId > 12"),
              line(72, 1, "HeadId, Id, SteelId, Thick, ThickAdd, Qty, Weight"));
}

TEST_F(Purchases, AnEditDoesNotOverwriteAContractApprovedMeanwhile)
{
    const QString storedLines = "SELECT Id, Qty FROM Po_Purchase_Line WHERE HeadId = 12";
    // The ids are compared along with the pieces, so lines deleted and inserted again would be
    // noticed too.
    const QString before = clerk.sql(storedLines);
    Window editor = clerk.open("PO_01");
    editor.grid().focusRow("PoNumber", poNumber(12));
    editor.press("btnEdit").grid("tbLine").type(0, "Qty", 99);

    // Approval happens after btnEdit, so the status has to be checked again at saving.
    clerk.sql("UPDATE Po_Purchase_Head SET ApproveStatus = '已审核' WHERE Id = 12");
    editor.press("btnSave");
    EXPECT_EQ(desktop.takeMessage(), "采购合同状态已改变,请刷新重试...");
    EXPECT_EQ(clerk.sql(storedLines), before);
}

TEST_F(Purchases, LinesAreFinishedByHandAndAnUnapprovedContractGoesRoundAgain)
{
    Window query = clerk.open("PO_03");
    // Finishes the focused line or the whole contract, and returns how many of its lines are still
    // listed.
    const auto finish = [&](bool wholeContract) {
        desktop.onDialog([&](Window &dialog) {
            dialog.pick("cbbStatus", "已完成").tick("chkAll", wholeContract);
            test::saveScreen(clerk, "PO_03-status");
            dialog.press("btnOK");
        });
        query.grid().focusRow("PoNumber", poNumber(8));
        query.press("N2");
        return query.grid().column("PoNumber").count(poNumber(8));
    };
    // With this filter a finished line leaves the list, which is what the two counts rely on.
    query.tick("chkUnfinished");
    EXPECT_EQ(finish(false), 2);
    EXPECT_EQ(finish(true), 0);

    query.grid().focusRow("PoNumber", poNumber(9));
    desktop.expect("确定反审");
    query.press("muBack");
    // Reversing the approval takes contract 9 off this list; it then has to be submitted and
    // approved anew from PO_01.
    EXPECT_EQ(query.grid().findRow("PoNumber", poNumber(9)), -1);

    Window editor = clerk.open("PO_01");
    editor.grid().focusRow("PoNumber", poNumber(9));
    submit(editor);
    Window inbox = clerk.open("PO_02");
    inbox.grid().focusRow("PoNumber", poNumber(9));
    approve(inbox);
    EXPECT_EQ(contract(9, "ApproveStatus"), "已审核");
}

TEST_F(Purchases, OnlyTheFirstPrintIsRecordedAndAReprintNeedsItsRight)
{
    Window list = clerk.open("PO_04");
    EXPECT_EQ(list.grid().column("PoNumber"), QStringList({poNumber(9), poNumber(8)}));

    const Printout first = Printout(desktop).print();
    list.press("btnPrint");
    EXPECT_THAT(first.text(), HasSubstr("供方：佛山市粤海钢材贸易有限公司"));
    EXPECT_THAT(first.text(), HasSubstr(line(73, 1, "MouldNo").toStdString()));
    const QString total = clerk.value("SELECT FORMAT(SUM(Amt), 'N2') FROM Po_Purchase_Line WHERE HeadId = 9");
    EXPECT_THAT(first.text(), HasSubstr(total.toStdString()));
    EXPECT_EQ(contract(9, "PrintBy"), "管理员");
    // A printed contract leaves the list until chkReprint is ticked.
    EXPECT_EQ(list.grid().column("PoNumber"), QStringList{poNumber(8)});

    // Another name is stored as the first printer, so that an overwritten PrintBy would show.
    clerk.sql("UPDATE Po_Purchase_Head SET PrintBy = '何文斌' WHERE Id = 8");
    list.tick("chkReprint").grid().focusRow("PoNumber", poNumber(8));
    const Printout again = Printout(desktop).print();
    list.press("btnPrint");
    EXPECT_THAT(again.text(), HasSubstr("重印：管理员"));
    EXPECT_EQ(contract(8, "PrintBy"), "何文斌");

    // The box is unticked first, so that the press below is an attempt to tick it. The window was
    // open before the rights were revoked, so they must be asked for at that press.
    list.tick("chkReprint", false);
    clerk.revokeButtons();
    desktop.expect("没有权限");
    list.press("chkReprint");
    EXPECT_FALSE(list.isChecked("chkReprint"));
}

} // namespace
} // namespace quvex::purchasing
