/*
 * Makes delivery notes in the window DV_01 out of finished pieces, and follows them through the
 * list DV_11 into the ledger. The fixture finishes pieces behind the window, so one that is
 * already open has to query again or change its selection to show them. A note is booked when it
 * is printed, not when it is made or previewed.
 */
#include "delivery/tests/note_fixture.h"

namespace quvex::test {
namespace {

using testing::HasSubstr;
using testing::Not;

class NoteMaking : public NoteStory
{
protected:
    Window openMaking() { return clerk.open("DV_01").pick("cbbCustomer", "T001").press("btnQry"); }
};

TEST_F(NoteMaking, PartialDeliveriesChargeTheFeesOnceAndAreBookedByTheirPrint)
{
    complete(3);
    Window making = openMaking();
    EXPECT_EQ(making.grid("cxHead").cell("unQty"), "7");
    EXPECT_EQ(making.grid("cxByUnComp").column("unQty"), (QStringList{"4", "2", "1"}));
    making.press("btnMake");
    EXPECT_EQ(desktop.takeMessage(), "未选择任何数据，请检查 ...");

    making.grid("cxByComp").tick(0);
    desktop.expect("是否确定发运");
    const Printout first = Printout(desktop).print();
    making.press("btnMake");
    // 30 kg at 10 + 2 + 5, the line's fees of 60, and the freight.
    EXPECT_THAT(first.text(), HasSubstr("陆佰柒拾元整"));
    EXPECT_FALSE(first.stayedOpen());
    EXPECT_EQ(ledger(), "670.00");
    // The customer leaves the list although 7 pieces are still to be finished.
    EXPECT_EQ(making.grid("cxHead").rowCount(), 0);
    EXPECT_FALSE(making.isEnabled("btnMake"));

    complete(4);
    completeWeighing();
    // With nothing ticked, a click on the header ticks all rows.
    making.pick("cbbType", "按合同").grid("cxByComp").clickHeader("IsSelect");
    desktop.expect("是否确定发运");
    Printout(desktop).look();
    making.press("btnMake");
    EXPECT_EQ(ledger(), "670.00");

    Window list = listUnprinted();
    Printout(desktop).print();
    list.press("btnPrint");
    // 4 pieces are 40 kg x 17 = 680, and the weighing adds 580, which makes 1260. Together with
    // the 670 this is 1930, so fees and freight were not charged twice.
    EXPECT_EQ(ledger(), "670.00\n1260.00");
    EXPECT_EQ(list.grid().rowCount(), 0);

    // A different name shows that a reprint leaves the stamp of the first printing alone.
    clerk.sql(known + "UPDATE DV_Delivery_Head SET PrintBy = '黄丽华' WHERE CustId = @Cust");
    const Printout again = Printout(desktop).print();
    list.tick("chkRePrint").press("btnPrint");
    EXPECT_THAT(again.text(), HasSubstr("重印"));
    EXPECT_EQ(ledger(), "670.00\n1260.00");
    EXPECT_EQ(list.press("btnQry").grid().cell("PrintBy"), "黄丽华");
}

TEST_F(NoteMaking, ACompletionIsBilledAtItsShareAfterThePiecesFinishedBeforeIt)
{
    // Thirds of 10 kg are 3.33, 3.34 and 3.33, in the order in which they were finished.
    clerk.sql(known + "UPDATE OP_Quotation_Line SET Qty = 3, Weight = 10 WHERE HeadId = @Quo AND LineNo = 1");
    for (int third = 0; third < 3; ++third)
        complete(1);
    const QString finished = "SELECT C.Id FROM OE_Order_Complete C WHERE C.QuoId = @Quo AND C.LineNo = 1";
    // The second completion goes out alone, its id being one above the smallest; deliver() then
    // takes the other two. The rounded running totals 3.33, 6.67 and 10 give the middle piece 3.34
    // whatever the order of delivery, and the three add up to the line's 10 kg.
    clerk.sql(known
              + "UPDATE OE_Order_Complete SET IsSelect = 1 WHERE Id = (SELECT MIN(Id) + 1 FROM OE_Order_Complete "
                "WHERE QuoId = @Quo AND LineNo = 1);"
                "DECLARE @Number NVARCHAR(20);"
                "EXEC Sp_Delivery_Make 1, 'H', @Cust, 'byCust', 0, 0, 0, 1, '管理员', 0, 1, 0, 0, @Number OUTPUT, "
                "@RInt OUTPUT, @RValue OUTPUT");
    deliver();

    EXPECT_EQ(clerk.sql(known + "SELECT L.LLWeight FROM DV_Delivery_Line L WHERE L.CompleteId IN (" + finished
                        + ") ORDER BY L.CompleteId"),
              "3.330\n3.340\n3.330")
        << "the second third went first, on a note of its own";
}

TEST_F(NoteMaking, ACustomerCountsThePiecesOfItsBookedLinesThatAreNeitherDeliveredNorCancelled)
{
    complete(3);
    clerk.sql(known + R"(
        INSERT INTO OP_Quotation_Head (QuoNumber, OrgId, CustId, CustNumber, CustName, ApproveStatus, BookBy)
        VALUES ('QT-0002', 1, @Cust, 'T001', '试模厂', '已审核', '管理员'),
               ('QT-0003', 1, @Cust, 'T001', '试模厂', '已审核', '');
        INSERT INTO OP_Quotation_Line (HeadId, LineNo, SteelId, SteelCode, SalesType, Qty, Weight, QuoStatus)
        SELECT H.Id, L.LineNo, 1, 'P20', '光板', L.Qty, 10, L.QuoStatus
        FROM OP_Quotation_Head H
        CROSS JOIN (VALUES (1, 5, '已下单'), (2, 4, '已取消'), (3, 6, '已送货')) L (LineNo, Qty, QuoStatus)
        WHERE H.QuoNumber IN ('QT-0002', 'QT-0003'))");
    // 7 unfinished pieces of QT-0001 and 5 of QT-0002 make 12. The cancelled and delivered lines
    // are left out, and so is the whole of QT-0003, whose BookBy is empty.
    EXPECT_EQ(openMaking().grid("cxHead").column("unQty"), QStringList{"12"});
    // A contract without finished pieces counts alone, as long as the customer has some waiting.
    Window making = clerk.open("DV_01").type("edtQuotation", "QT-0002").press("btnQry");
    EXPECT_EQ(making.grid("cxHead").column("CustNumber"), QStringList{"T001"});
    EXPECT_EQ(making.grid("cxHead").column("unQty"), QStringList{"5"});
}

TEST_F(NoteMaking, AWeighingIsTickedAsAWholeAndCountedOnce)
{
    complete(3);
    completeWeighing();
    const QString ticks = known + "SELECT STRING_AGG(IsSelect, '') FROM OE_Order_Complete WHERE CustId = @Cust";
    GridDriver finished = openMaking().grid("cxByComp");

    // Rows 1 and 2 share a weighing, so a tick on one selects both, at once in the database too.
    // The footer counts the 51 kg once, but the pieces of both, 2 + 1.
    finished.tick(2);
    EXPECT_EQ(clerk.value(ticks), "011");
    EXPECT_TRUE(finished.isTicked(1));
    EXPECT_EQ(finished.focusedRow(), 2);
    EXPECT_EQ(finished.footer("MergeWeight"), "51.00");
    EXPECT_EQ(finished.footer("Qty"), "3");

    // With some rows ticked, the header clears them instead.
    finished.clickHeader("IsSelect");
    EXPECT_EQ(clerk.value(ticks), "000");
}

TEST_F(NoteMaking, HonoursWhatTheCustomerAsksFor)
{
    clerk.sql(known + R"(
        UPDATE BS_Customer_List SET IsAll = 1, IsNoMoney = 1 WHERE Id = @Cust;
        INSERT INTO BS_Customer_Address (HeadId, City, Detail, IsDefault)
        VALUES (@Cust, '东莞市', '一厂', 1), (@Cust, '东莞市', '二厂', 0))");
    complete(7);
    Window making = openMaking();
    making.press("btnMake");
    EXPECT_EQ(desktop.takeMessage(), "此客要求整单发运，有未完工项。");

    completeWeighing();
    making.press("btnQry").grid("cxByComp").clickHeader("IsSelect");
    desktop.onDialog([](Window &picker) {
        EXPECT_EQ(picker.grid("cxAdds").cell("Details"), "东莞市一厂");
        picker.grid("cxAdds").focusRow(1);
        picker.press("btnOK");
    });
    // IsNoMoney keeps the amounts off the paper; the ledger still gets its 1930.
    const Printout note = Printout(desktop).print();
    making.press("btnMake");
    EXPECT_THAT(note.text(), HasSubstr("东莞市二厂"));
    EXPECT_THAT(note.text(), Not(HasSubstr("金额")));
    EXPECT_EQ(ledger(), "1930.00");
}

TEST_F(NoteMaking, WorkInProgressReachesBackTwelveMonths)
{
    Window making = openMaking();
    // Nothing is finished yet, so the contract shows up only with chkAll, with its 7 + 2 + 1
    // pieces.
    EXPECT_EQ(making.pick("cbbType", "按合同").grid("cxHead").rowCount(), 0);
    EXPECT_EQ(making.tick("chkAll").grid("cxHead").column("unQty"), QStringList{"10"});

    desktop.onDialog([](Window &dialog) {
        EXPECT_EQ(dialog.caption(), "合同单价修改");
        dialog.close();
    });
    making.grid("cxHead").doubleClick(0, "QuoNumber");

    clerk.sql(known + "UPDATE OP_Quotation_Head SET ApproveTime = DATEADD(MONTH, -13, GETDATE()) WHERE Id = @Quo");
    EXPECT_EQ(making.press("btnQry").grid("cxHead").rowCount(), 0);
}

TEST_F(NoteMaking, OfTwoClerksOnlyTheFirstDelivers)
{
    complete(3);
    Window making = openMaking();
    making.grid("cxByComp").tick(0);
    // Delivers the ticked pieces behind the open window. The 4 pieces counted at the end are these
    // 3 and the freight, so no second note was made.
    deliver();

    desktop.expect("是否确定发运");
    making.press("btnMake");
    EXPECT_EQ(desktop.takeMessage(), "未选择任何数据，请检查 ...");
    EXPECT_EQ(delivered(), "4|30.000|670.00");
}

} // namespace
} // namespace quvex::test
