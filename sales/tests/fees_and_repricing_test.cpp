/*
 * Checks the rules for extra fees and the dialogs in which the fees and prices of an existing
 * quotation are changed. A script for a dialog is queued on the desktop before the call or click
 * that opens it, and a script may queue another one for a nested dialog. The scripts type into the
 * grid and press buttons; the results are then read back from the database, so the tests cover
 * what was stored as well as what was shown.
 */
#include "platform/data/memory_table.h"
#include "platform/ui/grid/data_grid.h"
#include "sales/fees/fee_rules.h"
#include "sales/fees/fees.h"
#include "sales/repricing/op_quotation_price.h"
#include "tests/support/demo_contracts.h"

namespace quvex::sales {
namespace {

using test::GridDriver;
using test::Window;

TEST(FeeRules, TheFirstFaultIsTheOneReported)
{
    // The second case breaks several rules at once, yet the missing item is what gets reported. A
    // null quantity is incorrect while 0 has a message of its own, and a negative price is
    // accepted.
    const struct
    {
        QString item;
        QVariant qty, price;
        QString unit, fault;
    } cases[] = {
        {"折扣", 1, -50, "件", ""},
        {"", 0, 0, "", "费用项目不能为空，请检查 ..."},
        {"深孔", {}, 5, "件", "数量不正确，请检查 ..."},
        {"深孔", 0, 5, "件", "数量不能为0，请检查 ..."},
        {"深孔", 2, 12.345, "件", "单价不正确，请检查 ..."},
        {"深孔", 2, 0, "件", "单价不能为0，请检查 ..."},
        {"深孔", 2, 5, "", "单位不能为空，请检查 ..."},
        {"深孔", 2, 5, "kg", "单位不正确，请检查 ..."},
    };
    MemoryTable fees(Fields{{"Item"}, {"Qty", FieldType::Float}, {"Price", FieldType::Float}, {"Unit"}});
    for (const auto &[item, qty, price, unit, fault] : cases) {
        const DataRow fee = fees.append({{"Item", item}, {"Qty", qty}, {"Price", price}, {"Unit", unit}});
        // A fee without faults gives an empty list, for which value(0) returns a default entry
        // with empty text. Units are matched by case: "Kg" is listed, so "kg" is refused.
        EXPECT_EQ(feeFaults(fee, {.units = {"件", "Kg"}}).value(0).text, fault);
    }
}

class Repricing : public test::DemoContracts
{
protected:
    void reprice(int id, const std::function<void(Window &, GridDriver)> &script)
    {
        desktop.onDialog([&](Window &dialog) { script(dialog, dialog.grid()); });
        ShowQuotationPrice(nullptr, id, number(id));
    }
};

TEST_F(Repricing, ContractFeesAreReplacedAsAWhole)
{
    desktop.onDialog([&](Window &dialog) {
        // In Kg the fee goes by weight, 3 × 1.5 = 4.50; in 批, further down, it goes by quantity, 2
        // × 3 = 6.00.
        GridDriver fees = dialog.press("btnDel").press("btnAdd").grid();
        fees.type("Item", "包装").type("Price", 3).type("Unit", "Kg").type("Weight", 1.5);
        EXPECT_EQ(fees.cell("Amt"), "4.50");
        // The second row is still empty, so btnOK is refused and the dialog stays open with the
        // focus on the column at fault. The same row is then completed.
        dialog.press("btnAdd").press("btnOK");
        EXPECT_EQ(desktop.takeMessage(), "费用项目不能为空，请检查 ...");
        EXPECT_EQ(fees->focusedColumn(), "Item");
        fees.type("Item", "运费").type("Qty", 2).type("Unit", "批").type("Weight", "").type("Price", 3);
        test::saveScreen(clerk, "contract-fees");
        dialog.press("btnOK");
    });
    EXPECT_TRUE(ShowContractFees(nullptr, 74, FeeMode::Edit));
    EXPECT_EQ(clerk.sql("SELECT ItemName, Amt, UpdateBy FROM OP_Quotation_Line2 WHERE HeadId = 74 ORDER BY Id"),
              "包装|4.50|管理员\n运费|6.00|管理员");
}

TEST_F(Repricing, PricesPerAreaStaySoAndTypedPricesSurviveTheFeeDialog)
{
    clerk.sql(R"(
        UPDATE BS_Customer_List SET MoneyDigit = 2 WHERE Id = 11;
        UPDATE OP_Quotation_Line
        SET Qty = 3, Weight = 12.345, PUnit = '平方', PArea = 0.25, PPrice = 80, HPrice = 0 WHERE HeadId = 74)");
    reprice(74, [&](Window &dialog, GridDriver lines) {
        lines.type(0, "MPrice", 8.5).type(1, "MPrice", 8.5).type(1, "MUnit", "件");
        desktop.onDialog([](Window &fees) {
            fees.grid().type(0, "Price", 200);
            fees.press("btnOK");
        });
        // Row 5 lies below the five lines and is the contract's own fee: its price is changed in
        // the nested dialog, not in the grid.
        lines.doubleClick(5, "OtherAmt");
        EXPECT_EQ(lines.cell(5, "LineAmt"), "200.00");
        EXPECT_FALSE(lines.isEditable(5, "MPrice"));
        test::saveScreen(clerk, "repricing");
        dialog.press("Button1");
    });
    // 12.345 × 8.5 = 104.9325, rounded to the customer's two digits. The area covers the whole
    // line, so Qty 3 does not multiply it: 80 × 0.25 = 20.
    EXPECT_EQ(line(74, 1, "MAmt, PAmt, LineAmt"), "104.93|20.00|124.93");
    // Priced by the piece, the weight plays no part: 3 × 8.5 = 25.50.
    EXPECT_EQ(line(74, 2, "MAmt, PAmt, LineAmt"), "25.50|20.00|45.50");
    EXPECT_EQ(clerk.value("SELECT Type FROM OP_Quotation_Head_Log WHERE QuoId = 74"), "Price");
}

TEST_F(Repricing, ChangedFeeItemsSurviveTheEditorsNextSave)
{
    reprice(74, [&](Window &dialog, GridDriver lines) {
        desktop.onDialog([&](Window &fees) {
            fees.press("btnAdd").grid().type("Item", "深孔").type("Qty", 2).type("Price", 7.5);
            test::saveScreen(clerk, "line-fees");
            fees.press("btnOK");
        });
        lines.doubleClick(4, "OtherAmt");
        dialog.press("Button2");
    });
    // Recalculating must find the new item although the price dialog was left with Button2: 80
    // from before plus 2 × 7.5 makes 95.
    clerk.sql("EXEC Sp_Quotation_OtherAmt '" + number(74) + "'");
    EXPECT_EQ(line(74, 5, "OtherAmt, LineAmt - MAmt - PAmt - HAmt"), "95.00|95.00");
    EXPECT_EQ(clerk.sql("SELECT Item FROM OP_Quotation_Line_Item WHERE LineId = " + line(74, 5, "Id") + " ORDER BY Id"),
              "吊环孔\n深孔");
}

TEST_F(Repricing, ARefusalWritesNothingAndAWeighingSharesItsWeightType)
{
    // Lines 1 and 2 of contract 66 are sold by gross weight; here they were weighed together.
    clerk.sql(R"(
        UPDATE OE_Order_Complete
        SET IsMerge = 1, IsSelect = 1, MergeTag = 'T',
            MergeWeight = (SELECT SUM(Weight) FROM OE_Order_Complete WHERE QuoId = 66 AND LineNo <= 2)
        WHERE QuoId = 66 AND LineNo <= 2;
        UPDATE OP_Quotation_Line SET WtType = '净理论' WHERE HeadId = 66 AND LineNo = 5)");
    const QString stored = line(66, 1, "WtType, MPrice");
    reprice(66, [&](Window &dialog, GridDriver lines) {
        lines.type(0, "MPrice", 99).type(0, "WtType", "实重");
        // Row 1 follows the choice made in row 0 because the two were weighed together.
        EXPECT_EQ(lines.column("WtType"), (QStringList{"实重", "实重", "理论", "理论", "净理论"}));
        dialog.press("Button1");
        // One unsuitable line, the 净理论 in row 4, holds back the whole save, including the 99 typed
        // in row 0.
        EXPECT_EQ(desktop.takeMessage(), "计重方式不正确，请选择 ...");
        EXPECT_EQ(lines.focusedRow(), 4);
        dialog.press("Button2");
    });
    EXPECT_EQ(line(66, 1, "WtType, MPrice"), stored);
}

TEST_F(Repricing, WithEverythingDeliveredTheHeadKeepsWhatWasNotChanged)
{
    change(64, "IsTax = 1, CustPo = 'PO-1'");
    reprice(64, [](Window &dialog, GridDriver lines) {
        EXPECT_EQ(lines.rowCount(), 0);
        // The apostrophe must reach the column as typed, and IsTax must keep its 1 even with no
        // lines to show.
        dialog.type("edtCustPo", "O'Neil-2").press("Button1");
    });
    EXPECT_EQ(head(64, "IsTax, CustPo"), "1|O'Neil-2");
}

} // namespace
} // namespace quvex::sales
