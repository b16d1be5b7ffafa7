/*
 * Works the customer statement window AR_12 as a user would: proposing a period, ticking notes,
 * rewriting, deleting, printing and keeping a signed copy. The fixture lays down three notes in
 * the previous month, and most tests start with make(), which turns the first two into a
 * statement. Dialog handlers, expected questions and files to pick are set up before the press
 * that needs them, because the dialog runs within that press.
 */
#include "finance/tests/books.h"
#include "platform/ui/grid/data_grid.h"

#include <QApplication>
#include <QTest>

namespace quvex::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

/// K1 closes on the 25th, and has three notes in the last month.
class Statements : public Books
{
protected:
    Statements()
    {
        // Without a WHERE this sets the closing day of every customer, K2 included.
        clerk.sql("UPDATE BS_Customer_List SET CheckDay = 25");
        note("D1", 1000, day(3));
        note("H2", 234.5, day(10));
        note("D3", 70, day(25));
    }

    QDate day(int number) const { return lastMonth.addDays(number - 1); }

    /// Makes a statement of the first two notes, and returns its number.
    QString make(Window &window)
    {
        // The handler must be waiting before btnNew is pressed, as that press opens the picker.
        desktop.onDialog([](Window &picker) {
            picker.grid().tick(0).tick(1);
            picker.press("btnOK");
        });
        window.press("btnNew");
        // Reads the number without a condition, so this must be the only statement in the table.
        const QString number = clerk.value("SELECT BillNo FROM AR_Account_ChkReport");
        EXPECT_EQ(desktop.takeMessage(), "产生对账单号：" + number);
        return number;
    }

    static QStringList rows(Window &window) { return window.grid("tbList").column("DeliveryNo"); }

    // The first day of last month. It is initialised before the constructor's body runs, which is
    // why day() can be used there; day(25) adds 24 days to it.
    const QDate lastMonth = QDate(today.year(), today.month(), 1).addMonths(-1);
};

TEST_F(Statements, ThePickerProposesTheCustomersMonth)
{
    // One day after closing, so it belongs to the next period and must be missing from the first
    // total.
    note("D4", 5, day(26));
    Window window = clerk.open("AR_12");
    desktop.onDialog([&](Window &picker) {
        EXPECT_EQ(picker.caption(), "【甲模具】待对账送货单");
        // A closing day of 25 makes the period run from the 26th of the month before to the 25th.
        // The digits in the format are copied as they stand.
        EXPECT_EQ(picker.text("dtpBegin"), lastMonth.addMonths(-1).toString("yyyy-MM-26"));
        EXPECT_EQ(picker.text("dtpEnd"), day(25).toString(Qt::ISODate));
        // Confirming with nothing ticked only gives a message; the picker stays open for the steps
        // that follow.
        picker.press("btnOK");
        EXPECT_EQ(desktop.takeMessage(), "未选择任何数据，请检查 ...");

        // Clicking the header ticks all rows: 1000 + 234.50 + 70 = 1,304.50, without the 5 of D4.
        picker.grid().clickHeader("Flag");
        EXPECT_EQ(picker.grid().footer("Amt"), "1,304.50");

        picker.type("dtpMonth", today.toString("yyyy-MM"));
        EXPECT_EQ(picker.text("dtpBegin"), lastMonth.toString("yyyy-MM-26"));
        EXPECT_EQ(picker.text("dtpEnd"), QDate(today.year(), today.month(), 25).toString(Qt::ISODate));
        EXPECT_THAT(picker.grid().column("DeliveryNo"), testing::Contains("D4"));
        picker.press("btnClose");
    });
    window.press("btnNew");
    // Closing the picker leaves all four notes unmarked.
    EXPECT_EQ(ledger("IsChk"), "0\n0\n0\n0");
}

TEST_F(Statements, ThePickerIsWorkedByKeyboard)
{
    Window window = clerk.open("AR_12");
    desktop.onDialog([&](Window &picker) {
        picker.focus("dtpMonth");
        QStringList stops;
        // Gives up after eight tabs, so a grid that can't be reached fails with the list of stops
        // and does not loop for ever.
        for (int tab = 0; tab < 8 && !picker.find<DataGrid>("cxGridPick")->containsFocus(); ++tab) {
            stops << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settle();
        }
        // A failing ASSERT leaves only this handler, not the whole test.
        ASSERT_TRUE(picker.find<DataGrid>("cxGridPick")->containsFocus()) << stops.join(' ').toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        settle();
        EXPECT_TRUE(picker.isOpen()) << "Space ticks, it does not confirm";
        EXPECT_EQ(picker.grid().footer("Amt"), "1,000.00");
        picker.press("btnClose");
    });
    window.press("btnNew");
}

TEST_F(Statements, TakeTheTickedRowsAndGiveThemBack)
{
    Window window = clerk.open("AR_12");
    window.press("btnPrint");
    EXPECT_EQ(desktop.takeMessage(), "未产生对账单，不可列印！");

    const QString number = make(window);
    // D3 was not taken, so the line for notes without a statement remains beside the new month.
    EXPECT_EQ(window.grid("tbMonth").column("ChkMonth"), (QStringList{"未对账", lastMonth.toString("yyyy-MM")}));
    EXPECT_EQ(rows(window), (QStringList{"D1", "H2"}));

    // A second statement for the same month is refused, and the picker stays open until it is
    // closed.
    desktop.onDialog([&](Window &picker) {
        picker.grid().tick(0);
        picker.press("btnOK");
        EXPECT_THAT(desktop.takeMessage().toStdString(), HasSubstr("已有对账单"));
        picker.press("btnClose");
    });
    window.press("btnNew");

    // When rewriting, the month is fixed. The picker shows the statement's own rows with their
    // ticks and the free ones too, so dropping row 0 and adding row 2 turns D1 and H2 into H2 and
    // D3.
    desktop.onDialog([](Window &picker) {
        EXPECT_FALSE(picker.isEnabled("dtpMonth"));
        picker.grid().untick(0).tick(2);
        picker.press("btnOK");
    });
    window.press("pmRewrite");
    EXPECT_EQ(desktop.takeMessage(), "对账单号【" + number + "】修改成功！");
    EXPECT_EQ(rows(window), (QStringList{"H2", "D3"}));

    desktop.expect("确定要删除单号【" + number);
    window.press("pmDelete");
    EXPECT_EQ(desktop.takeMessage(), "对账单号【" + number + "】取消成功！");
    // Deleting the statement frees its notes, and D1, dropped earlier, is back as well.
    EXPECT_EQ(rows(window), (QStringList{"D1", "H2", "D3"}));
}

TEST_F(Statements, PrintWhatWasCarriedForwardAndReceived)
{
    Window window = clerk.open("AR_12");
    const QString number = make(window);
    // Dated before the period and added after the statement was made, so it can show up only in
    // the amount carried forward.
    note("D0", 500, lastMonth.addMonths(-2));
    book("AR_18", "100");
    book("AR_18", "30");
    book("AR_18", "7");
    // The 100 moves before the period, the 30 onto its last day, and the 7 keeps the date it was
    // booked with.
    clerk.sql(QString("UPDATE AR_Receipt_Head SET rcDate = IIF(rcAmt = 100, '%1', '%2') WHERE rcAmt > 7")
                  .arg(lastMonth.addMonths(-1).toString(Qt::ISODate), day(25).toString(Qt::ISODate)));

    for (const char *name : {"月结对账单", "月结对账明细"}) {
        const Printout statement = Printout(desktop).choose(name).look();
        window.press("btnPrint");
        // Carried forward are 500 - 100 = 400.00; with 1,234.50 of notes and 30.00 received,
        // 1,604.50 remains. The statement's own total also appears in Chinese capital numerals,
        // and D3 was never part of it.
        EXPECT_THAT(statement.text(),
                    AllOf(HasSubstr(number.toStdString()), HasSubstr("壹仟贰佰叁拾肆元伍角"),
                          HasSubstr("400.00\t1,234.50\t30.00\t1,604.50\t500.00\t0.00"), Not(HasSubstr("D3"))));
    }
}

TEST_F(Statements, KeepTheirSignedCopy)
{
    Window window = clerk.open("AR_12");
    const QString number = make(window);
    GridDriver months = window.grid("tbMonth");
    months.doubleClick(0, "ChkStatus").chooseFromMenu("重传对账回签"); // neither opens a dialog

    QFile scan(clerk.server.scratchDirectory() + "/scan.pdf");
    // The file object stays open, so flush() is needed for the window to find the six bytes on
    // disk.
    ASSERT_TRUE(scan.open(QIODevice::WriteOnly) && scan.write("signed") > 0 && scan.flush());
    desktop.pickFile(scan.fileName()).onDialog([](Window &dialog) { dialog.press("btnFile").press("btnConfirm"); });
    months.doubleClick(1, "ChkStatus");
    EXPECT_EQ(months.cell("ChkStatus"), "已回传");
    EXPECT_EQ(clerk.sql("SELECT ReturnBy, FileName FROM AR_Account_ChkReport"), "管理员|" + number + ".pdf");

    // Now that a copy is stored, the same double click opens it. The count is asserted first
    // because first() needs a non-empty list.
    months.doubleClick(1, "ChkStatus");
    ASSERT_EQ(desktop.opened().size(), 1);
    EXPECT_EQ(QFileInfo(desktop.opened().first()).size(), 6);

    // A stored name with a path in it is refused although it ends in .pdf. The window must query
    // again to see the changed name.
    clerk.sql("UPDATE AR_Account_ChkReport SET FileName = '..\\other.pdf'");
    window.press("btnQry");
    months.doubleClick(1, "ChkStatus");
    EXPECT_THAT(desktop.takeMessage().toStdString(), HasSubstr("不是图片或PDF文件"));
    EXPECT_EQ(desktop.opened().size(), 1);
}

TEST_F(Statements, CustomersAreListedByMonthOrByWhatIsLeft)
{
    // Two years old and for the second customer, so the list by month leaves K2 out until chkUnChk
    // is ticked.
    note("D9", 5, today.addYears(-2), 2);
    Window window = clerk.open("AR_12");
    EXPECT_EQ(window.grid("tbCust").footer("CustNumber"), "共1家");
    window.tick("chkUnChk").grid("tbCust").focusRow("CustNumber", "K2");
    EXPECT_EQ(rows(window), QStringList{"D9"});
}

} // namespace
} // namespace quvex::test
