/*
 * Covers what follows a booking: cancelling bills in the query windows AR_03, AR_04 and AR_09,
 * finding and printing them, and the month reports AR_19, AR_05 and AR_10. Two of the cancelling
 * tests keep both whole ledgers as text before they book and expect the same text after the
 * cancellation, so that a change left in some other column shows as well. Tables of cases run one
 * sequence through receipts, invoices and payments. The month reports are tested with a few notes,
 * and against the sums of the demo ledgers.
 */
#include "finance/tests/books.h"

#include "finance/common/money.h"

namespace quvex::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;

using Cancelling = Books;
using BookingQueries = Books;
using MonthReports = Books;

TEST_F(Cancelling, LeavesEachLedgerAsItWas)
{
    note("D1", 1000);
    payable("R1", 1000);
    const auto ledgers = [&] { return clerk.sql("SELECT * FROM AR_Account_List; SELECT * FROM AP_Account_List"); };
    const QString before = ledgers();

    // 1200 is more than R1's 1000, so the payment case also has an overpayment to take back. Each
    // round ends with the ledgers as in `before`, from which the next one starts.
    const struct
    {
        const char *entry, *query, *cancel, *lineAmount, *amount, *shown;
    } cases[] = {{"AR_18", "AR_03", "btnCancel", "rcAmt_1", "400", "400.00"},
                 {"AR_02", "AR_04", "pmCancel", "icAmt_1", "300", "300.00"},
                 {"AR_08", "AR_09", "btnCancel", "rcAmt_1", "1200", "1,200.00"}};
    for (const auto &each : cases) {
        SCOPED_TRACE(each.query);
        book(each.entry, each.amount);
        EXPECT_NE(ledgers(), before);

        Window list = clerk.open(each.query);
        EXPECT_EQ(list.grid("tbLine").footer(each.lineAmount), each.shown);
        EXPECT_FALSE(list.isEnabled(each.cancel));

        EXPECT_EQ(list.grid("tbHead").rowCount(), 1);
        desktop.expect("确定取消当前");
        list.press(each.cancel);
        EXPECT_THAT(desktop.takeMessage().toStdString(), HasSubstr("取消成功"));
        EXPECT_EQ(list.grid("tbHead").rowCount(), 0);
        EXPECT_EQ(list.grid("tbLine").rowCount(), 0);
        EXPECT_EQ(ledgers(), before);
    }
}

TEST_F(Cancelling, IsRefusedForAUsedAdvanceAndASecondTime)
{
    book("AR_18", "500", "预收款");
    note("D1", 800);
    book("AR_18", "300");

    Window list = clerk.open("AR_03");
    // Opened before anything is cancelled, so it still lists the second receipt after `list` has
    // cancelled it.
    Window colleague = clerk.openElsewhere("AR_03");
    const auto cancel = [&](Window &window, int row) {
        window.grid("tbHead").focusRow(row);
        desktop.expect("确定取消当前收款");
        window.press("btnCancel");
        return desktop.takeMessage();
    };
    // Row 0 is the advance of 500, row 1 the receipt of 300 that used it up for D1. The later one
    // must go first; then the advance can go too.
    EXPECT_EQ(cancel(list, 0), "该收款产生的预收款已被使用，请先取消使用它的收款！");
    EXPECT_EQ(cancel(list, 1), "收款取消成功，请核对！");
    EXPECT_EQ(cancel(colleague, 1), "该收款不存在或已取消，请刷新重试 ...");
    EXPECT_EQ(cancel(list, 0), "收款取消成功，请核对！");
    EXPECT_EQ(ledger(), "D1|800.00");
}

// A pays 100 back on a row, B takes all that is then open. Taking A back alone would leave the row settled beyond its
// amount: it waits for B, whose ID it names.
TEST_F(Cancelling, WaitsForTheLaterBillThatTookUpWhatItPaidBack)
{
    note("D1", 5043);
    payable("R1", 5043);
    const auto ledgers = [&] { return clerk.sql("SELECT * FROM AR_Account_List; SELECT * FROM AP_Account_List"); };
    const QString before = ledgers();

    const struct
    {
        const char *entry, *query, *cancel, *kind, *row, *breach;
        QString heads, lines, ledger, settled, open;
    } cases[] = {{"AR_18", "AR_03", "btnCancel", "收款", "D1", "a row is received beyond its amount or its credit",
                  "AR_Receipt_Head", "AR_Receipt_Line", "AR_Account_List", "rcAmt", "nrcAmt"},
                 {"AR_02", "AR_04", "pmCancel", "开票", "D1", "a row is invoiced beyond its amount or its credit",
                  "AR_Tax_Head", "AR_Tax_Line", "AR_Account_List", "icAmt", "nicAmt"},
                 {"AR_08", "AR_09", "btnCancel", "付款", "R1", "a row is paid beyond its amount or its credit",
                  "AP_Receipt_Head", "AP_Receipt_Line", "AP_Account_List", "rcAmt", "nrcAmt"}};
    for (const auto &each : cases) {
        SCOPED_TRACE(each.query);
        // A leaves the row with -100 settled and 5143 open; B takes the 5143, which makes 5043
        // settled and 0 open. Without A it would be 5143 settled on a row of 5043, and -100 open.
        book(each.entry, "-100");
        book(each.entry, "5143");
        // The trial below undoes A by hand, with the names and `first` as %1 to %6. It sums the
        // lines by BookId, because a bill can have two lines on one row, an amount and a
        // write-off.
        const QString first = clerk.value("SELECT MIN(Id) FROM " + each.heads + " WHERE Active = 1");
        const QString later = clerk.value("SELECT MAX(Id) FROM " + each.heads + " WHERE Active = 1");

        // What taking A back alone did before.
        EXPECT_THAT(clerk.server
                        .breachesAfter(QString(R"(
                            UPDATE A SET %4 = A.%4 - L.Amt, %5 = A.%5 + L.Amt
                            FROM %3 A
                            JOIN (SELECT BookId, SUM(%4) AS Amt FROM %2 WHERE HeadId = %6 GROUP BY BookId) L
                              ON L.BookId = A.Id;
                            DELETE %2 WHERE HeadId = %6;
                            UPDATE %1 SET Active = 0 WHERE Id = %6)")
                                           .arg(each.heads, each.lines, each.ledger, each.settled, each.open, first))
                        .join("; ")
                        .toStdString(),
                    HasSubstr(each.breach));

        Window list = clerk.open(each.query);
        const auto cancel = [&](int row) {
            list.grid("tbHead").focusRow(row);
            desktop.expect("确定取消当前");
            list.press(each.cancel);
            return desktop.takeMessage();
        };
        EXPECT_EQ(cancel(0),
                  QString("该%1为【%2】留下的余额已被ID为%3的%1使用，请先取消它！").arg(each.kind, each.row, later));
        // Neither the trial nor the refusal may leave a trace in the books. B is then cancelled
        // before A, the order that the message asks for.
        EXPECT_EQ(clerk.server.brokenChecks(), "");
        EXPECT_THAT(cancel(1).toStdString(), HasSubstr("取消成功"));
        EXPECT_THAT(cancel(0).toStdString(), HasSubstr("取消成功"));
        EXPECT_EQ(ledgers(), before);
    }
}

TEST_F(BookingQueries, ReceiptsAreFoundByEitherOfACustomersSalesMen)
{
    book("AR_18", "500", "预收款");
    Window list = clerk.open("AR_03");
    // K1 has two salesmen in one field, parted by a semicolon, and this is the second. The one in
    // the next line is K2's.
    EXPECT_EQ(list.type("cbbSalesMan", "李四").press("btnQry").grid("tbHead").rowCount(), 1);
    EXPECT_EQ(list.type("cbbSalesMan", "王五").press("btnQry").grid("tbHead").rowCount(), 0);
}

TEST_F(BookingQueries, AnInvoicePrintsItsAcknowledgement)
{
    book("AR_02", "1234.5", "预开票");
    // The acknowledgement counts the sheets from the range of codes, both ends included: 803 - 801
    // + 1 = 3.
    clerk.sql("UPDATE AR_Tax_Head SET TaxCode = '26410801-26410803'");

    const Printout sheet = Printout(desktop).look();
    clerk.open("AR_04").press("pmPrint");
    EXPECT_THAT(sheet.text(), AllOf(HasSubstr("甲模具有限公司"), HasSubstr("3 张"), HasSubstr("壹仟贰佰叁拾肆元伍角")));
}

TEST_F(MonthReports, HaveAColumnForEachMonthUpToTheCutOff)
{
    note("D1", 1000, QDate(2024, 1, 31));
    note("D2", 200.5, QDate(2024, 3, 31));
    note("D3", 70, QDate(2024, 4, 1), 2);
    // The 1000 settles the January note, so the open months start with 2024-03.
    book("AR_18", "1000");

    Window report = clerk.open("AR_19");
    // The first five columns are the same for any period; the months and the total follow them.
    const auto months = [&] { return report.press("btnQry").grid().captions().mid(5); };
    EXPECT_EQ(months(), (QStringList{"2024-03", "2024-04", "合计"}));
    EXPECT_EQ(report.grid().footer("合计"), "270.5");

    // Settled notes count now, 1000 + 200.5, and the cut-off drops April and with it K2. February
    // gets a column though it has no note.
    report.pick("cbbType", "所有").type("dtpMonth", "2024-03");
    EXPECT_EQ(months(), (QStringList{"2024-01", "2024-02", "2024-03", "合计"})) << "a month without amounts as well";
    EXPECT_EQ(report.grid().column("合计"), QStringList{"1,200.5"});

    report.type("cbbSalesMan", "王五");
    EXPECT_EQ(months(), QStringList{"合计"});
}

// They read the whole ledger: only the query button, and for payables a supplier, starts that.
TEST_F(MonthReports, OfInvoicesAndPayablesWaitForTheirQuery)
{
    note("D1", 100);
    payable("R1", 1000);

    Window invoices = clerk.open("AR_05");
    EXPECT_EQ(invoices.grid().captions(), QStringList());
    EXPECT_EQ(invoices.press("btnQry").grid().captions().mid(0, 5),
              (QStringList{"ID", "客户编码", "客户名称", "销售员", "结算方式"}));
    EXPECT_EQ(invoices.grid().footer("合计"), "100");

    Window payables = clerk.open("AR_10");
    EXPECT_EQ(payables.grid().captions(), QStringList());
    // Choosing the supplier starts this query; btnQry is not pressed.
    EXPECT_EQ(payables.pick("cbbSup", "G1").grid().cell("合计"), "1,000");
}

TEST_F(MonthReports, ADoubleClickSettlesTheRow)
{
    note("D1", 100);
    note("D2", 1000, today, 2);
    payable("R1", 1000);

    for (const char *menuCode : {"AR_19", "AR_05", "AR_10"}) {
        SCOPED_TRACE(menuCode);
        Window report = clerk.open(menuCode);
        report.press("btnQry");
        desktop.onDialog([&](Window &entry) {
            EXPECT_EQ(entry.text("edtrcAmt"), "1000");
            EXPECT_THAT(confirm(entry.type("edtrcAmt", "400")).toStdString(), HasSubstr("登记成功"));
            entry.close();
        });
        // The last row is K2's, or G1's for payables, with 1000 open. The entry window comes up
        // with that partner already chosen, and once it has closed the report shows 1000 - 400 =
        // 600 without another query.
        report.grid().doubleClick(report.grid().rowCount() - 1, "合计");
        EXPECT_EQ(report.grid().cell("合计"), "600");
    }
}

TEST(DemoMonthReports, AddUpToTheirLedgers)
{
    Clerk clerk;
    const std::pair<const char *, const char *> reports[] = {{"AR_19", "SELECT SUM(nrcAmt) FROM AR_Account_List"},
                                                             {"AR_05", "SELECT SUM(nicAmt) FROM AR_Account_List"},
                                                             {"AR_10", "SELECT SUM(nrcAmt) FROM AP_Account_List"}};
    for (const auto &[menuCode, ledgerSum] : reports) {
        const GridDriver grid = clerk.open(menuCode).press("btnQry").grid();
        // Footers have thousands separators, which must go before the text is turned into cents.
        const auto footer = [&](const QString &column) { return finance::centsOf(grid.footer(column).remove(',')); };
        finance::Cents months = 0;
        // Captions with a hyphen, such as 2024-03, are the months. The check against 0 below keeps
        // a report without amounts from passing.
        for (const QString &month : grid.captions().filter("-"))
            months += footer(month);
        EXPECT_NE(months, 0) << menuCode;
        EXPECT_EQ(footer("合计"), months) << menuCode;
        EXPECT_EQ(footer("合计"), finance::centsOf(clerk.value(ledgerSum))) << menuCode;
    }
}

} // namespace
} // namespace quvex::test
