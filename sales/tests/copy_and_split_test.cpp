/*
 * Copies and splits demo contracts through their dialogs and compares the outcome with the source.
 * The function agreed turns contracts into one text of terms, lines and fees, leaving out ids,
 * numbers and state. A copy must give the same text as its source, and the two contracts of a
 * split together the text of the original. That text has to be taken before the split, which
 * changes the original.
 */
#include "tests/support/demo_contracts.h"

namespace quvex::sales {
namespace {

using test::Window;

class CopyAndSplit : public test::DemoContracts
{
protected:
    // The highest id is the contract made last, so this has to be asked after the copy or split.
    int newest() { return clerk.value("SELECT MAX(Id) FROM OP_Quotation_Head").toInt(); }

    /// What was agreed in the contracts with these ids, taken together.
    QString agreed(const QString &ids)
    {
        // DISTINCT folds the equal heads of a split into one row, as the original had. Sorting by
        // L.Id keeps the old order, because a moved line keeps its Id.
        return clerk.sql(QString(R"(
            SELECT DISTINCT CustId, OrgName, PaymentType, SalesMan, CustPo, DeliveryDate, DeliveryType, IsTax, IsQc
            FROM OP_Quotation_Head WHERE Id IN (%1);
            SELECT SteelId, SalesType, ProdType, Thick, Width, Length, ThickAdd, L.Qty, WtType, Weight, NetWeight, MPrice,
                   MAmt, PAmt, HAmt, OtherAmt, LineAmt, MouldNo, Tolerance, I.Item, I.Amt, Staged.Item, Staged.Amt
            FROM OP_Quotation_Line L
            LEFT JOIN OP_Quotation_Line_Item I ON I.LineId = L.Id
            LEFT JOIN OP_Quotation_Line_Temp Staged ON Staged.Guid = L.Guid
            WHERE HeadId IN (%1) ORDER BY L.Id;
            SELECT ItemName, Qty, Price, Unit, Amt FROM OP_Quotation_Line2 WHERE HeadId IN (%1))")
                             .arg(ids));
    }
};

TEST_F(CopyAndSplit, ACopyEqualsItsSourceAndIsADraft)
{
    clerk.openDialog("OP_07", [&](Window &dialog) {
        dialog.press("btnCopy");
        EXPECT_EQ(desktop.takeMessage(), "原合同号不能为空，请检查 ...");
        desktop.expect("确定复制【QX-1】");
        dialog.type("edtBillNo", "qx-1").press("btnCopy");
        EXPECT_EQ(desktop.takeMessage(), "合同编号不存在，请检查 ...");

        desktop.answer(Answer::Ok);
        dialog.type("edtBillNo", number(74).toLower()).press("btnCopy");
        EXPECT_EQ(desktop.takeMessage(), "生成新的合同号【" + number(newest()) + "】。");
        dialog.close();
    });
    EXPECT_EQ(agreed(QString::number(newest())), agreed("74"));
    EXPECT_EQ(head(newest(), "ApproveStatus, FlowId, BookBy, CreateBy"), "制单|0|NULL|管理员");
    EXPECT_NE(line(newest(), 5, "Guid"), line(74, 5, "Guid"));
}

TEST_F(CopyAndSplit, TheTwoContractsOfASplitAddUpToTheOriginal)
{
    change(74, "ApproveTime = GETDATE()");
    const QString before = agreed("74");
    const QString movedLine = line(74, 5, "Id");

    Window list = clerk.open("OP_03");
    desktop.onDialog([&](Window &dialog) {
        dialog.press("btnOK");
        EXPECT_EQ(desktop.takeMessage(), "未勾选任何项目，请检查 ...");
        dialog.grid().tickAll();
        dialog.press("btnOK");
        EXPECT_EQ(desktop.takeMessage(), "不能全部勾选，请检查 ...");
        dialog.grid().tickAll().tick(1).tick(4);
        test::saveScreen(clerk, "OP_03-split");
        dialog.press("btnOK");
    });
    focus(list, 74).grid().chooseFromMenu("拆分销售合同");

    const int split = newest();
    EXPECT_EQ(desktop.takeMessage(), "新的合同编号为【" + number(split) + "】。");
    EXPECT_EQ(list.grid().cell("QuoNumber"), number(split));
    EXPECT_EQ(agreed(QString("74, %1").arg(split)), before);
    EXPECT_EQ(line(split, 2, "Id"), movedLine);
    // Unlike a copy, which starts as a draft, the new contract keeps the approval.
    EXPECT_EQ(head(split, "ApproveStatus, ApproveBy"), head(74, "ApproveStatus, ApproveBy"));
}

TEST_F(CopyAndSplit, ALineThatTheWorkshopHasFinishedStaysWhereItIs)
{
    change(68, "ApproveTime = GETDATE(), PrintBy = NULL");
    const int last = newest();
    Window list = clerk.open("OP_03");
    desktop.onDialog([&](Window &dialog) {
        dialog.grid().tick(1);
        // The refused split leaves the dialog open, so btnBack has to close it.
        dialog.press("btnOK").press("btnBack");
    });
    focus(list, 68).grid().chooseFromMenu("拆分销售合同");
    EXPECT_EQ(desktop.takeMessage(), "第2行已产生后续数据，不可拆分！");
    EXPECT_EQ(newest(), last);
}

} // namespace
} // namespace quvex::sales
