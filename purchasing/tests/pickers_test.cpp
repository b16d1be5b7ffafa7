/*
 * Checks which lines the purchasing pickers offer and what they hand back. Some tests run the
 * statements behind the pickers directly and compare the offered line numbers, which makes limits
 * of age and status cheap to try. Others open a picker, answer it through a handler queued on
 * `desktop`, and examine the returned rows. Demo rows are changed by SQL first, so the expected
 * lines depend on the demo contracts 67 to 76.
 */
#include "purchasing/pickers/open_line_store.h"
#include "purchasing/pickers/open_lines.h"
#include "purchasing/tests/buying_fixture.h"

namespace quvex::purchasing {
namespace {

using test::GridDriver;
using test::Window;

class Pickers : public BuyingFixture
{
protected:
    /// The numbers of the lines that the statement offers of one sales contract.
    static QString offered(const Sql &lines, int contractId)
    {
        // The statement runs over all contracts and is narrowed here, in its own order. An empty
        // string means that nothing of this contract is offered.
        QStringList numbers;
        for (const DataRow &line : query(lines)) {
            if (line.id("OrderId") == contractId)
                numbers << line.text("LineNo");
        }
        return numbers.join(' ');
    }

    void makeOlder(int contractId, int days)
    {
        // Counting from midnight today makes the age whole days, whatever the time at which the
        // test runs.
        change(contractId, QString("CreateTime = DATEADD(DAY, -%1, CAST(GETDATE() AS DATE))").arg(days));
    }

    QWidget *owner() const { return clerk.mainWindow().widget(); }
};

TEST_F(Pickers, SteelIsBoughtForRecentOpenLinesThatNoContractCovers)
{
    EXPECT_EQ(offered(linesToBuyFor({}), 68), "3") << "the other lines are completed";
    EXPECT_EQ(offered(linesToBuyFor({}), 67), "") << "heat treatment";
    EXPECT_EQ(offered(linesToBuyFor({}), 74), "") << "not booked";
    EXPECT_EQ(offered(linesToBuyFor({}), 73), "2 3 4");
    EXPECT_EQ(offered(linesToBuyFor({.withTaken = true}), 73), "1 2 3 4");

    clerk.sql("UPDATE Po_Purchase_Head SET ApproveStatus = '被驳回' WHERE Id = 9;"
              "UPDATE OP_Quotation_Line SET QuoStatus = '已取消' WHERE HeadId = 73 AND LineNo = 4");
    // Sixty days is the last age at which steel is still bought for a contract; at 61 its lines
    // disappear.
    makeOlder(73, 60);
    EXPECT_EQ(offered(linesToBuyFor({}), 73), "1 2 3");
    makeOlder(73, 61);
    EXPECT_EQ(offered(linesToBuyFor({}), 73), "");
    clerk.sql("UPDATE Po_Purchase_Head SET ApproveStatus = '已审核' WHERE Id = 9");
}

TEST_F(Pickers, ALineIsSentOutOnceForEachTypeOfProcessing)
{
    // Lines 1 to 3 of contract 71 are out for CNC, the others for heat treatment.
    EXPECT_EQ(offered(linesToSendOut({}, "热处理"), 71), "1 2 3");
    // A line that is out for any one type is not offered for "包工包料", and here all six are out.
    EXPECT_EQ(offered(linesToSendOut({}, "包工包料"), 71), "");
    EXPECT_EQ(offered(linesToSendOut({.withTaken = true}, "包工包料"), 71), "1 2 3 4 5 6");
    clerk.sql("UPDATE AP_ExProd_Head SET ExProdType = '包工包料' WHERE Id = 12");
    EXPECT_EQ(offered(linesToSendOut({}, "开锯"), 71), "1 2 3");

    EXPECT_NE(offered(linesToSendOut({}, "热处理"), 76), "") << "heat treatment is booked before its approval";
    EXPECT_EQ(offered(linesToSendOut({.quoNumber = "QH"}, "CNC"), 68), "3");
    EXPECT_EQ(offered(linesToSendOut({.quoNumber = number(68).left(3)}, "CNC"), 68), "1 2 3");

    // Processing has a longer limit than buying steel: 90 days are still offered, 91 are not.
    makeOlder(72, 90);
    EXPECT_EQ(offered(linesToSendOut({}, "CNC"), 72), "1 2 3");
    makeOlder(72, 91);
    EXPECT_EQ(offered(linesToSendOut({}, "CNC"), 72), "");
}

TEST_F(Pickers, ChangedPiecesWeighTheirShareOfWhatIsOpen)
{
    // Four of ten pieces are completed, so 6 pieces and 60 of the 100 kg are open. Asking for 3 of
    // them must give 30 kg.
    clerk.sql("UPDATE OE_Order_Complete SET Qty = 4 WHERE QuoId = 68 AND LineNo = 1;"
              "UPDATE OP_Quotation_Line SET Qty = 10, Weight = 100 WHERE HeadId = 68 AND LineNo = 1");
    desktop.onDialog([this](Window &picker) {
        test::saveScreen(clerk, "picker-outsourcing");
        GridDriver lines = picker.type("edtQuoNumber", number(68)).enter("edtQuoNumber").grid();
        EXPECT_EQ(lines.cell(0, "Qty") + "/" + lines.cell(0, "Weight"), "6/60.00");
        lines.tick(0).type(0, "Qty", 3).tick(1).type(1, "Qty", 1);
        EXPECT_EQ(lines.footer("Qty"), "4");
        picker.press("btnConfirm");
    });
    const Rows picked = PickOutsourceLines(owner(), "CNC");
    ASSERT_EQ(picked.size(), 2);
    EXPECT_EQ(picked[0].number("Weight"), 30);
    // Nothing of the second line is open, so its pieces weigh what they were ordered at.
    EXPECT_EQ(picked[1].number("Weight"), line(68, 2, "ROUND(Weight / Qty, 2)").toDouble());
}

TEST_F(Pickers, WithoutATickOnlyTheOutsourcingPickerCloses)
{
    // A press on btnConfirm without a tick leaves this picker open, so the handler has to close it
    // or the call below would not return.
    desktop.onDialog([this](Window &picker) {
        test::saveScreen(clerk, "picker-buying");
        EXPECT_TRUE(picker.press("btnConfirm").isOpen());
        picker.press("btnClose");
    });
    EXPECT_TRUE(PickOpenOrderLines(owner()).isEmpty());
    desktop.onDialog([](Window &picker) { EXPECT_FALSE(picker.press("btnConfirm").isOpen()); });
    EXPECT_TRUE(PickOutsourceLines(owner(), "CNC").isEmpty());
    // Both pickers give the same message, although only one of them stays open.
    EXPECT_EQ(desktop.takeMessages(), QStringList(2, "未选择任何数据，请检查 ..."));
}

TEST_F(Pickers, APurchaseLineIsOfferedWhilePiecesOrWeightAreOpen)
{
    // Each line gets a receipt of 4 pieces and 400 kg. "part" keeps 6 pieces and 600 kg, "light"
    // keeps no piece but 10 kg, "all" keeps nothing, and "closed" is left out by its status
    // despite its open pieces. SCOPE_IDENTITY() is the id of the receipt head inserted just
    // before.
    clerk.sql(R"(
        INSERT INTO Po_Purchase_Head (PoNumber, SupId, ApproveStatus, ApproveTime)
        VALUES ('PO-TEST', 1, '已审核', DATEADD(MONTH, -12, GETDATE()));
        INSERT INTO Po_Purchase_Line (HeadId, SteelCode, Qty, PoWeight, Status) VALUES
            (13, 'part', 10, 1000, NULL), (13, 'light', 4, 410, ''), (13, 'all', 4, 400, NULL),
            (13, 'closed', 10, 1000, '已完成');
        INSERT INTO IV_Steel_In_Head (BillNo, InType) VALUES ('VI-TEST', '采购入库');
        INSERT INTO IV_Steel_In_Line (HeadId, Qty, Weight, PoLineId, IVNumber)
        SELECT SCOPE_IDENTITY(), 4, 400, Id, '00000000' FROM Po_Purchase_Line WHERE HeadId = 13)");
    desktop.onDialog([this](Window &picker) {
        GridDriver lines = picker.grid();
        EXPECT_EQ(lines.column("SteelCode"), QStringList({"part", "light"}));
        EXPECT_EQ(lines.cell(0, "unQty") + "/" + lines.cell(0, "unWeight"), "6/600.00");
        lines.tickAll().type(0, "unQty", 3);
        test::saveScreen(clerk, "picker-receiving");
        picker.press("btnConfirm");
    });
    const Rows picked = PickOpenPurchaseLines(owner(), "-TEST");
    ASSERT_EQ(picked.size(), 2);
    // Halving the 6 open pieces to 3 halves their 600 kg. The untouched second line returns its 10
    // kg.
    EXPECT_EQ(picked[0].number("unWeight"), 300);
    EXPECT_EQ(picked[1].number("unWeight"), 10);

    // An approval twelve months old was still offered above; thirteen months is too old.
    clerk.sql("UPDATE Po_Purchase_Head SET ApproveTime = DATEADD(MONTH, -13, GETDATE()) WHERE Id = 13");
    EXPECT_FALSE(QueryHasRows(linesToReceive({}, "-TEST")));

    // A fresh ApproveTime rules out age as the reason why contract 11 is not offered.
    clerk.sql("UPDATE Po_Purchase_Head SET ApproveTime = GETDATE() WHERE Id = 11");
    const QString rejected = clerk.value("SELECT PoNumber FROM Po_Purchase_Head WHERE Id = 11");
    EXPECT_FALSE(QueryHasRows(linesToReceive({}, rejected)));
}

} // namespace
} // namespace quvex::purchasing
