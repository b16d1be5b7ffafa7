/*
 * Drives the heat-treatment contract editor from the first typed line to submission, import and
 * deletion. The fixture supplies the editor window, its grid and SQL helpers in which # stands for
 * the id of the current contract. Questions are queued on the desktop before the button that
 * raises them, while refusals are fetched afterwards with takeMessage. Rows changed directly in
 * the database reach the grid through btnRefresh.
 */
#include "sales/tests/contract_editor_fixture.h"
#include "tests/support/sheets.h"

namespace quvex::test {
namespace {

class HeatContract : public ContractEditorFixture
{
protected:
    HeatContract() : ContractEditorFixture("OE_02") {}

    /// 10 kg at 9, and squaring at 20 a piece: 130.
    void typePieces()
    {
        typeLine({{"SteelCode", "H13"},
                  {"Qty", 2},
                  {"Weight", 10},
                  {"IsProd", true},
                  {"PPrice", 20},
                  {"PUnit", "件"},
                  {"HPrice", 9}});
    }
};

TEST_F(HeatContract, IsBookedAsItIsSubmitted)
{
    beginContract();
    typePieces();
    EXPECT_EQ(read(0, "PAmt HAmt LineAmt"), "40.00 90.00 130.00");
    // Processing goes by pieces and heat treatment by weight, so a third piece adds only 20: 3 ×
    // 20 + 10 × 9 = 150.
    lines.type("Qty", 3);
    EXPECT_EQ(lines.cell("LineAmt"), "150.00");

    editor.tick("chkFromCust", false).press("btnSave");
    EXPECT_EQ(desktop.takeMessage(), "热处理必须勾选来料加工！");
    // F8 adds a second line that takes over quantity and prices from the first; with 20 kg it
    // comes to 20 × 9 + 3 × 20 = 240.
    lines.press(Qt::Key_F8);
    editor.tick("chkFromCust").press("btnSave");
    EXPECT_EQ(desktop.takeMessage(), "第2行金额不能小于0，请检查 ...");
    // The weight has to be typed before IsHandWt is unticked, since that locks the column for the
    // row.
    lines.type("Weight", 20).untick(1, "IsHandWt").untick(1, "IsProd");
    EXPECT_FALSE(lines.isEditable(1, "Weight"));
    expectRowsAsValues(sales::heatLines().record());
    editor.press("btnSave");
    EXPECT_EQ(storedLines("SalesType, SteelId, WtType, HotProd, LineAmt"),
              "热处理|6|理论|打直角|150.00\n热处理|6|实重||240.00");
    EXPECT_EQ(lines.column("IsProd"), QStringList({"是", "否"}));

    desktop.expect("是否提交报价合同");
    editor.press("btnSubmit");
    // The delivery date was not typed: it falls four days after the contract was created.
    EXPECT_EQ(sql("SELECT LEFT(QuoNumber, 2), ApproveStatus, BookBy, DATEDIFF(DAY, CreateTime, DeliveryDate) "
                  "FROM OP_Quotation_Head WHERE Id = #"),
              "RH|待审核|管理员|4");
    EXPECT_EQ(clerk.server.brokenChecks(), "");
}

TEST_F(HeatContract, ImportedLinesAreChargedAndCanBeReordered)
{
    beginContract();
    typePieces();
    desktop.pickFile(writeSheet(scratchFile("a.xlsx"), {"消息|钢种|件数|尺寸|重量|热处理单价|产地",
                                                        "|skd11|1|20*100*300|5|8|日本", "|DC53|1|Φ50*80|2|"}));
    editor.press("btnLImport");
    // Sizes in this import are read length first, so 20*100*300 gives Thick 300 and Length 20. The
    // amount is 5 × 8 = 40.
    EXPECT_EQ(read(1, "SteelCode Thick Length LineAmt"), "SKD11 300 20 40.00");

    // F6 carries the price of 8 down to DC53, which was imported without one: 2 × 8 = 16. The drag
    // then moves DC53 to the top, and the lines are stored under their new numbers.
    lines.click(1, "HPrice").press(Qt::Key_F6).drag(2, "LineNo", 0);
    editor.press("btnSave");
    EXPECT_EQ(storedLines("LineNo, SteelCode, LineAmt"), "1|DC53|16.00\n2|H13|130.00\n3|SKD11|40.00");

    sql("INSERT INTO OP_Quotation_Line2 (HeadId, ItemName, Qty, Price, Amt) VALUES (#, '运费', 1, 9, 9)");
    editor.press("btnRefresh");
    // A fee of the contract borrows the columns of a line: its item stands in SteelCode, its price
    // in PPrice, and 999 puts it last.
    EXPECT_EQ(read(3, "LineNo SteelCode PPrice LineAmt"), "999 运费 9.00 9.00");
    // The id is fetched while the contract still exists, because the checks below look for
    // leftovers by that id.
    const QString id = sql("SELECT #");
    editor.press("btnDelete").press("btnSave");
    EXPECT_EQ(clerk.sql("SELECT 1 FROM OP_Quotation_Line2 WHERE HeadId = " + id), "");
    EXPECT_EQ(clerk.sql("SELECT 1 FROM OP_Quotation_Head WHERE Id = " + id), "");
}

TEST_F(HeatContract, NewStartsAtTheFirstSteelCodeAndTheHeadTakesTypedNames)
{
    editor.press("btnNew");
    // The focus may be in a cell editor inside the grid, hence the test for an ancestor.
    EXPECT_TRUE(lines->isAncestorOf(editor.widget()->focusWidget())) << editor.focused().toStdString();
    EXPECT_EQ(lines->focusedColumn(), "SteelCode");
    EXPECT_EQ(lines.focusedRow(), 0);
    // 销售员 and 送货方式 are typed here; the sales contract lists them.
    EXPECT_EQ(editor.items("cbbSalesMan").join(""), "");
    EXPECT_EQ(editor.items("cbbDeliveryType").join(""), "");
    Window sales = clerk.open("OP_01").press("btnNew");
    EXPECT_EQ(sales.focused(), "cbbCustNumber");
    EXPECT_GT(sales.items("cbbDeliveryType").size(), 1);
}

TEST_F(HeatContract, AFeeOfTheWholeContractIsDeletedWithTheNextSaveAndCanBeAllItCharges)
{
    beginContract();
    typePieces();
    editor.press("btnSave");
    sql("INSERT INTO OP_Quotation_Line2 (HeadId, ItemName, Qty, Price, Amt) VALUES (#, '运费', 1, 9, 9), "
        "(#, '包装', 1, 5, 5)");
    editor.press("btnRefresh").press("btnEdit");
    desktop.expect("确定删除");
    lines.focusRow("SteelCode", "运费");
    editor.press("btnDelItem");
    EXPECT_EQ(lines.column("SteelCode"), QStringList({"H13", "包装"}));
    // Deleting a fee takes it off the grid at once but out of the table with the save. Answering
    // No drops the change, so the fee is back.
    desktop.expect("已经变更", Answer::No);
    editor.press("btnBack");
    // Both answers are queued here for the two deletions further down.
    desktop.expect("确定删除").expect("确定删除");
    EXPECT_EQ(lines.column("SteelCode"), QStringList({"H13", "运费", "包装"})) << "返回 keeps the fee";

    editor.press("btnEdit");
    lines.focusRow("SteelCode", "运费");
    editor.press("btnDelItem");
    // This removes the last steel line as well, which leaves a contract made up of the fee 包装
    // alone.
    lines.focusRow(0);
    editor.press("btnDelItem");
    editor.press("btnSave");
    EXPECT_EQ(sql("SELECT ItemName FROM OP_Quotation_Line2 WHERE HeadId = #"), "包装");
    EXPECT_EQ(lines.column("LineNo"), QStringList({"999"}));

    desktop.expect("是否提交报价合同");
    editor.press("btnSubmit");
    EXPECT_EQ(sql("SELECT ApproveStatus FROM OP_Quotation_Head WHERE Id = #"), "待审核");
}

TEST_F(HeatContract, ALineInUseTakesOnlyDescriptions)
{
    beginContract();
    typePieces();
    editor.press("btnSave");
    reopen();
    finishPiece(1);
    const QString id = storedLines("Id");
    editor.press("btnRefresh").press("btnEdit");
    EXPECT_FALSE(lines.isEditable(0, "HPrice") || lines.isEditable(0, "Weight"));
    lines.type("Hardness", "50HRC");
    editor.press("btnSave");
    // The unchanged Id shows that the row was updated in place and not deleted and inserted again.
    EXPECT_EQ(storedLines("Id, Hardness"), id + "|50HRC");

    // With its one line inactive the contract has nothing left to edit, so saving is refused.
    sql("UPDATE OP_Quotation_Line SET IsActive = 0 WHERE HeadId = #");
    editor.press("btnRefresh").press("btnEdit").press("btnSave");
    EXPECT_EQ(desktop.takeMessage(), "无可修改的项目，请检查 ...");
}

} // namespace
} // namespace quvex::test
