/*
 * Drives the label window QC_05 through a simulated desktop, on contracts that the fixture books,
 * marks for labels and finishes. Printouts and dialog answers are set up before the press that
 * calls for them, and results are read from the page text, the grid and OE_Order_Complete. The
 * steps of a test build on the counts left by earlier ones, so their order matters.
 */
#include "production/tests/workshop_fixture.h"

namespace quvex::delivery {
namespace {

using test::GridDriver;
using test::Printout;
using test::Window;
using testing::HasSubstr;

/// Two labelled contracts of different customers, both finished.
class Labels : public test::Workshop
{
protected:
    Labels()
    {
        for (const int id :
             {book("QT-1", "(1, 5, 100, '理论'), (2, 1, 7, '理论')"), book("QT-2", "(1, 1, 9, '理论')", 2)}) {
            change(id, "IsLabel = 1");
            finish(id);
        }
    }

    Window open(const QString &number) { return clerk.open("QC_05").type("edtOrder", number).press("btnQry"); }
    QString counted()
    {
        return clerk.sql("SELECT LabelCount, LabelPrintBy FROM OE_Order_Complete WHERE QuoNumber = 'QT-1' ORDER BY Id");
    }
};

TEST_F(Labels, PiecesLeaveTheListOnlyAfterARealPrint)
{
    Window list = open("QT-1");
    GridDriver rows = list.grid();
    // Two of the line's five pieces weigh 2 x 100 / 5 = 40 kg and share one label. The focus
    // stands on the other row, so it is the tick that decides.
    rows.tick(0).focusRow(1);
    desktop.onDialog([](Window &dialog) { dialog.type("edtQty", "2").enter("edtQty"); });
    const Printout bundle = Printout(desktop).print();
    list.tick("chkSingle", false).press("btnPrint");
    EXPECT_EQ(bundle.pageCount(), 1);
    EXPECT_THAT(bundle.text(), HasSubstr("40 Kg"));
    EXPECT_EQ(counted(), "2|管理员\n0|NULL");

    // A mere preview leaves the remaining 3 pieces and the single one listed; printed singly they
    // take 3 + 1 = 4 pages and empty the list.
    rows.tick(0).tick(1);
    Printout(desktop).look();
    list.tick("chkSingle").press("btnPrint");
    EXPECT_EQ(rows.column("UnQty"), QStringList({"3", "1"}));
    const Printout singles = Printout(desktop).print();
    list.press("btnPrint");
    EXPECT_EQ(singles.pageCount(), 4);
    EXPECT_EQ(rows.rowCount(), 0);

    // Another name is set first, to show that a reprint changes neither the name nor the count of
    // 5.
    clerk.sql("UPDATE OE_Order_Complete SET LabelPrintBy = '刘' WHERE QuoNumber = 'QT-1'");
    list.tick("chkReprint").grid().tick(0);
    const Printout again = Printout(desktop).print();
    list.press("btnPrint");
    EXPECT_EQ(again.pageCount(), 5);
    EXPECT_EQ(counted(), "5|刘\n1|刘");

    desktop.expect("是否清除本行打印记录");
    rows.focusRow(0).chooseFromMenu("清除本行打印记录");
    EXPECT_EQ(list.tick("chkReprint", false).grid().column("UnQty"), QStringList{"5"});
}

TEST_F(Labels, OnePrintIsForOneCustomer)
{
    Window list = open("QT").press("btnPrint");
    list.grid().tickAll();
    // Without chkSingle the rows are refused for being several, before their differing customers
    // matter.
    list.press("btnPrint").tick("chkSingle", false).press("btnPrint");
    EXPECT_EQ(desktop.takeMessages(),
              QStringList({"未勾选任何项目，请检查 ...", "不能多个客户合并列印！", "多选模式，请勾选单件！"}));
}

TEST_F(Labels, AContractCanBeLabelledAfterAll)
{
    finish(book("QT-3", "(1, 2, 9, '理论')"));
    Window list = open("QT-3");
    EXPECT_EQ(list.grid().rowCount(), 0);
    desktop.onDialog([&](Window &dialog) {
        // The partial number QT is refused here, though the list's search accepts it.
        dialog.press("btnNew").type("cbbOrder2", "QT-1").press("btnNew").type("cbbOrder2", "QT").press("btnNew");
        EXPECT_EQ(desktop.takeMessages(),
                  QStringList({"订单编号不能为空，请检查 ...", "无需重复新增 ...", "订单编号不存在，请检查 ..."}));
        EXPECT_EQ(dialog.items("cbbOrder2"), QStringList({"", "QT-3"}));
        dialog.pick("cbbOrder2", "QT-3").enter("cbbOrder2");
    });
    EXPECT_EQ(list.press("Button1").grid().rowCount(), 1);
}

} // namespace
} // namespace quvex::delivery
