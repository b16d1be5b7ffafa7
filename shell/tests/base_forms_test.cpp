/*
 * Drives maintenance forms, a tree form, the search dialogs and the tick picker by widget name,
 * then compares the screen with what the database holds. Three small forms hand their table, rules
 * and fields to maintain(), and the tests press, type and pick as a user would. Answers to dialogs
 * are queued on the desktop before the press that opens them, while messages are taken after the
 * press that raised them. Each test gets its own Clerk, so rows changed with clerk.sql() have to
 * be set up within the test itself.
 */
#include "shell/base/frm_base_tree.h"
#include "shell/dialogs/search_dialog.h"
#include "shell/dialogs/tick_picker.h"
#include "tests/support/clerk.h"

#include <gmock/gmock.h>

namespace quvex::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The columns under trimmed lose their outer blanks on saving: " 月结'30 " is stored as "月结'30". The
// unique rule sees the trimmed text too, so "现金 " collides with "现金".
class Payments : public TFrm_Base
{
public:
    // Both values of rereadsRow have to give the same visible result; the first test runs through
    // with each of them.
    explicit Payments(bool rereadsRow = false) : TFrm_Base(nullptr, "Frm_Payments", "结算方式")
    {
        maintain({.TableName = "BS_Payment_List",
                  .rereadsRow = rereadsRow,
                  .unique = {{"Payment", "%1已存在，不可重复 ..."}},
                  .trimmed = {"Payment"}},
                 FieldGrid{Row{edit("edtPayment", "结算方式：")->required(),
                               numberEdit("edtDays", "回款天数", keys::digits)->required()->initially(0),
                               check("chkIsReceive", "是否应收")},
                           Row{edit("edtRemark", "备注信息")}});
    }

private:
    // Leaves a trace in another table as part of the save. If a refused save kept part of its
    // batch, OrgFax would read "1x" instead of "1".
    void beforeWrite(SqlBatch &batch) override { batch.add("UPDATE BS_Org_List SET OrgFax = OrgFax + 'x'"); }
};

// The name comes from the join and is for display; what a driver row stores is EmpId, kept in a
// hidden field.
class Drivers : public TFrm_Base
{
public:
    Drivers() : TFrm_Base(nullptr, "Frm_Drivers", "司机管理")
    {
        maintain({.TableName = "BS_Driver_List",
                  .InitSQL = "SELECT A.*, B.EmpName FROM BS_Driver_List A JOIN BS_Employee_List B ON A.EmpId = B.Id"},
                 FieldGrid{Row{edtEmpName, edit("edtRemark", "备注信息")}});
    }

private:
    // Sets id and name together, and neither when the dialog returns nothing. The name field is
    // read-only, so typing cannot part it from its id.
    void pickEmployee()
    {
        const Sql employees = R"(
            SELECT A.Id, EmpName, DeptName FROM BS_Employee_List A LEFT JOIN BS_Dept_List B ON A.DeptId = B.Id
            ORDER BY A.Id DESC)";
        if (const auto employee = ShowSearchDlg("员工信息查询", employees, "ID;员工姓名;部门", 1)) {
            empId->setValue(employee->id());
            edtEmpName->setText(employee->text("EmpName"));
        }
    }

    // These initialisers run before the constructor's body, which is why maintain() can already
    // place edtEmpName in the grid.
    Edit *empId = hiddenField("EmpId");
    Edit *edtEmpName = buttonEdit("edtEmpName", "司机姓名", [this] { pickEmployee(); })->readOnly()->required();
};

// A row stores only ParentId, so the table is joined to itself for the parent's name; the LEFT
// JOIN keeps rows without a parent. The unique rule is a whole condition here: a new code with an
// existing name is refused as well.
class Departments : public TFrm_Base_Tree
{
public:
    Departments() : TFrm_Base_Tree(nullptr, "Frm_Departments", "部门管理")
    {
        maintain({.TableName = "BS_Dept_List",
                  .InitSQL = R"(SELECT A.*, B.DeptName ParentName
                                FROM BS_Dept_List A LEFT JOIN BS_Dept_List B ON A.ParentId = B.Id)",
                  .unique = {{"DeptCode = :DeptCode OR DeptName = :DeptName", "部门信息重复，请检查 ..."}},
                  .columns = {col("DeptName", "部门名称"), col("DeptCode", "部门编码")}},
                 FieldGrid{Row{edit("edtDeptCode", "部门编码"), edit("edtDeptName", "部门名称"),
                               parentEdit("上级部门", [this] { pickParent(); })}});
    }

private:
    void pickParent()
    {
        // The captions go with the selected columns by position, so both lists need the same
        // order.
        if (const auto parent = ShowSearchDlgTree("部门信息查询", "SELECT DeptName, Id, ParentId FROM BS_Dept_List",
                                                  "部门名称;ID;父ID"))
            setParentRow(parent->id(), parent->text("DeptName"));
    }
};

class BaseForms : public testing::Test
{
protected:
    /// In the next search dialog, takes the first row that contains the text.
    /// Also checks the size that the dialogs are drawn at: the list's and the tree's.
    void willPick(const QString &text)
    {
        // The text is captured by copy because the handler runs after this method has returned and
        // the caller's temporary string is gone.
        desktop.onDialog([text](Window &dialog) {
            EXPECT_EQ(dialog.widget()->size(),
                      dialog.widget()->objectName() == "SearchDlgTreeForm" ? QSize(435, 496) : QSize(498, 271));
            dialog.type("edtSearch", text).enter("edtSearch").press("btnOK");
        });
    }

    // Gives the names without "btn", in the fixed order of the loop, so that ElementsAre can
    // compare them.
    static QStringList enabledButtons(const Window &list)
    {
        QStringList enabled;
        for (const char *name : {"New", "Edit", "Delete", "Save", "Back"}) {
            if (list.isEnabled(QString("btn") + name))
                enabled << name;
        }
        return enabled;
    }

    Clerk clerk;
    // Refers into clerk and therefore has to stay declared after it.
    ScriptedDesktop &desktop = clerk.desktop;
};

TEST_F(BaseForms, ARowIsAddedChangedAndDeleted)
{
    for (const bool rereadsRow : {false, true}) {
        SCOPED_TRACE(rereadsRow);
        // Empties the table for each pass; otherwise the second one would meet the rows of the
        // first and fail on the unique name.
        clerk.sql("DELETE BS_Payment_List");
        Payments form(rereadsRow);
        Window list(&form);
        EXPECT_THAT(list.grid().captions(), ElementsAre("ID", "结算方式", "回款天数", "是否应收", "备注信息", "创建人",
                                                        "创建时间", "更新人", "更新时间"));
        // With no row in the table there is nothing to edit or delete, so only New is left after
        // going back.
        EXPECT_THAT(enabledButtons(list.press("btnNew").press("btnBack")), ElementsAre("New"));

        // The required edtDays is not typed into; its initial 0 satisfies the rule.
        list.press("btnNew").type("edtPayment", "现金").press("btnSave");
        list.press("btnNew").type("edtPayment", " 月结'30 ").type("edtDays", "30").tick("chkIsReceive");
        EXPECT_THAT(enabledButtons(list), ElementsAre("Save", "Back"));
        EXPECT_EQ(list.press("btnSave").text("lblTip"), "数据保存成功");
        EXPECT_EQ(list.grid().cell("Payment"), "月结'30");
        EXPECT_EQ(list.grid().cell("CreateBy"), "管理员");
        EXPECT_TRUE(list.isChecked("chkIsReceive"));

        // Of the 600 characters 500 are stored: a remark that is too long is cut, and the save
        // still succeeds.
        list.press("btnEdit").type("edtRemark", QString(600, u'长')).press("btnSave");
        EXPECT_EQ(list.grid().cell("UpdateBy"), "管理员");
        EXPECT_EQ(clerk.value("SELECT LEN(Remark) FROM BS_Payment_List WHERE Days = 30 AND IsReceive = 1"), "500");

        // Moving to another row clears the message that the last save left in lblTip.
        list.grid().focusRow(0);
        EXPECT_EQ(list.text("lblTip"), "");
        // Delete takes effect only with Save. Back gives the row up unharmed, and after the real
        // deletion the fields show the remaining row.
        EXPECT_EQ(list.press("btnDelete").press("btnBack").text("edtPayment"), "现金");
        list.press("btnDelete").press("btnSave");
        EXPECT_THAT(list.grid().column("Payment"), ElementsAre("月结'30"));
        EXPECT_EQ(list.text("edtDays"), "30");
        EXPECT_THAT(enabledButtons(list), ElementsAre("New", "Edit", "Delete"));
    }
}

TEST_F(BaseForms, ARefusedSaveKeepsWhatWasTypedAndChangesNothing)
{
    clerk.sql("UPDATE BS_Org_List SET OrgFax = '1'");
    Payments form;
    Window list(&form);

    // Blanks alone count as empty. Both missing fields are named in one message, and the focus
    // goes to the first of them.
    list.press("btnNew").type("edtPayment", "  ").type("edtDays", "").type("edtRemark", "留着").press("btnSave");
    EXPECT_EQ(desktop.takeMessage(), "【结算方式】不能为空，请输入！\r【回款天数】不能为空，请输入！");
    EXPECT_EQ(list.focused(), "edtPayment");

    list.type("edtPayment", "现金 ").type("edtDays", "1").press("btnSave");
    EXPECT_THAT(desktop.takeMessage().toStdString(), HasSubstr("已存在，不可重复"));
    EXPECT_EQ(list.text("edtRemark"), "留着");

    desktop.expect("已经变更", Answer::No);
    list.press("btnBack").press("btnEdit").type("edtRemark", "改过");
    // Removes the row behind the form's back, between Edit and Save. The form has to notice that
    // its update meets no row, and stays in editing.
    clerk.sql("DELETE BS_Payment_List WHERE Payment = '现金'");
    list.press("btnSave");
    EXPECT_THAT(desktop.takeMessage().toStdString(), HasSubstr("该记录已被删除"));
    EXPECT_THAT(enabledButtons(list), ElementsAre("Save", "Back"));
    EXPECT_EQ(clerk.value("SELECT OrgFax FROM BS_Org_List WHERE Id = 1"), "1");
}

TEST_F(BaseForms, APickedIdIsSavedButNotOnceItWasAbandoned)
{
    // The semicolon in the name also separates captions in ShowSearchDlg, so it must pass through
    // search and result as plain text.
    clerk.sql("DELETE BS_Driver_List; UPDATE BS_Employee_List SET EmpName = '李;四' WHERE Id = 5");
    Drivers form;
    Window list(&form);

    willPick("李;");
    list.press("btnNew").pressSideButton("edtEmpName").press("btnSave");
    // This second pick is abandoned with Back. If the hidden id kept it, the next save, which
    // changes only the remark, would write the administrator's id instead of 5.
    willPick("管理员");
    desktop.expect("已经变更", Answer::No);
    list.press("btnEdit").pressSideButton("edtEmpName").press("btnBack");
    list.press("btnEdit").type("edtRemark", "夜班").press("btnSave");

    EXPECT_EQ(clerk.value("SELECT EmpId FROM BS_Driver_List WHERE Remark = '夜班' AND OrgId = 1"), "5");
}

TEST_F(BaseForms, ATreeRowGoesUnderItsParentButNeverUnderItself)
{
    Departments form;
    Window tree(&form);
    const QString parentOfNew = "SELECT ParentId FROM BS_Dept_List WHERE DeptCode = '0304'";

    willPick("生产部");
    tree.press("btnNew").type("edtDeptCode", "0304").type("edtDeptName", "品质部").pressSideButton("edtParentName");
    // The code 0304 is new but the name 品质部 is taken, and one match is enough to refuse. The
    // picked parent survives the refusal and is saved with the second try.
    EXPECT_EQ(tree.press("btnSave").focused(), "edtDeptCode");
    EXPECT_EQ(desktop.takeMessage(), "部门信息重复，请检查 ...");
    tree.type("edtDeptName", "包装车间").press("btnSave");
    EXPECT_EQ(tree.grid().cell("DeptName"), "包装车间");
    EXPECT_EQ(clerk.value(parentOfNew), "3");

    tree.grid().focusRow("DeptName", "总经办");
    willPick("包装");
    desktop.expect("已经变更", Answer::No);
    // 包装车间 has just been put under 生产部 and so lies below 总经办. Making it the parent of 总经办 would
    // close a circle.
    tree.press("btnEdit").pressSideButton("edtParentName").press("btnSave").press("btnBack");
    EXPECT_EQ(desktop.takeMessage(), "上级不能是自身或其下级，请检查 ...");

    tree.grid().focusRow("DeptName", "包装车间");
    // Backspace in the parent field removes the parent, which is stored as 0.
    tree.press("btnEdit").key("edtParentName", Qt::Key_Backspace).press("btnSave");
    EXPECT_EQ(clerk.value(parentOfNew), "0");
}

TEST_F(BaseForms, ASearchTestsTheResultKeepsItsOrderAndLimitsAfterwards)
{
    // Pairs 17 employees with each other, giving 289 rows with ids from 1717 down to 101, more
    // than the 200 that the dialog shows at first.
    const QString pairs = R"( A.Id * 100 + B.Id Id, A.EmpName + '''' + B.EmpCode Name
        FROM BS_Employee_List A JOIN BS_Employee_List B ON B.Id <= 17 WHERE A.Id <= 17 ORDER BY 1 DESC)";
    desktop.onDialog([](Window &dialog) {
        const auto search = [&](const QString &text) {
            return dialog.type("edtSearch", text).enter("edtSearch").grid();
        };
        EXPECT_EQ(dialog.grid().rowCount(), 200);
        // The first 200 rows end at id 605, so finding 117 to 111 proves that the filter runs
        // before the limit. The quote is plain text, while % and _ work as wildcards.
        EXPECT_THAT(search("管%'1001_").column("Id"), ElementsAre("117", "116", "115", "114", "113", "112", "111"));
        // A click on a header moves the search to that column, and the prompt takes its caption.
        dialog.grid().clickHeader("Id");
        EXPECT_EQ(dialog.text("lblPrompt"), "编号");
        EXPECT_THAT(search("1717").column("Id"), ElementsAre("1717"));
        dialog.grid().press(Qt::Key_Return);
    });
    EXPECT_EQ(ShowSearchDlg("查询", "SELECT" + pairs, "编号;名称", 1).value().id(), 1717);

    desktop.onDialog([](Window &dialog) {
        // A DISTINCT query is shown without the limit, all 289 rows.
        EXPECT_EQ(dialog.grid().rowCount(), 17 * 17);
        dialog.close();
    });
    EXPECT_FALSE(ShowSearchDlg("查询", "SELECT DISTINCT" + pairs, "编号;名称"));

    willPick("没有");
    // OK without a hit still returns a row, whose fields read as empty; only closing the dialog
    // returns nothing.
    EXPECT_EQ(ShowSearchDlg("查询", "SELECT" + pairs, "编号;名称").value().text("Name"), "");
}

TEST_F(BaseForms, TheTickPickerReturnsTheTickedRowsWithWhatWasTypedIntoThem)
{
    TickPicker picker(nullptr, "Frm_Picker", "添加明细");
    Edit *name = picker.edit("edtName", "名称");
    // A function rather than a finished query, so that each search reads the name typed by then.
    const auto terms = [name] {
        return Sql("SELECT Payment, Days FROM BS_Payment_List WHERE Payment LIKE :name ORDER BY Days",
                   {{"name", containing(name->text())}});
    };
    picker.offer({.query = terms, .columns = {col("Payment"), col("Days").spin().sum()}, .filters = {name}});

    desktop.onDialog([&](Window &dialog) {
        dialog.type("edtName", "月结").enter("edtName").press("btnOK");
        EXPECT_EQ(desktop.takeMessage(), "未勾选任何项目，请检查 ...");
        // Row 2 held 90 until 45 was typed over it. The footer adds up the ticked rows only: 30 +
        // 45 = 75.
        EXPECT_EQ(dialog.grid().tick(0).tick(2).type(2, "Days", 45).footer("Days"), "75");
        dialog.press("btnOK");
    });
    const std::vector<DataRow> picked = picker.pick();

    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[1].text("Payment"), "月结90天");
    EXPECT_EQ(picked[1].integer("Days"), 45);
    // The typed 45 reaches the returned row but not the table, which keeps 90.
    EXPECT_EQ(clerk.value("SELECT Days FROM BS_Payment_List WHERE Payment = '月结90天'"), "90");
}

} // namespace
} // namespace quvex::test
