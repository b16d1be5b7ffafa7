/*
 * Tests the behaviour that QueryWindow gives its lists, using a small window with bills, the lines
 * of the focused bill, and a second tab with the lines of the bills found. A press on the query
 * button reads the conditions again and runs the visible list; focusing a bill then loads its
 * lines. Tables in a test database supply the rows, and the window's day can be moved, so that
 * date ranges are tested without waiting for midnight.
 */
#include "platform/workbook/sheet.h"
#include "shell/base/query_window.h"
#include "tests/support/clerk.h"

namespace quvex::test {
namespace {

using List = QStringList;

/// Bills with their lines below, and all lines on a second tab.
class TFrm_Bills : public QueryWindow
{
public:
    TFrm_Bills() : QueryWindow(nullptr, "Frm_Bills", "单据查询")
    {
        // The statement is built inside a function, so filter() reads the date and number fields
        // as they stand at each query.
        QueryList &bills = addList("tbBills", {col("BillNo", "单号"), col("BillDate", "日期").date()}, [this] {
            return Sql("SELECT * FROM Bill WHERE :filter ORDER BY BillNo", {{"filter", filter()}});
        });
        // Records each report of a focused row, so a test can count them as well as see their
        // order.
        bills.titled("汇总").onRowFocused([this](const DataRow &bill) { focused << bill.text("BillNo"); });
        // The detail statement depends on the focused head row alone, not on the window's
        // conditions.
        addDetail(bills, "tbLines", {col("Qty", "件数").sum()}, [](const DataRow &bill) {
            return Sql("SELECT * FROM BillLine WHERE HeadId = :id", {{"id", bill.id()}});
        });
        // The reference is kept because the analysis button's handler needs this list after the
        // constructor has ended.
        QueryList &all =
            addList("tbAll", {col("BillNo", "单号"), col("Qty", "件数").sum()}, [this] {
                return Sql("SELECT BillNo, Qty FROM Bill B JOIN BillLine L ON L.HeadId = B.Id WHERE :filter",
                           {{"filter", filter()}});
            }).titled("明细");

        // The new number sorts before the others, so after the refresh the renamed bill stands in
        // another place.
        Button *btnRename = button("btnRename", "改 号", withFocusedRow([this](const DataRow &bill) {
                                       updateRow("Bill", bill.id(), {{"BillNo", "A0"}});
                                       refresh();
                                   }));
        Button *btnAnalyse =
            button("btnAnalyse", "分 析", [this, &all] { analyse(all, {.rows = {{"BillNo"}}, .data = {{"Qty"}}}); });
        arrange({m_days, edtBillNo, queryButton()}, {btnRename, btnAnalyse, exportButton(), closeButton()});
    }

    List focused;
    // Stands before m_days, so it already holds a date when the range is initialised.
    QDate day = QDate::currentDate();

protected:
    QDate today() const override { return day; }

private:
    Conditions filter() const
    {
        return Conditions().days("BillDate", m_days.first(), m_days.last()).contains("BillNo", edtBillNo->trimmed());
    }

    DateRange m_days = dateRange("日期", 7);
    Edit *edtBillNo = billNumberEdit("edtBillNo", "单号");
};

class QueryWindowTest : public testing::Test
{
protected:
    QueryWindowTest()
    {
        // Dates are relative to the server's clock, so the rows do not age. C3 is eight days old
        // and falls outside the seven-day range, and its quantity of 100 would show in a sum if it
        // slipped in.
        clerk.sql(R"(
            CREATE TABLE Bill (Id int PRIMARY KEY, BillNo nvarchar(20), BillDate datetime);
            CREATE TABLE BillLine (HeadId int, Qty int);
            GO
            INSERT INTO Bill VALUES (1, 'A1', GETDATE()), (2, 'B2', GETDATE()), (3, 'C3', DATEADD(DAY, -8, GETDATE()));
            INSERT INTO BillLine VALUES (1, 1), (1, 2), (2, 10), (3, 100))");
    }

    Clerk clerk{Data::Empty};
    // Built before the fixture's constructor body creates the tables, so constructing the window
    // must not query them.
    TFrm_Bills form;
    Window window{&form};
};

TEST_F(QueryWindowTest, DetailsFollowTheHeadAndARefreshKeepsItsRow)
{
    // Before the first query no row is focused, so renaming does nothing and A1 keeps its number.
    window.press("btnRename").press("btnQry");
    EXPECT_EQ(window.grid("tbBills").column("BillNo"), (List{"A1", "B2"}));
    // The first bill is focused by the query, and its two lines add up to 1 + 2 = 3.
    EXPECT_EQ(window.grid("tbLines").footer("Qty"), "3");

    window.grid("tbBills").focusRow("BillNo", "B2");
    window.press("btnRename");
    // B2 became A0 and moved from the second place to the first. The focus went with the bill
    // rather than staying at its index, as the 10 below confirms.
    EXPECT_EQ(window.grid("tbBills").focusedRow(), 0);
    EXPECT_EQ(window.grid("tbLines").footer("Qty"), "10");

    window.type("edtBillNo", "z'9").enter("edtBillNo");
    // The number field drops the apostrophe and turns letters into capitals.
    EXPECT_EQ(window.text("edtBillNo"), "Z9");
    EXPECT_EQ(window.grid("tbLines").rowCount(), 0);
    // The entries come from the query, the chosen row, the refresh after renaming and the query
    // without a result, which reports an empty row.
    EXPECT_EQ(form.focused, (List{"A1", "B2", "A0", ""})) << "once for each query, not for the rows on the way";
}

TEST_F(QueryWindowTest, OtherTabsCatchUpWhenTheyAreNeeded)
{
    window.press("btnQry");
    // The query loaded the visible tab; the other one stays empty until something needs it.
    EXPECT_EQ(window.find<DataGrid>("tbAll")->shownRowCount(), 0);
    clerk.desktop.onDialog([](Window &analysis) {
        // Analysing loads the hidden list first. The sums are 1 + 2 for A1 and 10 for B2.
        EXPECT_EQ(analysis.grid().column("Sum0"), (List{"3", "10"}));
        analysis.close();
    });
    // The second tab now holds rows of the earlier conditions, so picking it must query again with
    // the new number.
    window.press("btnAnalyse").type("edtBillNo", "b").press("btnQry").pick("pages", "明细");

    const QString path = clerk.server.scratchDirectory() + "/lines.xlsx";
    clerk.desktop.pickFile(path).answer(Answer::Cancel);
    window.press("btnExport");
    EXPECT_EQ(clerk.desktop.fileRequests().last().suggestedName, "单据查询");
    // Just B2's single line is left under the filter, so its quantity of 10 is exported.
    EXPECT_EQ(readFirstSheet(path).text(2, 1), "10");
}

TEST_F(QueryWindowTest, ItsDatesMoveOnWithTheDayUntilTheUserSetsThem)
{
    const auto text = [](QDate date) { return date.toString(Qt::ISODate); };
    const QDate tomorrow = form.day.addDays(1);
    // Eight in the morning of the last day must still count, so the end of the range covers that
    // whole day.
    clerk.sql("INSERT INTO Bill VALUES (4, 'D4', '" + text(tomorrow) + " 08:00')");
    form.day = tomorrow;
    window.press("btnQry");
    EXPECT_EQ(window.text("dtpBegin"), text(tomorrow.addDays(-7)));
    EXPECT_EQ(window.text("dtpEnd"), text(tomorrow));
    EXPECT_TRUE(window.grid("tbBills").column("BillNo").contains("D4"));

    // Typing one date fixes both: afterwards the day moves on, but the begin date stays as well.
    window.type("dtpEnd", text(tomorrow.addDays(-1)));
    form.day = tomorrow.addDays(1);
    window.press("btnQry");
    EXPECT_EQ(window.text("dtpBegin"), text(tomorrow.addDays(-7)));
    EXPECT_EQ(window.text("dtpEnd"), text(tomorrow.addDays(-1)));
    EXPECT_FALSE(window.grid("tbBills").column("BillNo").contains("D4"));
}

} // namespace
} // namespace quvex::test
