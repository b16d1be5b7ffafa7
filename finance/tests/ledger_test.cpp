/*
 * Checks the ledgers and what changes or prints them: the lists of receivables (AR_17) and
 * payables (AR_07) with their book dates and statements, the move of a note to another customer
 * (AR_06), and the opening entries (AR_01). Most tests settle a part through book() and then look
 * whether touched rows are locked while untouched ones can change. OpeningEntries extends Books
 * with helpers for its dialog and the opening dates. The month report AR_19 serves as a second
 * view of what a customer owes.
 */
#include "finance/tests/books.h"

namespace quvex::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

using Ledger = Books;
using CustomerChange = Books;

TEST_F(Ledger, ListsWhatIsOpenOrWhatWasBookedInThePeriod)
{
    note("D1", 100, today.addDays(-20));
    note("D2", 200, today.addDays(-8));
    note("D3", 300);
    note("D4", 400, today, 2);
    // The 150 settles D1 and takes 50 from D2, so D1 is no longer listed as open. The 50.00 below
    // is the receipt on D2, the first row.
    book("AR_18", "150");

    Window list = clerk.open("AR_17");
    const auto numbers = [&] { return list.grid("tbList").column("DeliveryNo"); };
    EXPECT_EQ(numbers(), (QStringList{"D2", "D3", "D4"}));
    EXPECT_FALSE(list.isEnabled("dtpBegin"));
    EXPECT_TRUE(list.isVisible("lblAnyDate"));
    EXPECT_EQ(list.text("lblAnyDate"), "（不限记账日期）");
    EXPECT_EQ(list.grid("tbReceipts").column("rcAmt"), QStringList{"50.00"});

    list.tick("chkOpen", false).pick("cbbCust", "K2");
    EXPECT_FALSE(list.isVisible("lblAnyDate"));
    EXPECT_EQ(numbers(), QStringList{"D4"});
    // With chkOpen off the period counts, and D2, eight days old, lies before it.
    list.key("cbbCust", Qt::Key_Backspace);
    EXPECT_EQ(numbers(), (QStringList{"D3", "D4"}));
    list.type("edtBillNo", "d3").enter("edtBillNo");
    EXPECT_EQ(numbers(), QStringList{"D3"});
}

TEST_F(Ledger, OnlyAnUntouchedRowTakesAnotherBookDate)
{
    note("D1", 100);
    note("D2", 200);
    note("D3", 300);
    book("AR_18", "10");
    // The 110 invoices D1's 100 and 10 of D2. D1 thus has a receipt and an invoice, of which the
    // receipt is named, D2 has an invoice alone, and D3 is untouched.
    book("AR_02", "110");

    Window list = clerk.open("AR_17");
    list.grid("tbList").doubleClick(0, "BookDate");
    EXPECT_EQ(desktop.takeMessage(), "已产生收款信息，不可修改！");
    list.grid("tbList").doubleClick(1, "BookDate");
    EXPECT_EQ(desktop.takeMessage(), "已产生开票信息，不可修改！");

    const QString earlier = today.addDays(-3).toString(Qt::ISODate);
    desktop.onDialog([&](Window &dialog) { dialog.type("dtpBookDate", earlier).press("btnOK"); });
    list.grid("tbList").doubleClick(2, "BookDate");
    EXPECT_EQ(list.grid("tbList").cell("DeliveryNo"), "D3");
    EXPECT_EQ(list.grid("tbList").cell("BookDate"), earlier);
    // The log keeps the date that was replaced, today's, hence 0 days; the new one would give 3.
    EXPECT_EQ(clerk.sql("SELECT DeliveryNo, DATEDIFF(DAY, BookDate, GETDATE()) FROM AR_Account_Log"), "D3|0");
}

TEST_F(Ledger, PrintsACustomersStatementByNoteOrByLineWithoutItsCredits)
{
    note("D1", 1000);
    note("D2", 234.5);
    note("D9", 70, today, 2);
    book("AR_18", "400");
    // The advance makes a credit row, which the statement omits: 1000 + 234.5 = 1,234.50 less the
    // 400 received is 834.50, not 784.50.
    book("AR_18", "50", "预收款");

    Window list = clerk.open("AR_17");
    list.press("btnReport");
    EXPECT_EQ(desktop.takeMessage(), "未选择对账客户！");

    const Printout heads = Printout(desktop).choose().look();
    list.pick("cbbCust", "K1").press("btnReport");
    EXPECT_THAT(heads.text(),
                AllOf(HasSubstr("甲模具有限公司"), HasSubstr("赵会计"), HasSubstr("1,234.50\t400.00\t834.50"),
                      HasSubstr("捌佰叁拾肆元伍角"), Not(HasSubstr("YF")), Not(HasSubstr("D9"))));

    // This template's name contains "明细", so the same press now prints the lines of the notes.
    // Steel, size, count and weight are those that note() writes.
    const Printout lines = Printout(desktop).choose("客户对账明细").look();
    list.press("btnReport");
    EXPECT_THAT(lines.text(), AllOf(HasSubstr("P20\t20*100*200\t2\t6.28"), HasSubstr("1,234.50"),
                                    HasSubstr("已收\t400.00\t未收\t834.50"), HasSubstr("捌佰叁拾肆元伍角")));
}

TEST_F(Ledger, OfPayablesMovesBookDatesAndPrintsBothLayouts)
{
    payable("R001", 1000, today.addDays(-40));
    payable("R002", 500);
    // The 400 goes to the older R001, which locks its date; 600 + 500 = 1,100.00 stays open.
    book("AR_08", "400");

    Window list = clerk.open("AR_07");
    EXPECT_EQ(list.grid().footer("nrcAmt"), "1,100.00");
    list.grid().doubleClick(0, "BookDate");
    EXPECT_EQ(desktop.takeMessage(), "已产生付款信息，不可修改！");

    const QString later = today.addDays(2).toString(Qt::ISODate);
    desktop.onDialog([&](Window &dialog) { dialog.type("dtpBookDate", later).press("btnOK"); });
    list.grid().doubleClick(1, "BookDate");
    EXPECT_EQ(list.grid().cell("BookDate"), later);

    // The number narrows the grid to R002 but not the statement, which still holds R001 and the
    // full 1000 + 500.
    list.pick("cbbSup", "G1").type("edtBillNo", "02").enter("edtBillNo");
    EXPECT_EQ(list.grid().column("BillNo"), QStringList{"R002"});
    for (const char *name : {"供应商对账单", "供应商对账明细"}) {
        const Printout statement = Printout(desktop).choose(name).look();
        list.press("btnReport");
        EXPECT_THAT(statement.text(), AllOf(HasSubstr("丙特钢有限公司"), HasSubstr("R001"), HasSubstr("1,500.00")));
    }
}

TEST(DemoPayables, AreExplainedInFullByTheLinesOfTheirBills)
{
    TestServer server(Data::Demo);
    for (int supplier = 1; supplier <= 5; ++supplier) {
        // No rows is the result wanted: a line without a steel code is accepted only if it is an
        // advance.
        EXPECT_EQ(server.sql(QString("SELECT BookId, Remark FROM dbo.Fn_Payable_Lines(%1) "
                                     "WHERE ISNULL(SteelCode, '') = '' AND Remark <> '预付款'")
                                 .arg(supplier)),
                  "");
    }
}

TEST_F(CustomerChange, MovesTheNoteWithItsReceivable)
{
    note("D1", 100);
    note("D2", 200);
    book("AR_18", "10");

    clerk.openDialog("AR_06", [&](Window &list) {
        EXPECT_EQ(list.grid().column("DeliveryNo"), QStringList{"D2"});
        list.grid().tick(0);
        desktop.onDialog([&](Window &dialog) {
            dialog.press("btnOK");
            EXPECT_EQ(desktop.takeMessage(), "请选择新的抬头！");
            dialog.pick("cbbNewCust", "K2").press("btnOK");
        });
        list.press("btnEdit").close();
    });

    EXPECT_EQ(clerk.sql("SELECT CustNumber, CustName FROM DV_Delivery_Head WHERE DeliveryNo = 'D2'"), "K2|乙五金厂");
    Window list = clerk.open("AR_17");
    EXPECT_EQ(list.pick("cbbCust", "K2").grid("tbList").column("DeliveryNo"), QStringList{"D2"});
    // K1 keeps 100 - 10 = 90, and K2 owes the 200 that came with D2.
    EXPECT_EQ(clerk.open("AR_19").press("btnQry").grid().column("合计"), (QStringList{"90", "200"}));
}

TEST_F(CustomerChange, RefusesWhatHasNoNoteOrIsInUse)
{
    note("D1", 100);
    note("D2", 200);
    book("AR_02", "10");
    const auto refusalOf = [&](const char *ids) {
        return clerk.value(QString(R"(
            DECLARE @RInt INT, @RValue NVARCHAR(500), @Company NVARCHAR(100) = (SELECT OrgName FROM BS_Org_List);
            EXEC Sp_Cust_Change 1, '%1', 2, @Company, @RInt OUTPUT, @RValue OUTPUT; SELECT @RValue)")
                               .arg(ids));
    };
    // Id 2 is D2, which could move and is named first; Id 1 is D1, which has an invoice. One
    // refused row holds back the whole list, so both stay with K1.
    EXPECT_EQ(refusalOf("2;1"), "【D1】已产生开票信息，不可修改！");
    EXPECT_THAT(refusalOf("2;0").toStdString(), HasSubstr("没有送货单"));
    EXPECT_EQ(ledger("CustNumber"), "K1\nK1");
}

class OpeningEntries : public Books
{
protected:
    // Sets the handler first, because choosing the menu entry opens the dialog. Without a
    // `refusal` the entry must pass with no message; after a refusal the dialog is still open and
    // btnBack has to leave it.
    void add(Window &list, const QString &type, const QString &amount, const QString &refusal = {})
    {
        desktop.onDialog([&](Window &dialog) {
            dialog.pick("cbbCust", "K1").pick("cbbType", type).type("edtAmt", amount).type("dtpDate", "2024-03-31");
            dialog.pick("cbbOrgName", clerk.value("SELECT OrgName FROM BS_Org_List")).press("btnOK");
            EXPECT_EQ(desktop.takeMessage(), refusal);
            if (!refusal.isEmpty())
                dialog.press("btnBack");
        });
        list.grid().chooseFromMenu("新增");
    }

    // One line for each customer, K1 first. A customer without an opening date shows 1900-01-01.
    QString openingDates()
    {
        return clerk.sql("SELECT CONVERT(CHAR(10), InitDate, 120) FROM BS_Customer_List ORDER BY Id");
    }
};

TEST_F(OpeningEntries, ThereIsOneForEachTypeAndMonthAndItStaysOnceUsed)
{
    clerk.openDialog("AR_01", [&](Window &list) {
        // 12.345 has a fraction of a cent and is refused. The third entry repeats the type and
        // month of the second; the fourth has another type and passes.
        add(list, "货款", "12.345", "期初额度不正确，请检查 ...");
        add(list, "货款", "1200.5");
        add(list, "货款", "1", "重复期初数，请检查 ...");
        add(list, "发票", "300");
        list.close();
    });
    EXPECT_EQ(ledger("DeliveryNo, QuoNumber, IsTax, nrcAmt, nicAmt"),
              "202403期初款(1-1)|货款期初|0|1200.50|0.00\n202403期初票(1-1)|发票期初|1|0.00|300.00");

    // The 200 goes to the goods entry, the one with an amount to receive. That entry is locked
    // from then on, while the untouched invoice entry can still be deleted.
    book("AR_18", "200");
    clerk.openDialog("AR_01", [&](Window &list) {
        list.grid().focusRow(0).chooseFromMenu("修改");
        EXPECT_EQ(desktop.takeMessage(), "已做收款/开票操作，不可删除！");
        desktop.expect("确定删除当前数据");
        list.grid().focusRow(1).chooseFromMenu("删除");
        EXPECT_EQ(list.grid().rowCount(), 1);
        list.close();
    });
}

TEST_F(OpeningEntries, TheOpeningDateGoesWithTheEntry)
{
    // The note of 1 March lies before the opening of 31 March, so list and report count the 500
    // alone, not 600.
    note("D1", 100, QDate(2024, 3, 1));
    clerk.openDialog("AR_01", [&](Window &list) {
        add(list, "货款", "500");
        list.close();
    });
    Window ledger = clerk.open("AR_17");
    EXPECT_EQ(ledger.grid("tbList").column("nrcAmt"), QStringList{"500.00"});
    Window report = clerk.open("AR_19");
    const auto owed = [&] { return report.press("btnQry").grid().column("合计"); };
    EXPECT_EQ(owed(), QStringList{"500"}) << "the note before the opening is not owed";

    clerk.openDialog("AR_01", [&](Window &list) {
        // Giving the entry to K2 takes the opening date from K1 along; deleting the entry clears
        // it. With no date left, K1's note of 100 is owed again.
        desktop.onDialog([](Window &dialog) { dialog.pick("cbbCust", "K2").press("btnOK"); });
        list.grid().chooseFromMenu("修改");
        EXPECT_EQ(openingDates(), "1900-01-01\n2024-03-31");

        desktop.expect("确定删除当前数据");
        list.grid().chooseFromMenu("删除");
        EXPECT_EQ(openingDates(), "1900-01-01\n1900-01-01");
        list.close();
    });
    EXPECT_EQ(owed(), QStringList{"100"}) << "K1's ledger begins again with its note";
}

TEST_F(OpeningEntries, AnOpeningOfInvoicesLeavesOlderNotesOwed)
{
    note("D1", 100, QDate(2024, 3, 1));
    clerk.openDialog("AR_01", [&](Window &list) {
        // An opening of invoices has nothing to receive and sets no opening date, so D1, though
        // older than 31 March, stays in the views of what is owed.
        add(list, "发票", "300");
        list.close();
    });
    EXPECT_EQ(openingDates(), "1900-01-01\n1900-01-01");

    clerk.openDialog("AR_18", [&](Window &entry) {
        EXPECT_EQ(entry.pick("btnCust", "K1").grid().column("DeliveryNo"), QStringList{"D1"});
        entry.close();
    });
    EXPECT_EQ(clerk.open("AR_17").grid("tbList").column("DeliveryNo"), QStringList{"D1"});
    Window report = clerk.open("AR_19").press("btnQry");
    EXPECT_EQ(report.grid().column("合计"), QStringList{"100"});

    clerk.openDialog("AR_01", [&](Window &list) {
        add(list, "货款", "500");
        list.close();
    });
    EXPECT_EQ(openingDates(), "2024-03-31\n1900-01-01") << "an opening of goods owed begins the ledger";
}

} // namespace
} // namespace quvex::test
