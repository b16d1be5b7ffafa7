/*
 * Drives the stock and costing windows as a clerk would and then checks the tables behind them
 * with SQL. Answers to dialogs are queued on the desktop, so each expect or onDialog has to stand
 * ahead of the press that opens its dialog. Stock follows the piece of the first line of receipt 7
 * through correction, issue, cutting and labels, and ends with a count. Costing books delivery
 * notes and follows what they do to stock, cost and receivables.
 */
#include "platform/ui/grid/data_grid.h"
#include "purchasing/tests/buying_fixture.h"
#include "shell/helpers/sql.h"

#include <QProcess>

namespace quvex::purchasing {
namespace {

using test::GridDriver;
using test::Printout;
using test::Window;
using testing::HasSubstr;

/// See database/demo/75_stock.sql. Nothing has been cut from the pieces of receipt 7.
class Stock : public BuyingFixture
{
protected:
    // Several columns come back as one string joined by bars, such as 1|50.000|0.490, so an
    // expectation lists its values in the order of the columns asked for.
    QString ofLine(const QString &columns)
    {
        return clerk.sql("SELECT " + columns + " FROM IV_Steel_In_Line WHERE HeadId = 7 AND SortNo = 1");
    }
    QString ofPiece(const QString &columns)
    {
        return clerk.sql("SELECT " + columns + " FROM IV_Steel_On_Hand WHERE IVNumber = '" + m_number + "'");
    }
    double payable()
    {
        return queryNumber("SELECT Amt FROM AP_Account_List WHERE BillType = '钢材入库' AND BillId = 7");
    }
    // The grade is looked up at each call, so after a correction to another SteelId this reads the
    // weight of the new grade.
    double gradeWeight()
    {
        return queryNumber("SELECT Weight FROM IV_Steel_Price WHERE SteelId = " + ofLine("SteelId"));
    }

    Window receivedPieces()
    {
        Window list = clerk.open("IV_03");
        list.type("dtpBegin", "2000-01-01").press("btnQry").grid().focusRow("IVNumber", m_number);
        return list;
    }

    // Needs the issue focused in the trace window. An empty refusal means that the cancellation
    // must go through without a message; a refused one leaves the panel open, so btnBack has to
    // close it.
    void cancelFocusedIssue(Window &trace, const QString &refusal = {})
    {
        desktop.expect("确定取消本次出库吗").onDialog([this, refusal](Window &panel) {
            panel.type("edtReason", "录错").press("btnConfirm");
            EXPECT_EQ(desktop.takeMessage(), refusal);
            if (!refusal.isEmpty())
                panel.press("btnBack");
        });
        trace.press("btnCancel");
    }

    // Read once when the fixture is built, which works because clerk belongs to a base class and
    // exists by then.
    const QString m_number = ofLine("IVNumber");
};

TEST_F(Stock, CorrectingAndCancellingAPieceKeepThePayableInStep)
{
    // Takes the first line's amount out of the receipt's payable. The rest must stay the same
    // through the whole test.
    const double otherLine = payable() - ofLine("ROUND(Weight * Price, 2)").toDouble();
    Window list = receivedPieces();
    test::saveScreen(clerk, "IV_03-filled");
    desktop.onDialog([this](Window &panel) {
        panel.pick("cbbSteelCode", "P20").type("edtThick", "20").type("edtWidth", "100").type("edtLength", "200");
        // 20 x 100 x 200 mm times 2 pieces is 800 cm3, which at 7.85 g per cm3 gives 6.28 kg.
        EXPECT_EQ(panel.type("edtQty", "2").text("edtWeight"), "6.28");
        test::saveScreen(clerk, "IV_03-correction");
        // Width 0 makes it a round piece, shown as Φ20*200, and the typed 50 kg replaces the
        // computed weight. The price 1.234 is refused with the panel still open, so the second
        // save goes through with 10 and the payable gains 50 * 10 = 500.
        panel.type("edtWidth", "0").type("edtWeight", "50").type("edtPrice", "1.234").press("btnSave");
        EXPECT_EQ(desktop.takeMessage(), "单价不正确，请检查 ...");
        panel.type("edtPrice", "10").press("btnSave");
    });
    list.press("muEdit");
    EXPECT_EQ(list.grid().cell("Size"), "Φ20*200");
    EXPECT_EQ(ofLine("SteelId, Weight, ThWeight"), "1|50.000|0.490");
    EXPECT_EQ(ofPiece("SteelId, Qty, Weight, UpdateBy"), "1|2|50.000|管理员");
    EXPECT_DOUBLE_EQ(payable(), otherLine + 500);

    // Taken after the correction, since that may have changed the grade and has set the weight to
    // the 50 kg that the deletion must take off.
    const double inStock = gradeWeight();
    desktop.expect("确定删除【" + m_number + "】");
    list.press("muDelete");
    EXPECT_EQ(list.grid().cell("Remark"), "管理员取消");
    // The row stays in the table with IsActive 0, so it can still be read here and focused in the
    // trace window below.
    EXPECT_EQ(ofPiece("IsActive, UpdateBy"), "0|管理员取消");
    EXPECT_DOUBLE_EQ(payable(), otherLine);
    EXPECT_DOUBLE_EQ(gradeWeight(), inStock - 50);

    // A cancelled piece can neither be corrected in the list nor brought back by cancelling an
    // issue in the trace window.
    list.press("muEdit");
    EXPECT_EQ(desktop.takeMessage(), "库存信息不唯一，不可修改！");
    Window trace = clerk.open("IV_05");
    trace.press("btnQry").grid("tbSteel").focusRow("IVNumber", m_number);
    cancelFocusedIssue(trace, "【" + m_number + "】已取消库存，不可取消出库！");
    EXPECT_EQ(clerk.server.brokenChecks(), "");
}

TEST_F(Stock, APieceIssuedByDifferenceComesBackWhenThatIsCancelled)
{
    const double inStock = gradeWeight();
    Window stock = clerk.open("IV_04");
    GridDriver pieces = stock.press("Button1").grid();
    EXPECT_FALSE(pieces.captions().contains("单价"));
    desktop.expect("【" + m_number + "】差异出库");
    pieces.focusRow("IVNumber", m_number).chooseFromMenu("钢材差异出库");
    EXPECT_EQ(pieces.findRow("IVNumber", m_number), -1);
    // The weight is read after the issue, so this relies on the issued row still carrying it.
    EXPECT_DOUBLE_EQ(gradeWeight(), inStock - ofPiece("Weight").toDouble());

    Window trace = clerk.open("IV_05");
    trace.press("btnQry").grid("tbSteel").focusRow("IVNumber", m_number);
    EXPECT_EQ(trace.grid("tlPieces").column("Content"), QStringList{m_number});
    cancelFocusedIssue(trace);
    EXPECT_EQ(trace.grid("tbSteel").findRow("IVNumber", m_number), -1);
    EXPECT_GE(clerk.open("IV_04").press("Button1").tick("chkPrice").grid().findRow("IVNumber", m_number), 0);
    test::saveScreen(clerk, "IV_04-filled");
    EXPECT_DOUBLE_EQ(gradeWeight(), inStock);
    EXPECT_EQ(clerk.value("SELECT Remark FROM IV_Steel_Out_Cancel"), "录错");
    EXPECT_EQ(clerk.server.brokenChecks(), "");
}

TEST_F(Stock, ACutLocksItsPieceUntilItsWeightHasGoneBack)
{
    const QString weight = ofPiece("Weight");
    Window list = receivedPieces();
    desktop.onDialog([this](Window &panel) {
        clerk.sql(QString(R"(
            INSERT INTO IV_Steel_On_Hand (IVId, ParentId, Qty, Weight, IsOrder, OrderNo, LineNo, CreateBy)
            SELECT IVId, Id, 1, 30, 1, 'QT-1', 3, '赵大勇' FROM IV_Steel_On_Hand WHERE IVNumber = '%1';
            UPDATE IV_Steel_On_Hand SET Weight -= 30 WHERE IVNumber = '%1')")
                      .arg(m_number));
        panel.press("btnSave");
        EXPECT_THAT(desktop.takeMessage().toStdString(), HasSubstr("库存已被使用，不可修改！"));
        panel.press("btnBack");
    });
    list.press("muEdit");
    desktop.expect("确定删除");
    list.press("muDelete");
    EXPECT_EQ(desktop.takeMessage(), "库存已被使用，不可取消！");

    Window trace = clerk.open("IV_05");
    trace.press("btnQry");
    test::saveScreen(clerk, "IV_05-filled");
    trace.type("edtIVNumber", m_number).enter("edtIVNumber");
    EXPECT_EQ(trace.grid("tbOrder").column("OrderNo"), QStringList{"QT-1"});
    GridDriver tree = trace.grid("tlPieces");
    // Row 0 is the piece and row 1 its cut, which is named after its order and line, QT-1 and 3.
    EXPECT_EQ(tree.column("Content"), QStringList({m_number, "QT-1-3"}));
    EXPECT_EQ(tree.column("Production"), QStringList({"东北", ""}));
    EXPECT_EQ(tree.cell(1, "MakeBy"), "赵大勇");

    cancelFocusedIssue(trace);
    // Cancelling the cut puts its 30 kg back, so the piece weighs what it did before the dialog
    // opened.
    EXPECT_EQ(ofPiece("Weight"), weight);
    EXPECT_EQ(tree.rowCount(), 0);
}

TEST_F(Stock, LabelsFollowTheListAndTheirCodeIsTheMaterialNumber)
{
    Window list = receivedPieces();
    // The answer to the dialog and the printout are both set up before the press that prints; the
    // printout is returned once it has its pages.
    const auto print = [&](const QString &scope) {
        desktop.onDialog([scope](Window &panel) { panel.pick("rgPrint", scope).press("btnPrint"); });
        const Printout labels = Printout(desktop).look();
        list.press("muLabel");
        return labels;
    };
    const Printout one = print("当前选择项");
    ASSERT_EQ(one.pageCount(), 1);
    one.savePages(clerk.server.scratchDirectory() + "/label");
    QProcess scanner;
    // Needs zbarimg on the machine that runs the tests: if it cannot start, the output is empty
    // and the expectation fails. It writes the kind of code ahead of the content, hence the
    // prefix.
    scanner.start("zbarimg", {"--quiet", "--nodbus", clerk.server.scratchDirectory() + "/label-1.png"});
    scanner.waitForFinished();
    EXPECT_EQ(QString(scanner.readAllStandardOutput()).trimmed(), "QR-Code:" + m_number);

    list.type("dtpBegin", QDate::currentDate().addDays(-14).toString(Qt::ISODate)).press("btnQry");
    // In descending order the first number is the highest, so labels printed in ascending order
    // would fail the last comparison. It takes two rows to show an order or to have one hidden by
    // the search.
    list.grid()->sortBy("IVNumber:D");
    const QStringList numbers = list.grid().column("IVNumber");
    ASSERT_GE(numbers.size(), 2);
    // 清单内容 is every row of the list, also those that a search of the grid hides.
    list.grid()->setFindText(numbers.last());
    ASSERT_EQ(list.grid().rowCount(), 1);
    const Printout all = print("清单内容");
    EXPECT_EQ(all.pageCount(), numbers.size());
    EXPECT_LT(all.text().find(numbers.first().toStdString()), all.text().find(numbers.last().toStdString()));
}

TEST_F(Stock, ACountListsEveryPieceOnHandWhateverItsStore)
{
    const int onHand = clerk.value("SELECT COUNT(*) FROM IV_Steel_On_Hand WHERE IsActive = 1").toInt();
    Window count = clerk.open("IV_06");
    // The same panel is saved three times: without a title, with an end before the start, and with
    // both dates equal, which is accepted.
    desktop.onDialog([this](Window &task) {
        task.press("btnSave");
        EXPECT_EQ(desktop.takeMessage(), "盘点任务不能为空，请检查 ...");
        task.type("edtTitle", "年终").pick("cbbStore", "圆钢仓").type("dtpEndDate", "2000-01-01").press("btnSave");
        EXPECT_EQ(desktop.takeMessage(), "开始日期不能大于结束日期！");
        test::saveScreen(clerk, "IV_06-task");
        task.type("dtpEndDate", task.text("dtpBeginDate")).press("btnSave");
    });
    count.press("btnNew");
    // One row marked 亏 for each active piece, although the task names the store 圆钢仓.
    EXPECT_EQ(count.grid("tbLine").column("Flag"), QStringList(onHand, "亏"));

    // The store of an existing task is fixed, and a new title leaves its lines as they were.
    desktop.onDialog([](Window &task) {
        EXPECT_FALSE(task.isEnabled("cbbStore"));
        task.type("edtTitle", "年终盘点").press("btnSave");
    });
    count.grid("tbHead").chooseFromMenu("修改盘点任务");
    EXPECT_EQ(count.grid("tbHead").cell("Title") + count.grid("tbHead").cell("Store"), "年终盘点圆钢仓");
    EXPECT_EQ(count.grid("tbLine").rowCount(), onHand);
}

/// The demo has neither received nor delivered SKH51, the grade 13. Its note 63 is made but not printed.
class Costing : public BuyingFixture
{
protected:
    /// Books note 63 with one line of 50 kg of SKH51 for 1,000.
    void deliver()
    {
        // The three weights of the line differ, so OutWeight shows which of them a loss rule was
        // applied to. A repeated call writes the same values and books the note anew.
        clerk.sql(R"(
            UPDATE DV_Delivery_Line SET IsMerge = 0, MergeTag = '' WHERE HeadId = 63;
            UPDATE DV_Delivery_Line
            SET SteelId = 13, SteelCode = 'SKH51', SalesType = '光板', Thick = 20, Width = 100, Qty = 2, Weight = 50,
                LLWeight = 60, NetWeight = 40, LineAmt = 1000
            WHERE Id = (SELECT MIN(Id) FROM DV_Delivery_Line WHERE HeadId = 63);
            UPDATE DV_Delivery_Head SET PrintBy = '甲', PrintTime = GETDATE() WHERE Id = 63)");
        callProcedure("Sp_AR_Make", byMe({{"IsAutoAR", true}})).orRefuse();
    }

    QString costed(const QString &columns)
    {
        return clerk.sql("SELECT " + columns + " FROM IV_Steel_Profit WHERE SteelId = 13");
    }
    QString inStock() { return clerk.sql("SELECT Weight, Price FROM IV_Steel_Price WHERE SteelId = 13"); }
};

TEST_F(Costing, ADeliveryCostsItsWeightAndLossAtTheMeanPrice)
{
    Window opening = clerk.open("IV_07");
    desktop.onDialog([this](Window &entry) {
        entry.press("btnSave");
        EXPECT_EQ(desktop.takeMessage(), "钢种不能为空，请检查 ...");
        entry.pick("cbbSteelCode", "SKH51").type("edtWeight", "100").type("edtPrice", "10");
        test::saveScreen(clerk, "IV_07-entry");
        entry.press("btnSave");
    });
    opening.press("muNew");
    // Index 12 holds the 600 that was there before and index 13 the new entry. The next step
    // deletes index 12, so the 100 kg at 10 remain.
    EXPECT_EQ(opening.grid().column("Weight").mid(12), QStringList({"600", "100"}));
    desktop.expect("确定删除选中数据吗");
    opening.grid().focusRow(12).chooseFromMenu("muDelete");

    clerk.sql(R"(
        DELETE IV_Steel_Loss WHERE Id > 1;
        UPDATE IV_Steel_In_Line SET SteelId = 13, Weight = 300, Price = 14 WHERE HeadId = 9 AND SortNo = 1)");
    EXPECT_EQ(inStock(), "100.000|10.0000");
    Window inbox = clerk.open("IV_02");
    approve(inbox);
    // The approved receipt adds 300 kg at 14 to the 100 kg at 10: (1000 + 4200) / 400 = 13.
    EXPECT_EQ(inStock(), "400.000|13.0000");

    deliver();
    // 50 kg and 2% loss take 51 kg, and 400 - 51 = 349. At 13 they cost 663, which leaves 337 of
    // the 1,000. The 50.83% is 337 / 663, so the report measures profit against cost, not against
    // the sales amount.
    EXPECT_EQ(inStock(), "349.000|13.0000");
    Window report = clerk.open("IV_09");
    GridDriver lines = report.pick("cbbSteelCode", "SKH51").press("btnQry").grid();
    ASSERT_EQ(lines.rowCount(), 1);
    EXPECT_EQ(lines.cell("Loss2") + " " + lines.cell("CostAmt") + " " + lines.cell("Profit2"), "2% 663.00 50.83%");

    // A later price does not reach back, even when the note is booked again.
    clerk.sql("UPDATE IV_Steel_Init SET Price = 50 WHERE SteelId = 13");
    deliver();
    EXPECT_EQ(costed("CostAmt, Profit"), "663.00|337.00");

    callProcedure("Sp_AR_Cancel",
                  {{"DeliveryId", 63}, {"EmpCode", ""}, {"EmpName", ""}, {"IsAutoAR", true}, {"IsByMan", false}})
        .orRefuse();
    // With the 51 kg back in stock, the mean follows the changed opening price: (100 * 50 + 300 *
    // 14) / 400 = 23.
    EXPECT_EQ(inStock(), "400.000|23.0000");
    EXPECT_EQ(clerk.server.brokenChecks(), ""); // the stock kept is still the sum of the moves
}

TEST_F(Costing, TheMostSpecificRuleHoldsAndOnlyOurOwnSteelIsCosted)
{
    deliver();
    EXPECT_EQ(costed("OutWeight"), "40.400") << "the rule of its steel type, on the net weight";

    Window rules = clerk.open("IV_10");
    rules.press("btnNew").pick("cbbSteelCode", "SKH51").pick("rgBasis", "按理论重量").tick("chkIsThick");
    // Returns the message of the attempt, which is empty when the rule was saved.
    const auto refusal = [&](const QString &start, const QString &end, const QString &loss) {
        rules.type("edtThickStart", start).type("edtThickEnd", end).type("edtLoss2", loss).press("btnSave");
        return desktop.takeMessage();
    };
    EXPECT_EQ(refusal("10", "5", "1.5"), "厚度至不能小于厚度始 ...");
    EXPECT_EQ(refusal("1.2.3", "20", "1.5"), "厚度格式不正确 ...");
    EXPECT_EQ(refusal("20", "20", "01"), "损耗比不正确 ...");
    // Equal bounds are a valid range and take in the line's thickness of exactly 20.
    EXPECT_EQ(refusal("20", "20", "1.5"), "");
    EXPECT_EQ(rules.grid().cell("Loss2") + rules.text("rgBasis"), "1.5按理论重量");
    // The 1.5 percent is stored as the fraction 0.0150, and the criteria left open as 0 or All.
    EXPECT_EQ(clerk.sql("SELECT SteelTypeId, Shape, SalesType, WidthEnd, Loss FROM IV_Steel_Loss WHERE SteelId = 13"),
              "0|All|All|0.00|0.0150");
    deliver();
    // The rule for the steel itself now wins and goes by LLWeight: 60 * 1.015 = 60.9. Before, the
    // rule of the type gave 40 * 1.01 = 40.4.
    EXPECT_EQ(costed("OutWeight"), "60.900");

    EXPECT_EQ(clerk.value(R"(
        SELECT COUNT(*)
        FROM IV_Steel_Profit P
        JOIN DV_Delivery_Line L ON L.Id = P.LineId
        JOIN DV_Delivery_Head H ON H.Id = L.HeadId
        WHERE H.IsFromCust = 1 OR L.LineNo = 999)"),
              "0");
}

TEST_F(Costing, TheCostIsTheOutWeightTimesThePriceRoundedOnce)
{
    // 9.132 kg raised by 2% is 9.315 kg, which at 29.8073 costs 277.6549995: 277.65, not a cent more. A line that is
    // booked again keeps the price at which it was costed first.
    clerk.sql(R"(
        DELETE IV_Steel_Loss;
        INSERT INTO IV_Steel_Loss (SteelId, Shape, SalesType, Loss, LossBy) VALUES (13, 'All', 'All', 0.02, '送货单'))");
    deliver();
    clerk.sql(R"(
        UPDATE IV_Steel_Profit SET CostPrice = 29.8073 WHERE SteelId = 13;
        UPDATE DV_Delivery_Line SET Weight = 9.132 WHERE Id = (SELECT LineId FROM IV_Steel_Profit WHERE SteelId = 13))");
    // Not deliver(), which would set the weight back to 50. The first booking was needed to create
    // the row whose CostPrice is overwritten above.
    callProcedure("Sp_AR_Make", byMe({{"IsAutoAR", true}})).orRefuse();
    // Rounding the product to four decimals first would make it 277.6550 and then 277.66.
    EXPECT_EQ(costed("OutWeight, CostPrice, CostAmt, Profit"), "9.315|29.8073|277.65|722.35");
    EXPECT_EQ(clerk.server.brokenChecks(), "");
}

TEST_F(Costing, ReturnedGoodsTakeNoSteelFromTheStock)
{
    // Sorted, so that the two readings can be compared as strings.
    const QString stock = "SELECT SteelId, Weight FROM IV_Steel_Price ORDER BY SteelId";
    const QString before = clerk.sql(stock);
    // The demo's return, whose number carries the month it was made in.
    const QString note = clerk.value("SELECT BillNo FROM DV_Delivery_Hand_Head WHERE BillType = '退货单'");
    clerk.sql("UPDATE DV_Delivery_Head SET PrintBy = '甲', PrintTime = GETDATE() WHERE DeliveryNo = '" + note + "'");
    callProcedure("Sp_AR_Make", byMe({{"IsAutoAR", true}})).orRefuse();

    // The negative amount shows that the return was booked, so the missing profit rows below are
    // not due to a note that was passed over.
    EXPECT_EQ(clerk.value("SELECT Amt FROM AR_Account_List WHERE DeliveryNo = '" + note + "'"), "-579.42");
    EXPECT_EQ(clerk.value(R"(
        SELECT COUNT(*) FROM IV_Steel_Profit P JOIN DV_Delivery_Head H ON H.Id = P.DeliveryId
        WHERE H.DeliveryNo = ')"
                          + note + "'"),
              "0");
    EXPECT_EQ(clerk.sql(stock), before);
    EXPECT_EQ(clerk.server.brokenChecks(), "");
}

} // namespace
} // namespace quvex::purchasing
