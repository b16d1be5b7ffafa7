/*
 * Drives the receipt editor the way a user does, by pressing buttons and typing into fields, and
 * then compares both the screen and the stored tables with what is expected. The SQL helper
 * returns the fields of a row joined by a bar and the rows by a line break. Each test gets a
 * fixture of its own with an empty installation, so bill numbers start at 0001 again. Answers to
 * questions are queued before the press that raises them.
 */
#include "admin/bills/bill_store.h"
#include "admin/tests/bill_fixture.h"

namespace quvex::admin {
namespace {

using BillEditorTest = BillFixture;

constexpr auto StateChanged = "此单据状态已改变,请刷新重试...";
constexpr auto StoredLines = "SELECT SortNo, SteelCode, Thick, Qty FROM IV_Steel_In_Line ORDER BY HeadId, SortNo";

// Lists the enabled buttons in a fixed order, so that one comparison also proves that the others
// are disabled.
QString enabledButtons(const test::Window &editor)
{
    QStringList enabled;
    for (const QString name : {"New", "Edit", "Delete", "Save", "Back", "Submit"})
        if (editor.isEnabled("btn" + name))
            enabled << name;
    return enabled.join(' ');
}

TEST_F(BillEditorTest, ABillIsEnteredChangedAndDeleted)
{
    EXPECT_EQ(editor.focused(), "edtSearch");
    EXPECT_EQ(enabledButtons(editor), "New");
    // The quote, the semicolon and the dashes mean something in SQL; the remark must come back
    // unchanged.
    editor.press("btnNew").type("edtRemark", "O'Neil;--").press("btnInsert");
    EXPECT_EQ(enabledButtons(editor), "Save Back");
    EXPECT_FALSE(editor.isEnabled("edtSearch"));
    auto lines = editor.grid("tbLine");
    // F8 starts the second line. Only its quantity is typed, yet P20 is expected in it below, so
    // the steel code is carried over from the first.
    lines.type("SteelCode", "P20").type("Qty", 3).press(Qt::Key_F8).type("Qty", 0);

    editor.press("btnSave");
    EXPECT_EQ(desktop.takeMessage(), "第2行件数不能为0，请检查 ...");
    lines.typeKeys("5"); // Still in the cell's editor when the button is pressed.
    editor.press("btnSave");
    // In March 2025 this would be VI2503-0001.
    const QString number = "VI" + QDate::currentDate().toString("yyMM") + "-0001";
    EXPECT_EQ(clerk.sql("SELECT BillNo, InType, Remark, ApproveStatus, CreateBy FROM IV_Steel_In_Head"),
              number + "|盘点入库|O'Neil;--|制单|管理员");
    EXPECT_EQ(clerk.sql(StoredLines), "1|P20|0.00|3\n2|P20|0.00|5");
    EXPECT_EQ(editor.text("edtBillNo"), number);
    EXPECT_EQ(enabledButtons(editor), "New Edit Delete Submit");
    EXPECT_FALSE(lines.isEditable(0, "Qty"));
    EXPECT_FALSE(editor.find<Picture>("imgStatus")->pixmap().isNull());

    // Answering No throws the changes away: the old remark and the deleted line are both back
    // afterwards.
    desktop.expect("已经变更", Answer::No);
    editor.press("btnEdit").type("edtRemark", "放弃").press("btnDelItem").press("btnBack");
    EXPECT_EQ(editor.text("edtRemark"), "O'Neil;--");
    EXPECT_EQ(lines.rowCount(), 2);

    editor.press("btnEdit").pick("cbbInType", "退货入库");
    // The first of the two lines goes, and the one left, with quantity 5, must be stored as number
    // 1.
    lines.focusRow(0);
    editor.press("btnDelItem").press("btnSave");
    EXPECT_EQ(clerk.sql("SELECT InType, UpdateBy FROM IV_Steel_In_Head"), "退货入库|管理员");
    EXPECT_EQ(clerk.sql(StoredLines), "1|P20|0.00|5");
    EXPECT_EQ(editor.grid().cell(0, "InType"), "退货入库");

    // Delete takes effect only with Save. The first one is withdrawn by Back, the second is
    // carried out and removes the head together with its lines.
    editor.press("btnDelete").press("btnBack").press("btnDelete").press("btnSave");
    EXPECT_EQ(clerk.sql("SELECT Id FROM IV_Steel_In_Head UNION ALL SELECT Id FROM IV_Steel_In_Line"), "");
    EXPECT_EQ(editor.text("edtBillNo"), "");
    EXPECT_EQ(enabledButtons(editor), "New");
}

TEST_F(BillEditorTest, TheListShowsOpenBillsAndASearchFindsAll)
{
    // No flow is set up in this fixture, so submitting approves the bill at once and takes it off
    // the list of open bills.
    const QString approved = enterReceipt("5'3");
    submit();
    EXPECT_EQ(editorForm.submitted, QStringList{state::Approved});
    EXPECT_EQ(enabledButtons(editor), "New");
    const QString first = enterReceipt("一");
    const QString second = enterReceipt("二");

    editor.press("btnRefresh");
    EXPECT_EQ(editor.grid().column("BillNo"), (QStringList{first, second}));
    EXPECT_EQ(editor.text("edtRemark"), "二");
    editor.grid().focusRow(0);
    EXPECT_EQ(editor.text("edtRemark"), "一");

    // The search reaches the approved bill that the list leaves out, and takes the quote
    // literally. An empty search brings back the two open bills.
    editor.type("edtSearch", "5'").enter("edtSearch");
    EXPECT_EQ(editor.text("edtBillNo"), approved);
    editor.type("edtSearch", "").enter("edtSearch");
    EXPECT_EQ(editor.grid().rowCount(), 2);
}

TEST_F(BillEditorTest, ABillThatAnotherUserHasSubmittedIsLeftAlone)
{
    enterReceipt("原样");
    // Writes to the table behind the editor's back, as another user's submission would.
    const auto setState = [&](const QString &to) {
        clerk.sql("UPDATE IV_Steel_In_Head SET ApproveStatus = '" + to + "'");
    };

    // Each command meets the foreign submission twice: first before it is pressed, then between
    // the press and Save. Both must be refused with the same message.
    for (const char *command : {"btnEdit", "btnDelete"}) {
        setState(state::Submitted);
        editor.press(command);
        EXPECT_EQ(desktop.takeMessage(), StateChanged);

        setState(state::Draft);
        editor.press(command);
        if (editorForm.isWriting())
            editor.type("edtRemark", "改过").press("btnDelItem");
        setState(state::Submitted);
        // Back asks about changes only if something was typed, which needs the bill to be open for
        // writing.
        if (editorForm.isWriting())
            desktop.expect("已经变更", Answer::No);
        editor.press("btnSave").press("btnBack");
        EXPECT_EQ(desktop.takeMessage(), StateChanged);
    }
    desktop.answer(Answer::Ok);
    editor.press("btnSubmit");
    EXPECT_EQ(desktop.takeMessage(), StateChanged);
    EXPECT_EQ(clerk.sql("SELECT Remark FROM IV_Steel_In_Head UNION ALL SELECT SteelCode FROM IV_Steel_In_Line"),
              "原样\nP20");
}

TEST_F(BillEditorTest, ARefusedSaveStoresNothingAndKeepsWhatWasTyped)
{
    editor.press("btnNew").type("edtRemark", "保留").press("btnInsert");
    // This code is refused by the save. The head must not be stored either, although the fault
    // lies in a line.
    editor.grid("tbLine").type("SteelCode", QString(51, 'X'));
    editor.press("btnSave");
    EXPECT_EQ(desktop.takeBox().icon, MessageIcon::Error);
    EXPECT_EQ(clerk.sql("SELECT Id FROM IV_Steel_In_Head"), "");

    // Just the code is typed again; the remark stored below is the one from before the refusal.
    editor.grid("tbLine").type("SteelCode", "P20");
    editor.press("btnSave");
    // The refused save gave no number out.
    EXPECT_EQ(clerk.sql("SELECT Remark, BillNo FROM IV_Steel_In_Head"),
              "保留|VI" + QDate::currentDate().toString("yyMM") + "-0001");
}

TEST_F(BillEditorTest, NumbersAreNeverGivenOutTwice)
{
    const QString month = QDate::currentDate().toString("yyMM");
    session().orgCode = "H";
    EXPECT_EQ(nextBillNumber(bills::SalesContract), "QH" + month + "-0001");
    // Both kinds use the prefix QH and therefore share a counter, so this one gets 0002. Purchases
    // have a prefix of their own, with the day in it, and start at 0001.
    EXPECT_EQ(nextBillNumber(bills::Defect), "QH" + month + "-0002");
    EXPECT_EQ(nextBillNumber(bills::Purchase), "POH" + QDate::currentDate().toString("yyMMdd") + "0001");

    // After 9999 the number grows to five digits instead of starting over. The other organisation
    // has the same code H, so it must go on with the same counter or it would repeat numbers.
    clerk.sql("UPDATE SS_BillNo_List SET LastNo = 9999");
    session().orgId = 2;
    EXPECT_EQ(nextBillNumber(bills::SalesContract), "QH" + month + "-10000");
    // The organisation code alone fills 20 characters, and the whole number must still not be
    // longer than that.
    session().orgCode = QString(20, 'X');
    EXPECT_LE(nextBillNumber(bills::SalesContract).size(), 20);
}

} // namespace
} // namespace quvex::admin
