/*
 * Plays a clerk who approves contracts in the windows, and checks the stored head and lines
 * afterwards. Answers to dialogs are queued before the press that opens them, so they must stand
 * in the order in which the dialogs appear. The ids belong to the demo contracts.
 */
#include "tests/support/demo_contracts.h"

namespace quvex::sales {
namespace {

using test::Window;

class ContractApproval : public test::DemoContracts
{
protected:
    // Gives one approval, not the whole flow: contract 79 takes two calls to get from one status
    // to the final one.
    void approve(Window &inbox, int id)
    {
        desktop.onDialog([](Window &dialog) { dialog.press("btnAudit"); });
        desktop.onDialog([](Window &opinion) { opinion.press("btnOK"); }).expect("审批成功！");
        focus(inbox, id).press("btnConfirm");
    }
};

TEST_F(ContractApproval, OnlyTheFinalApprovalChangesTheBusinessStatus)
{
    // Opened before the approvals, so it still lists 79 at the end and can try to confirm it
    // again.
    Window stale = clerk.openElsewhere("OP_02");
    Window inbox = clerk.open("OP_02");
    EXPECT_FALSE(isListed(inbox, 76));
    EXPECT_EQ(focus(inbox, 78).grid().cell("SalesType").split('/').size(), 3);

    approve(inbox, 79);
    EXPECT_EQ(head(79, "ApproveStatus, QuoStatus"), "审核中|报价中");
    approve(inbox, 79);
    EXPECT_EQ(head(79, "ApproveStatus, QuoStatus"), "已审核|已审核");
    EXPECT_FALSE(isListed(inbox, 79));

    focus(stale, 79).press("btnConfirm");
    EXPECT_EQ(desktop.takeMessage(), "此合同已审核或已被驳回,请刷新重试...");
}

TEST_F(ContractApproval, TheApproverCorrectsHeatTreatmentPrices)
{
    clerk.sql("UPDATE OP_Quotation_Line SET Qty = 4, Weight = 10.333, HAmt = 100, LineAmt = 100 WHERE HeadId = 76");
    Window inbox = clerk.open("OE_06");
    test::GridDriver lines = focus(inbox, 76).grid("tbLine");
    EXPECT_FALSE(lines.isEditable(0, "HPrice"));

    inbox.press("btnEdit");
    EXPECT_FALSE(inbox.isEnabled("btnConfirm"));
    lines.type(0, "PPrice", 12.5);
    // 12.5 * 10.333 = 129.1625 by weight. The next edit charges by piece, 12.5 * 4 = 50, and with
    // the HAmt of 100 set above the saved LineAmt is 150.
    EXPECT_EQ(lines.cell(0, "PAmt"), "129.16");
    lines.type(0, "PUnit", "件");

    desktop.onDialog([](Window &fees) {
        fees.press("btnAdd").grid().type("Item", "运费").type("Qty", 1).type("Price", 30);
        fees.press("btnOK");
    });
    lines.chooseFromMenu("其它费用");
    // The fee of 1 * 30 appears as a row of its own behind the lines, with its amount under PAmt.
    EXPECT_EQ(lines.cell(3, "SteelCode") + lines.cell(3, "PAmt"), "运费30");
    EXPECT_FALSE(lines.isEditable(3, "PPrice"));
    test::saveScreen(clerk, "OE_06-lines");

    inbox.press("btnSave");
    EXPECT_EQ(line(76, 1, "PUnit, PAmt, LineAmt"), "件|50.00|150.00");
    EXPECT_FALSE(inbox.isEnabled("btnReject"));

    approve(inbox, 76);
    EXPECT_EQ(head(76, "ApproveStatus, QuoStatus"), "已审核|已下单");
}

} // namespace
} // namespace quvex::sales
