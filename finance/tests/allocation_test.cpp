/*
 * Enters receipts (AR_18), invoices (AR_02) and payments (AR_08), one by one or from the list by
 * date (AR_11), and compares what the windows show and say with the ledger and the bill tables.
 * The aliases all name the fixture Books, which supplies the rows, the confirmation and the ledger
 * text. A question or a dialog is scripted on `desktop` before the press that raises it; a message
 * is taken after it. ledger() lists rows in the order of booking, which need not be the order in a
 * window's grid.
 */
#include "finance/tests/books.h"

namespace quvex::test {
namespace {

using Receipts = Books;
using Invoices = Books;
using Payments = Books;

TEST_F(Receipts, APartPaymentFillsTheOldestRowsToTheCent)
{
    // D3 is booked first but is the newest: the window fills D1, D2, D3, while ledger() at the end
    // still starts with D3. D9 is the other customer's and stays out of the 50.3.
    note("D3", 50);
    note("D1", 0.1, today.addDays(-2));
    note("D2", 0.2, today.addDays(-1));
    note("D9", 70, today, 2);

    clerk.openDialog("AR_18", [&](Window &entry) {
        entry.press("btnOK");
        EXPECT_EQ(desktop.takeMessage(), "客户信息不正确，请检查 ...");

        entry.pick("btnCust", "K1");
        EXPECT_EQ(entry.text("edtrcAmt"), "50.3");
        // D1 and D2 take exactly 0.10 and 0.20. In binary floating point 0.1 + 0.2 is not 0.3, so
        // amounts added that way could leave a stray remainder.
        entry.type("edtrcAmt", "0.3");
        EXPECT_EQ(entry.grid().column("curAmt"), (QStringList{"0.10", "0.20", "0.00"}));
        EXPECT_EQ(entry.text("edtDiffAmt"), "50.00");

        entry.grid().untick(0);
        EXPECT_EQ(entry.text("edtrcAmt"), "50.2");
        // D2 takes 0.20 and D3 the other 20.00. D2 is settled and leaves the grid; D1, unticked,
        // keeps its 0.10 and D3 has 30.00 left.
        entry.type("edtrcAmt", "20.2");
        EXPECT_EQ(confirm(entry), "收款登记成功。");
        EXPECT_EQ(entry.grid().column("nrcAmt"), (QStringList{"0.10", "30.00"}));
        EXPECT_EQ(entry.text("edtAmt"), "30.10");

        entry.key("btnCust", Qt::Key_Backspace);
        EXPECT_EQ(entry.grid().rowCount(), 0);
        EXPECT_EQ(entry.text("edtCustName"), "");
        entry.close();
    });
    EXPECT_EQ(ledger(), "D3|30.00\nD1|0.10\nD2|0.00\nD9|70.00");
}

TEST_F(Receipts, AnAdvanceIsUsedUpByTheNextNote)
{
    book("AR_18", "500", "预收款");
    note("D1", 800);

    clerk.openDialog("AR_18", [&](Window &entry) {
        entry.pick("btnCust", "K1");
        // The advance counts against the note: 800 - 500 = 300. This one receipt brings both rows
        // to zero.
        EXPECT_EQ(entry.text("edtrcAmt"), "300");
        EXPECT_EQ(confirm(entry), "收款登记成功。");
        entry.close();
    });
    EXPECT_EQ(ledger("QuoNumber, nrcAmt"), "预收款|0.00\n|0.00");
}

TEST_F(Receipts, AnOverpaymentBecomesACreditThatCanBePaidBack)
{
    note("D1", 100);
    // D1 takes 100, and the other 30 becomes a row of its own, numbered YF, with -30.00 open.
    // Receiving -30 closes it.
    book("AR_18", "130");
    EXPECT_EQ(ledger("LEFT(DeliveryNo, 2), nrcAmt"), "D1|0.00\nYF|-30.00");

    book("AR_18", "-30");
    EXPECT_EQ(ledger("nrcAmt"), "0.00\n0.00");
    EXPECT_EQ(clerk.sql("SELECT rcAmt FROM AR_Receipt_Head ORDER BY Id"), "130.00\n-30.00");
}

TEST_F(Books, ACreditIsNeverOfferedAsAnAmountAndGivingItBackIsAskedAbout)
{
    // The 400 leaves K1 a credit of 359.88 - 400 = -40.12. K2 and G1 get theirs from a negative
    // note and a negative payable, so each window below meets one.
    note("D1", 359.88);
    book("AR_18", "400");
    note("D2", -30, today, 2);
    payable("R1", -40.12);
    const struct
    {
        QString menuCode, partner, refund;
    } windows[] = {{"AR_18", "K1", "这是一笔退款：将退还客户 40.12 元"},
                   {"AR_02", "K2", "这是一张红字发票：将冲减已开发票 30.00 元"},
                   {"AR_08", "G1", "这是供应商的退款：将收回 40.12 元"}};
    for (const auto &[menuCode, partner, refund] : windows) {
        SCOPED_TRACE(menuCode.toStdString());
        clerk.openDialog(menuCode, [&](Window &entry) {
            entry.pick(menuCode == "AR_08" ? "btnSup" : "btnCust", partner);
            const QString credit = entry.text("edtAmt2");
            EXPECT_THAT(credit.toStdString(), testing::StartsWith("-"));
            EXPECT_EQ(entry.text("edtrcAmt"), "");
            entry.press("btnOK");
            EXPECT_THAT(desktop.takeMessage().toStdString(), testing::EndsWith("金额不正确，请检查 ..."));

            entry.type("edtrcAmt", credit);
            // Cancel keeps the typed amount and books nothing: the counts after the loop find just
            // the 400 from the set-up.
            desktop.expect(refund, Answer::Cancel);
            entry.press("btnOK");
            EXPECT_EQ(entry.text("edtrcAmt"), credit);
            entry.close();
        });
    }
    EXPECT_EQ(clerk.sql("SELECT COUNT(*) FROM AR_Receipt_Head"), "1");
    EXPECT_EQ(clerk.sql("SELECT COUNT(*) FROM AR_Tax_Head"), "0");
    EXPECT_EQ(clerk.sql("SELECT COUNT(*) FROM AP_Receipt_Head"), "0");

    book("AR_18", "-40.12");
    EXPECT_EQ(ledger("nrcAmt"), "0.00\n0.00\n-30.00");
}

TEST_F(Receipts, ALargeWriteOffIsAskedAbout)
{
    note("D1", 1000);
    clerk.openDialog("AR_18", [&](Window &entry) {
        entry.pick("btnCust", "K1").type("edtrcAmt", "900").pick("cbbDiffDesc", "坏账");
        desktop.expect("差异金额大于50", Answer::Cancel);
        entry.press("btnOK");
        EXPECT_EQ(ledger(), "D1|1000.00");

        // The 100 not received is above the limit of 50, so the write-off is asked about again.
        // Once accepted, it is a second line beside the 900, and carries the reason.
        desktop.expect("差异金额大于50");
        EXPECT_EQ(confirm(entry), "收款登记成功。");
        EXPECT_EQ(entry.text("cbbDiffDesc"), "");
        entry.close();
    });
    EXPECT_EQ(clerk.sql("SELECT rcAmt, DiffDesc FROM AR_Receipt_Line ORDER BY Id"), "900.00|\n100.00|坏账");
}

TEST_F(Receipts, MonthTabsFollowTheCustomersClosingDay)
{
    clerk.sql("UPDATE BS_Customer_List SET CheckDay = 25");
    // Closing day 25 still counts 25 March to 2024-03 and puts 26 March into 2024-04. Confirming
    // under that tab settles D2 alone.
    note("D1", 10, QDate(2024, 3, 25));
    note("D2", 20, QDate(2024, 3, 26));

    clerk.openDialog("AR_18", [&](Window &entry) {
        entry.pick("btnCust", "K1");
        EXPECT_EQ(entry.items("tabMonths"), (QStringList{"全部应收", "2024-03", "2024-04"}));
        entry.pick("tabMonths", "2024-04");
        EXPECT_EQ(confirm(entry), "收款登记成功。");
        EXPECT_EQ(entry.text("edtAmt"), "10.00");
        entry.close();
    });
    EXPECT_EQ(ledger(), "D1|10.00\nD2|0.00");
}

TEST_F(Receipts, TheSecondClerkToReceiveARowIsRefused)
{
    note("D1", 1000);
    // This window loads D1 with 1000 open before book() takes 400. What it would confirm is
    // outdated, so it is refused and 600.00 stays open.
    Window colleague = clerk.openElsewhere("AR_18");
    colleague.pick("btnCust", "K1");
    book("AR_18", "400");

    EXPECT_EQ(confirm(colleague), "所选项目的金额已改变，请刷新重试 ...");
    EXPECT_EQ(ledger(), "D1|600.00");
}

// A refused hand-over is never booked, so its procedure deletes it as it would have once booked.
TEST_F(Books, ARefusedHandOverLeavesNoRows)
{
    note("D1", 100);
    // `handOver` puts a row under the Guid 'g' into `table`, and `call` runs the procedure with
    // the same Guid. BookId 1 is D1 with 100 open, for which the second case hands over 99.
    const struct
    {
        const char *table, *handOver, *call;
    } cases[] = {
        {"AR_Receipt_Temp", "INSERT INTO AR_Receipt_Temp (Guid, BookId, nrcAmt, rcAmt) VALUES ('g', 1, 100, 100)",
         "EXEC Sp_AR_Receipt 1, 'g', 99, 'K99', '货款', '2024-01-01', 100, 0, '', '', NULL, '', '', 1, '', @RInt "
         "OUTPUT, @RValue OUTPUT"},
        {"AR_Receipt_Temp",
         "INSERT INTO AR_Receipt_Temp (Guid, CustId, BookId, nrcAmt, rcAmt) VALUES ('g', 1, 1, 99, 99)",
         "EXEC Sp_AR_Receipt2 1, 'g', '2024-01-01', '', '', NULL, '', 1, '', @RInt OUTPUT, @RValue OUTPUT"},
        {"AR_Tax_Temp", "INSERT INTO AR_Tax_Temp (Guid, BookId, nicAmt, icAmt) VALUES ('g', 1, 100, 100)",
         "EXEC Sp_AR_Tax 1, 'g', 1, 'K1', '开票', '2024-01-01', '', 100, 0, '', '', 1, '', @RInt OUTPUT, @RValue "
         "OUTPUT"},
        {"AP_Receipt_Temp", "INSERT INTO AP_Receipt_Temp (Guid, BookId, nrcAmt, rcAmt) VALUES ('g', 1, 100, 100)",
         "EXEC Sp_AP_Receipt 1, 'g', 99, 'G99', '货款', '2024-01-01', 100, '', '', NULL, 0, '', '', 1, '', @RInt "
         "OUTPUT, @RValue OUTPUT"},
        {"AR_Account_ChkTemp", "INSERT INTO AR_Account_ChkTemp (Guid, BookId, DeliveryNo) VALUES ('g', 1, 'D1')",
         "DECLARE @BillNo NVARCHAR(20) = ''; EXEC Sp_AR_Make_ChkReport 'g', 1, 'K1', 'x', '2024-01-01', '2024-01-31', "
         "1, '', 1, '', @BillNo OUTPUT, @RInt OUTPUT, @RValue OUTPUT"},
        {"AP_ExProd_Temp", "INSERT INTO AP_ExProd_Temp (Guid, BillNo, ExLineId, Qty) VALUES ('g', 'W1', 99, 1)",
         "EXEC Sp_ExOrder_Return 'g', 1, '', 1, '', @RInt OUTPUT, @RValue OUTPUT"},
        {"OE_Order_Complete_Temp",
         "INSERT INTO OE_Order_Complete_Temp (Guid, QuoId, LineId, Qty) VALUES ('g', 99, 99, 1)",
         "EXEC Sp_Order_Complete 'g', 1, '', 0, @RInt OUTPUT, @RValue OUTPUT"},
        {"OE_Order_Complete_Temp",
         "INSERT INTO OE_Order_Complete_Temp (Guid, QuoId, LineId, Qty) VALUES ('g', 99, 99, 1)",
         "EXEC Sp_KL_Complete 'g', 1, '', 0, @RInt OUTPUT, @RValue OUTPUT"},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.call);
        // Hand-over, variables and call form one batch, since T-SQL variables end with their
        // batch. The text in @RValue shows that the procedure did refuse; without it an empty
        // table would prove little.
        const QString refusal = clerk.value(QString("%1; DECLARE @RInt INT = 0, @RValue NVARCHAR(500) = ''; %2; "
                                                    "SELECT @RValue")
                                                .arg(each.handOver, each.call));
        EXPECT_NE(refusal, "");
        EXPECT_EQ(clerk.value(QString("SELECT COUNT(*) FROM %1").arg(each.table)), "0") << refusal.toStdString();
    }
    EXPECT_EQ(ledger(), "D1|100.00");
}

TEST_F(Receipts, ByDateBooksOneForEachCustomerOrNone)
{
    // D1 and D2 are K1's, D3 is K2's. H1 differs from them in the first letter of its number, D4
    // in being 31 days old; neither is listed.
    note("D1", 100);
    note("D2", -30);
    note("D3", 70, today, 2);
    note("H1", 5);
    note("D4", 5, today.addDays(-31));

    Window list = clerk.open("AR_11");
    EXPECT_EQ(list.grid().column("DeliveryNo"), (QStringList{"D1", "D2", "D3"}));
    list.press("btnSubmit");
    EXPECT_EQ(desktop.takeMessage(), "未勾选任何项目，请检查 ...");

    // The last customer's note changes while the dialog is open.
    list.grid().tickAll();
    // The dialog has a row for each customer: K1 with two notes, 100 - 30 = 70, and K2 with one of
    // 70. It opens within the press of btnSubmit, so its handler is set first.
    desktop.onDialog([&](Window &dialog) {
        EXPECT_EQ(dialog.grid().column("iCount"), (QStringList{"2", "1"}));
        EXPECT_EQ(dialog.grid().footer("Amt"), "140.00");
        // D3 goes from 70 to 75, and Sp_AR_Make carries that into the ledger while the dialog
        // still holds 70. K2 is refused, and K1's receipt must not stay either: the count below is
        // 0.
        clerk.sql(R"(UPDATE DV_Delivery_Line SET LineAmt = 75, MAmt = 75 WHERE LineAmt = 70;
                     DECLARE @RInt INT, @RValue NVARCHAR(500);
                     EXEC Sp_AR_Make 1, '', 1, @RInt OUTPUT, @RValue OUTPUT)");
        dialog.press("btnOK");
        EXPECT_EQ(desktop.takeMessage(), "【K2】所选项目的金额已改变，请刷新重试 ...");
        dialog.press("btnBack");
    });
    list.press("btnSubmit");
    EXPECT_EQ(clerk.value("SELECT COUNT(*) FROM AR_Receipt_Head"), "0");

    list.press("btnQry").grid().tickAll();
    desktop.onDialog([](Window &dialog) { dialog.press("btnOK"); });
    list.press("btnSubmit");
    EXPECT_EQ(desktop.takeMessage(), "收款登记成功。");
    EXPECT_EQ(list.grid().rowCount(), 0);
    EXPECT_EQ(clerk.sql("SELECT CustNumber, rcAmt FROM AR_Receipt_Head ORDER BY Id"), "K1|70.00\nK2|75.00");
}

TEST_F(Receipts, WeightsShowAlikeInTheRowsAndTheFooter)
{
    note("D1", 100);
    note("D2", 50);
    note("D3", 10);
    // The weights have one, two and three decimals: two places are shown at least, and a third
    // where there is one. The footer is 746.6 + 516.85 + 12.167 = 1275.617.
    const QString weightOf = "CASE DeliveryNo WHEN 'D1' THEN 746.6 WHEN 'D2' THEN 516.85 ELSE 12.167 END";
    clerk.sql("UPDATE AR_Account_List SET Weight = " + weightOf);
    clerk.sql("UPDATE DV_Delivery_Line SET Weight = (SELECT " + weightOf
              + " FROM DV_Delivery_Head H WHERE H.Id = HeadId)");
    const QStringList weights{"746.60", "516.85", "12.167"};

    clerk.openDialog("AR_18", [&](Window &entry) {
        entry.pick("btnCust", "K1");
        EXPECT_EQ(entry.grid().column("Weight"), weights);
        EXPECT_EQ(entry.grid().footer("Weight"), "1275.617");
        entry.close();
    });
    Window list = clerk.open("AR_11");
    EXPECT_EQ(list.grid().column("Weight"), weights);
}

TEST_F(Invoices, AnInvoiceLeavesTheRestOpenAndAReturnIsBalanced)
{
    note("D1", 200);
    note("D2", 150);
    clerk.openDialog("AR_02", [&](Window &entry) {
        // D1 takes 200 of the 300 and D2 the other 100, which leaves 50 to invoice. nrcAmt, the
        // amount still to receive, does not change with an invoice.
        entry.pick("btnCust", "K1").type("edtTaxCode", "10001-10002").type("edtrcAmt", "300");
        EXPECT_EQ(confirm(entry), "开票登记成功。");
        EXPECT_EQ(entry.text("edtTaxCode"), "");
        EXPECT_EQ(ledger("icAmt, nicAmt, nrcAmt"), "200.00|0.00|200.00\n100.00|50.00|150.00");

        note("D3", -20);
        // Clearing and picking the customer again loads D3. Row 0 is now D2 with 50 to invoice,
        // row 1 the return of -20.
        entry.key("btnCust", Qt::Key_Backspace).pick("btnCust", "K1").pick("cbbrcType", "平账").grid().tick(0);
        entry.type("edtrcAmt", "0").pick("cbbDiffDesc", "平账");
        EXPECT_EQ(confirm(entry), "平账模式，请勾选唯一项。") << "the 50 still to invoice takes no share of 0";
        entry.grid().untick(0).tick(1);
        // A change of ticks proposes another amount, so the 0 is typed again. The return is
        // balanced by a difference of -20.00, and D2 keeps its 50.
        EXPECT_EQ(confirm(entry.type("edtrcAmt", "0")), "开票登记成功。");
        entry.close();
    });
    EXPECT_EQ(ledger("nicAmt"), "0.00\n50.00\n0.00");
    EXPECT_EQ(clerk.sql("SELECT icType, TaxCode, icAmt, DiffAmt FROM AR_Tax_Head ORDER BY Id"),
              "货款|10001-10002|300.00|50.00\n平账||0.00|-20.00");
}

TEST_F(Books, BalancingNeverWritesOffARowThatTakesNoShare)
{
    note("D1", 80);
    payable("R1", 80);
    const struct
    {
        QString menuCode, partner, reason, refusal;
    } windows[] = {{"AR_18", "K1", "坏账", "未勾选任何项目，请检查 ..."},
                   {"AR_02", "K1", "平账", "平账模式，请勾选唯一项。"},
                   {"AR_08", "G1", "坏账", "平账模式，请勾选唯一项。"}};
    for (const auto &[menuCode, partner, reason, refusal] : windows) {
        SCOPED_TRACE(menuCode.toStdString());
        clerk.openDialog(menuCode, [&](Window &entry) {
            entry.pick(menuCode == "AR_08" ? "btnSup" : "btnCust", partner).pick("cbbrcType", "平账");
            entry.grid().tick(0);
            // With an amount of 0 the ticked 80 takes no share, and all of it would be written
            // off. That is more than 50, so the question is scripted to let the entry get as far
            // as its refusal.
            entry.type("edtrcAmt", "0").pick("cbbDiffDesc", reason);
            desktop.expect("差异金额大于50");
            EXPECT_EQ(confirm(entry), refusal);
            entry.close();
        });
    }
    EXPECT_EQ(ledger("nrcAmt, nicAmt"), "80.00|80.00");
    EXPECT_EQ(clerk.sql("SELECT nrcAmt FROM AP_Account_List"), "80.00");
}

TEST_F(Payments, AnAdvanceIsSpentFirst)
{
    payable("R1", 8000, today.addDays(-9));
    book("AR_08", "5000", "预付款");

    clerk.openDialog("AR_08", [&](Window &entry) {
        // The advance is nine days newer than R1 and still comes first in the grid. It leaves 8000
        // - 5000 = 3000 to pay, which the window proposes.
        entry.pick("btnSup", "G1");
        EXPECT_EQ(entry.grid().column("BillType"), (QStringList{"预付款", "运费"}));
        EXPECT_EQ(entry.text("edtrcAmt"), "3000");
        EXPECT_EQ(confirm(entry), "付款登记成功。");
        EXPECT_EQ(entry.text("edtAmt"), "0.00");
        entry.close();
    });
    EXPECT_EQ(clerk.sql("SELECT rcAmt, DATEDIFF(DAY, ValidDate, GETDATE()) FROM AP_Receipt_Head ORDER BY Id"),
              "5000.00|0\n3000.00|0");
}

} // namespace
} // namespace quvex::test
