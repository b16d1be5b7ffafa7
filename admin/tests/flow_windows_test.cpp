/*
 * Checks the rules for a single step on plain values, then builds an approval flow through the
 * catalogue and configuration windows and sends receipts through it. The fixture's constructor
 * does the building, so its tests start with a flow already bound to the receipt form. A dialog
 * runs inside the press that opens it; its script must therefore be queued beforehand, and scripts
 * are used up in the order in which they were queued. The inbox helpers of the base class then
 * play the approvers.
 */
#include "admin/flows/flow_windows.h"
#include "admin/flows/step_definition.h"
#include "admin/tests/bill_fixture.h"
#include "platform/ui/form_registry.h"

namespace quvex::admin {
namespace {

using test::Window;

// An empty text means that the step is valid. Fields that a case does not name keep their
// defaults, so the case with just sort 1 fails because the default kind is not Submitter. With 3
// needed and 1 chosen, the message must ask for 3 - 1 = 2 more.
TEST(StepRules, AStepNeedsEnoughApproversOfItsKind)
{
    const StepPerson a{"A", "甲"};
    const std::pair<StepDefinition, const char *> cases[] = {
        {{.sort = 1, .kind = approver_kind::Submitter}, ""},
        {{.sort = 2, .approvers = {a, {"B", "乙"}}}, ""},
        {{.sort = 2, .needed = 0}, "必需的审批人数必需大于0！"},
        {{.sort = 1}, "流程第一节点提交人审批人类型只能选择【自定义审批人】！"},
        {{.sort = 2, .kind = approver_kind::Submitter}, "流程审批节点审批人类型只能选择【固定审批人】！"},
        {{.sort = 2}, "选择了固定审批人，必需选择一位审批人！"},
        {{.sort = 2, .needed = 3, .approvers = {a}},
         "选择了固定审批人，且必需审批人数为：3位\r\r但已选审批人数只有：1\r\r请至少再添加2位审批人!"},
        {{.sort = 2, .approvers = {a}, .deputies = {a}}, "【A】代理审批人和固定审批人列表不能同时存在！"}};
    for (const auto &[step, fault] : cases)
        EXPECT_EQ(faultOf(step), fault);
}

/// The administrator has built the flow 提交人 > 初审 (A) > 终审 (B, or the deputy D) and bound it to the receipts.
class FlowWindows : public BillFixture
{
protected:
    FlowWindows()
    {
        // The configuration works on forms by their registered name. The registry outlives the
        // fixture, so the destructor takes the name out again before the next test registers it.
        registerForm<ReceiptEditor>("TFrm_Steel_In");
        desktop.onDialog([](Window &panel) { panel.type("edtWorkName", "仓库").press("btnSaveFolder"); });
        catalogue.press("btnNewFolder").grid("tvFolders").focusRow("WorkName", "仓库");

        desktop.onDialog([](Window &panel) { panel.type("edtFlowName", "入库's").press("btnSaveFlow"); });
        // Three things follow the one press of btnNewFlow: the panel for the name, a question
        // answered with Yes, and this window for the steps.
        desktop.answer(Answer::Yes).onDialog([&](Window &steps) {
            // With no approval step yet, OK is refused and the window stays open for the steps
            // that follow.
            steps.press("btnOK");
            EXPECT_EQ(desktop.takeMessage(), "至少有一个流程审批节点！");
            // The steps are added in the wrong order on purpose: Up then moves 初审, added last,
            // above 终审.
            addStep(steps, "终审", "乙", "丁");
            addStep(steps, "初审", "甲");
            steps.press("btnUp").press("btnOK");
        });
        catalogue.press("btnNewFlow");

        // Brings the receipt form into focus; bindFlow binds to the form that is focused here.
        config.type("edtSearch", "钢材库存录入").enter("edtSearch");
        bindFlow("入库审批");
    }
    ~FlowWindows() override { unregisterForm("TFrm_Steel_In"); }

    void addStep(Window &steps, const QString &name, const QString &approver, const QString &deputy = {})
    {
        // Called while the step dialog is open, so the picker's script is queued just before the
        // button that opens the picker.
        const auto choose = [&](Window &step, const char *button, const QString &employee) {
            desktop.onDialog([&](Window &picker) {
                picker.type("edtSearch", employee).enter("edtSearch").press("btnAdd").press("btnAddAll").press("btnOK");
            });
            step.press(button);
        };
        desktop.onDialog([&](Window &step) {
            choose(step.type("edtNodeName", name), "btnAddApprover", approver);
            if (!deputy.isEmpty())
                choose(step, "btnAddDeputy", deputy);
            step.press("btnSave");
        });
        steps.press("btnNew");
    }

    // Binds the first flow of the folder to the form. The alias, not the flow's own name, is what
    // submitted bills later carry as FlowName.
    void bindFlow(const QString &alias)
    {
        desktop.onDialog([](Window &picker) {
            picker.grid("tvFolders").focusRow("WorkName", "仓库");
            picker.grid("tvFlows").doubleClick(0, "WFName");
        });
        desktop.onDialog([&](Window &panel) { panel.type("edtAlias", alias).press("btnSave"); });
        config.press("btnNew");
    }

    // The whole script has run when this returns, so its messages can be taken straight
    // afterwards.
    void editSteps(const test::Clerk::Script &script)
    {
        desktop.onDialog(script);
        catalogue.press("btnEditFlow");
    }

    Window catalogue = clerk.openElsewhere("SS_13");
    Window config = clerk.openElsewhere("SS_14");
};

TEST_F(FlowWindows, AFlowBuiltHereTakesABillThroughItsSteps)
{
    const QString number = enterReceipt();
    submit();
    EXPECT_EQ(waitsFor(), "A");
    decide("A");
    // The last step waits for the approver and for his deputy at once; the decision of either is
    // enough. B decides here, D in the next test.
    EXPECT_EQ(waitsFor(), "BD");
    decide("B");
    EXPECT_EQ(stateOf(number), state::Approved);
    // One row for each of the two decisions; submitting the bill adds none.
    EXPECT_EQ(clerk.value("SELECT COUNT(*) FROM SS_BillFlow_Confirm_History"), "2");
}

TEST_F(FlowWindows, NothingIsTakenFromUnderARunningBill)
{
    enterReceipt();
    submit();
    // The bill now stands between the two steps, so deleting a step, moving one and deleting the
    // flow must all be refused.
    decide("A");
    editSteps([&](Window &steps) {
        steps.grid("tvNodes").focusRow("NodeName", "终审");
        desktop.answer(Answer::Yes);
        steps.press("btnDelete").press("btnUp").press("btnCancel");
    });
    desktop.answer(Answer::Yes);
    catalogue.press("btnDeleteFlow");
    const QString why = "\n该流程还有单据正在审批中。";
    EXPECT_EQ(desktop.takeMessages(),
              (QStringList{"删除流程节点失败！" + why, "移动失败！" + why, "删除工作流失败！" + why}));

    // Overruling ends the run, and the same deletion is now allowed. The remaining steps close up:
    // 1, 2, 3 becomes 1, 2.
    decide("B", "btnOverRule");
    editSteps([&](Window &steps) {
        steps.grid("tvNodes").focusRow("NodeName", "初审");
        desktop.answer(Answer::Yes);
        EXPECT_EQ(steps.press("btnDelete").grid("tvNodes").column("Sort"), (QStringList{"1", "2"}));
        steps.press("btnOK");
    });
    submit();
    // With 初审 gone, the bill goes straight to the last step without waiting for A.
    EXPECT_EQ(waitsFor(), "BD");
    decide("D");

    // The folder cannot go while it holds a flow, so its first deletion is refused. The answers
    // stand in the order of the three presses: folder, flow, folder.
    desktop.answer(Answer::Yes).expect("请先删除节点下的工作流！").answer(Answer::Yes).answer(Answer::Yes);
    catalogue.press("btnDeleteFolder").press("btnDeleteFlow").press("btnDeleteFolder");
    // The binding to the form was never deleted by hand; it must have gone with the flow.
    EXPECT_EQ(clerk.sql("SELECT Id FROM SS_Flow_Work UNION SELECT Id FROM SS_Flow_Node UNION SELECT Id FROM "
                        "SS_Flow_Confirm UNION SELECT Id FROM SS_FrmFlow_Head"),
              "");
}

TEST_F(FlowWindows, ARemarkAloneIsSavedAndAnEditedStepKeepsItsPeople)
{
    editSteps([&](Window &steps) {
        steps.grid("tvNodes").focusRow("NodeName", "终审");
        // Saving a step after changing a single option must not lose its deputies.
        desktop.onDialog([](Window &step) { step.tick("chkIsOverStep").press("btnSave"); });
        EXPECT_EQ(steps.press("btnEdit").grid("tvNodes").cell("IsOverStep"), "是");
        EXPECT_EQ(steps.grid("tvDeputies").column("EmpName"), QStringList{"丁"});
        // Only the remark has changed here. Cancel asks about it, and Yes must save it.
        desktop.expect("基本信息已经变更", Answer::Yes);
        steps.type("mmoRemark", "两级").press("btnCancel");
    });
    EXPECT_EQ(catalogue.grid("tvFlows").cell("Remark"), "两级");
}

TEST_F(FlowWindows, ConditionsWrittenHereChooseTheFlow)
{
    bindFlow("大单审批");
    desktop.onDialog([&](Window &conditions) {
        EXPECT_FALSE(conditions.isEnabled("btnAdd"));
        conditions.grid("tvControlList").focusRow("Text", "_件数");
        // Of the three presses of Add, the first fails for the empty value and the second because
        // an integer cannot use 包含. The third adds the condition, so two messages are expected
        // below.
        conditions.pick("cbbDataType", "整型").pick("cbbOperator", "∈  包含").press("btnAdd");
        conditions.type("edtDataValue", " 1 ").press("btnAdd").pick("cbbOperator", ">   大于").press("btnAdd");

        conditions.grid("tvControlList").focusRow("Text", "cbbInType:入库类型");
        conditions.pick("cbbProperty", "ItemIndex").type("edtDataValue", "0").press("btnAdd");

        conditions.grid("tvControlList").focusRow("Text", "工号");
        // A double click on the value opens an employee search, and the code of the chosen
        // employee becomes the value, here A for 甲.
        desktop.onDialog(
            [](Window &search) { search.grid().doubleClick(search.grid().findRow("EmpName", "甲"), "EmpName"); });
        conditions.doubleClick("edtDataValue").press("btnAdd");
        desktop.expect("控件名：工号\r属性：Text\r类型：文本\r条件：=   等于\r条件值：A\r", Answer::Yes);
        conditions.press("btnDelete").close();
    });
    config.grid("tvFormFlows").doubleClick(1, "Conditions");
    EXPECT_EQ(desktop.takeMessages(), (QStringList{"条件值不能为空，请重新填写！",
                                                   "只有【文本】类型才可以使用【包含】与【不包含】！请重新选择！"}));
    // Three conditions were added to the second binding and one was deleted again, which leaves 2.
    // The first binding has none.
    EXPECT_EQ(config.grid("tvFormFlows").column("Conditions"), (QStringList{"0个", "2个"}));

    enterReceipt();
    submit();
    enterReceipt();
    // The second line lifts the pieces above 1, so this bill meets both conditions of 大单审批. The
    // flow without conditions would fit as well, but the one whose conditions are met must win.
    // The first receipt, with a single line, falls back to 入库审批.
    editor.press("btnEdit").press("btnInsert").press("btnSave");
    submit();
    EXPECT_EQ(clerk.sql("SELECT FlowName FROM SS_BillFlow_List ORDER BY Id"), "入库审批\n大单审批");

    EXPECT_EQ(config.grid("tvMenus").chooseFromMenu("流程审批").cell("FlowType"), "流程审批");
    EXPECT_FALSE(ShowWorkFlowCondList(nullptr, "TFrm_User_List", 1));
}

} // namespace
} // namespace quvex::admin
