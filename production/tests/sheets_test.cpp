/*
 * Checks which contract lines reach the cutting and processing sheets, what those sheets tell the
 * workshop, and how printing changes the lists of contracts still to be printed. Some tests read
 * the sheet rows directly through readContractSheet, others press the buttons of the windows and
 * examine the captured printout. A Printout made with look only previews, while one made with
 * print counts as printed and stamps the user. The demo contracts are altered by SQL first, so the
 * expected line numbers depend on that setup.
 */
#include "production/sheets/order_rpt.h"
#include "tests/support/demo_contracts.h"

namespace quvex::production {
namespace {

using test::Printout;
using test::Window;
using testing::HasSubstr;
using testing::Not;

/// Contract 72 has two lines that are only sawn, and a third that is machined too.
class Sheets : public test::DemoContracts
{
protected:
    // Clears the demo's outsourcing for this contract, so that only what a test sends out itself
    // can take lines off the sheets.
    Sheets() { clerk.sql("DELETE AP_ExProd_Line WHERE OrderId = 72"); }

    /// The line numbers on the cutting sheet and on the processing sheet: "123/3".
    static QString onSheets(const ContractLines &lines)
    {
        QStringList sheets;
        for (const Sheet sheet : {Sheet::Cutting, Sheet::Processing}) {
            QString numbers;
            for (const DataRow &row : readContractSheet(sheet, lines, "ORDER BY B.[LineNo]"))
                numbers += row.text("LineNo");
            sheets << numbers;
        }
        return sheets.join('/');
    }

    // Sends out all but piecesLeft pieces of a line of contract 72; 0 sends the whole line. The
    // kind of work decides which sheet is affected.
    void sendOut(int lineNo, const QString &work, int piecesLeft)
    {
        clerk.sql(QString(R"(
            INSERT INTO AP_ExProd_Head (BillNo, ExProdType) VALUES ('TEST-%1%2', '%2');
            DECLARE @Head BIGINT = SCOPE_IDENTITY();
            INSERT INTO AP_ExProd_Line (HeadId, OrderId, LineId, Qty)
            SELECT @Head, HeadId, Id, Qty - %3 FROM OP_Quotation_Line WHERE HeadId = 72 AND LineNo = %1)")
                      .arg(lineNo)
                      .arg(work)
                      .arg(piecesLeft));
    }
};

TEST_F(Sheets, ALineIsOnTheSheetsOfTheWorkThatIsLeftToTheWorkshop)
{
    EXPECT_EQ(onSheets({.quoId = 72}), "123/3");
    change(72, "IsFromCust = 1");
    EXPECT_EQ(onSheets({.quoId = 72}), "12/3");
    change(72, "IsFromCust = 0");

    sendOut(1, "开锯", 0);
    sendOut(2, "包工包料", 1);
    sendOut(3, "铣磨加工", 0);
    EXPECT_EQ(onSheets({.quoId = 72}), "23/");
    EXPECT_EQ(onSheets({.quoId = 72, .withoutOutsourced = false}), "123/3");
}

TEST_F(Sheets, TheMachinistIsToldOfLinesAlikeAndOfExtraWork)
{
    clerk.sql(R"(
        UPDATE OP_Quotation_Line
        SET SteelId = 1, Thick = IIF(LineNo = 4, 50, 20), Width = IIF(LineNo = 2, 90, 100), Length = 100 + LineNo / 4
        WHERE HeadId = 70)");
    const Rows sheet =
        readContractSheet(Sheet::Processing, {.quoId = 70, .withoutOutsourced = false}, "ORDER BY B.LineNo");
    EXPECT_EQ(sheet[0].text("ThickTips"), "同厚:2,3,5");
    EXPECT_EQ(sheet[0].text("WidthTips"), "同宽:3,4,5");
    EXPECT_EQ(sheet[0].text("SizeTips"), "同尺寸:3");
    EXPECT_EQ(sheet[1].text("SizeTips"), "");
    EXPECT_EQ(sheet[4].text("ExtAttribute2"), "吊环孔");
}

TEST_F(Sheets, OnlyARealPrintTakesAContractOffTheListAndAReprintSaysSo)
{
    Window list = clerk.open("OE_03");
    // A preview leaves the contract unstamped and therefore still on the list.
    Printout(desktop).look();
    focus(list, 72).press("btnPrint");
    EXPECT_TRUE(isListed(list, 72));

    const Printout first = Printout(desktop).print();
    list.press("btnPrint");
    EXPECT_THAT(first.text(), HasSubstr("锯  料  单"));
    EXPECT_THAT(first.text(), HasSubstr("加  工  单"));
    EXPECT_THAT(first.text(), Not(HasSubstr("重印")));
    EXPECT_EQ(head(72, "OrderPrintBy"), "管理员");
    EXPECT_FALSE(isListed(list, 72));

    // Another name in the stamp makes it visible whether the reprint overwrites it; the last check
    // shows that it does not.
    change(72, "OrderPrintBy = '刘建国'");
    // A printed contract is listed again only with chkReprint ticked. With chkSplit ticked as
    // well, at least one line has to be chosen before anything prints.
    focus(list.tick("chkReprint").tick("chkSplit"), 72).press("btnPrint");
    EXPECT_EQ(desktop.takeMessage(), "分单模式，未勾选任何项目！");
    // Index 1 is the second line, which is only sawn, so the reprint consists of one cutting
    // sheet.
    list.grid("tbLine").tick(1);
    const Printout again = Printout(desktop).print();
    list.press("btnPrint");
    EXPECT_EQ(again.pageCount(), 1);
    EXPECT_THAT(again.text(), HasSubstr("重印"));
    EXPECT_THAT(again.text(), Not(HasSubstr("前模")));
    EXPECT_EQ(head(72, "OrderPrintBy"), "刘建国");
}

TEST_F(Sheets, EveryPrintOfAReworkSheetStampsItsDefectReport)
{
    // Clears the print stamp on all contracts, so that any stamp found at the end would have come
    // from the rework sheet.
    const qint64 defect = clerk
                              .value(R"(
        UPDATE OP_Quotation_Line SET Qty = 3, Weight = 10 WHERE HeadId = 72;
        UPDATE OP_Quotation_Head SET OrderPrintBy = NULL;
        INSERT INTO QC_NG_Head (BillNo, NGCause, NGResult) VALUES ('TEST', '厚度铣小', '换料');
        DECLARE @Head BIGINT = SCOPE_IDENTITY();
        INSERT INTO QC_NG_Line (HeadId, OrderId, LineId, LineNo, NGQty)
        SELECT @Head, HeadId, Id, LineNo, 1 FROM OP_Quotation_Line WHERE HeadId = 72 AND LineNo = 3;
        SELECT @Head)")
                              .toLongLong();
    const Printout rework = Printout(desktop).print();
    EXPECT_TRUE(OrderRpt().printRework(defect));
    EXPECT_THAT(rework.text(), HasSubstr("补料原因：厚度铣小"));
    // One defective piece out of three weighs 10 / 3 = 3.33.
    EXPECT_THAT(rework.text(), HasSubstr("合计：\t1\t3.33"));
    EXPECT_EQ(clerk.value("SELECT OrderPrintBy FROM QC_NG_Head WHERE BillNo = 'TEST'"), "管理员");
    // COUNT of a column skips NULL, so 0 means that no contract was stamped; the stamp went to the
    // defect report alone.
    EXPECT_EQ(clerk.value("SELECT COUNT(OrderPrintBy) FROM OP_Quotation_Head"), "0");
}

TEST_F(Sheets, HeatTreatmentContractsHaveAListOfTheirOwn)
{
    // A fresh booking time and an empty stamp bring contract 67 onto the list of unprinted
    // contracts.
    change(67, "BookTime = GETDATE(), OrderPrintBy = NULL");
    Window list = clerk.open("OE_08");
    EXPECT_FALSE(isListed(list, 72));
    EXPECT_TRUE(list.grid("tbLine").captions().contains("打直角"));

    const Printout empty = Printout(desktop).look();
    focus(list, 67).press("btnPrint");
    // With no line to cut or machine, the printout says so instead of coming out blank.
    EXPECT_THAT(empty.text(), HasSubstr("没有需要开料或加工的明细"));

    // This contract leaves the list without a real print: after the confirmation it is marked as
    // printed by hand.
    desktop.expect("是否将【" + number(67) + "】改为已列印状态？");
    list.press("muPrinted");
    EXPECT_FALSE(isListed(list, 67));
}

TEST_F(Sheets, TheWorkshopReopensAContractWithoutWithdrawingItsFlow)
{
    // The flow id is read before the contract is reopened, since afterwards there would be nothing
    // to compare it with.
    const QString flow = head(72, "FlowId");
    Window list = clerk.open("OE_03");
    desktop.expect("确定要修改").expect("备份成功");
    focus(list, 72).press("btnEdit");
    EXPECT_EQ(head(72, "ApproveStatus, FlowId"), "改单中|" + flow);
    EXPECT_FALSE(isListed(list, 72));
}

} // namespace
} // namespace quvex::production
