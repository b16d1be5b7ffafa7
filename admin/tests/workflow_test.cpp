/*
 * Sends steel receipts through approval flows, from the submitter's editor through the approvers'
 * inboxes to the stored procedure that decides, and checks the bill, the history and the messages.
 * A test usually defines its flows first, because submitting a receipt is what picks one, and then
 * lets employees A to D decide. Decisions go through the windows or straight to the server, which
 * lets a colleague act while somebody's dialog is open. As employee codes are single letters,
 * several people are written as one string, such as "BCD".
 */
#include "admin/tests/bill_fixture.h"
#include "admin/workflow/wechat.h"
#include "middleware/comp/rf_connection.h"
#include "middleware/comp/rf_stored_proc.h"
#include "platform/core/ini_file.h"
#include "shell/session/settings.h"
#include "tests/support/message_service.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QThread>

#include <latch>

namespace quvex::admin {
namespace {

using test::Window;
using testing::HasSubstr;

// One approval step as the tests write it. Since the submitter's node is number 1, the first step
// in a list becomes 第2步.
struct Step
{
    QString approvers; ///< One letter each.
    QString deputies = {};
    int needed = 1;
    bool ahead = false;
    bool sync = false;
};

class WorkflowTest : public BillFixture
{
protected:
    /// Binds a flow of these steps, after the submitter's, to the receipts. `conditions` are VALUES rows.
    void defineFlow(const QString &name, const QList<Step> &steps, const QStringList &conditions = {})
    {
        // @Flow keeps the flow's id for the whole batch, while @Row is reused: first for the
        // form's entry, then for one node after another. SortNo is the flow's id, so flows defined
        // earlier come first.
        QString script = QString(R"(
            INSERT INTO SS_Flow_List (FlowName) VALUES ('%1');
            DECLARE @Flow INT = SCOPE_IDENTITY(), @Row INT;
            INSERT INTO SS_Flow_Node (HeadId, Sort, NodeName, IsWechat) VALUES (@Flow, 1, '提交人', 1);
            INSERT INTO SS_FrmFlow_Head (FormName, FlowId, FrmFlowDesc, SortNo) VALUES ('Frm_Steel_In', @Flow, '%1', @Flow);
            SET @Row = SCOPE_IDENTITY();)")
                             .arg(name);
        // Has to be appended before the steps, which overwrite the @Row that the conditions refer
        // to.
        for (const QString &condition : conditions)
            script += "INSERT INTO SS_FrmFlow_Line (HeadId, ControlName, Property, DataType, Operator, DataValue) "
                      "VALUES (@Row, "
                      + condition + ");";
        // People are found by their letter in the joined strings: approvers "BC" and deputies "D"
        // select B, C and D, and D alone gets IsAgent 1.
        for (int sort = 2; const Step &step : steps)
            script += QString(R"(
                INSERT INTO SS_Flow_Node (HeadId, Sort, NodeName, ConfirmQty, IsOverStep, IsSync, IsWechat)
                VALUES (@Flow, %1, '第%1步', %2, %3, %4, 1);
                SET @Row = SCOPE_IDENTITY();
                INSERT INTO SS_Flow_Confirm (HeadId, EmpCode, EmpName, IsAgent)
                SELECT @Row, EmpCode, EmpName, CASE WHEN CHARINDEX(EmpCode, '%6') > 0 THEN 1 ELSE 0 END
                FROM BS_Employee_List WHERE CHARINDEX(EmpCode, '%5%6') > 0;)")
                          .arg(sort++)
                          .arg(step.needed)
                          .arg(step.ahead)
                          .arg(step.sync)
                          .arg(step.approvers, step.deputies);
        clerk.sql(script);
    }

    QString submitReceipt(const QString &remark = {})
    {
        const QString number = enterReceipt(remark);
        submit();
        return number;
    }

    /// The refusal of a decision that comes straight to the server; empty when it is stored.
    QString decideOnServer(const QString &code)
    {
        // Decides on the newest flow, so it suits the bill submitted last. An inbox that is open
        // at the time learns nothing of it.
        return clerk.value(QString(R"(
            DECLARE @Flow INT = (SELECT MAX(Id) FROM SS_BillFlow_List), @Final BIT, @Code INT, @Why NVARCHAR(200);
            EXEC Sp_BillConfirm @Flow, '%1', 0, 0, 0, '同意', 'PC端', @Final OUTPUT, @Code OUTPUT, @Why OUTPUT;
            SELECT @Why)")
                               .arg(code));
    }

    // There is no WHERE clause, so the setting reaches the whole menu and not just the receipts.
    void setMenu(const QString &assignment) { clerk.sql("UPDATE SS_Menu_List SET " + assignment); }
    QString history()
    {
        // One line for each decision, oldest first, such as A同意.
        return clerk.sql("SELECT EmpCode + ConfirmOperate FROM SS_BillFlow_Confirm_History ORDER BY Id");
    }
    QString newestFlow() { return clerk.value("SELECT TOP 1 FlowName FROM SS_BillFlow_List ORDER BY Id DESC"); }
};

TEST_F(WorkflowTest, ABillPassesItsApproversInTurn)
{
    defineFlow("入库审批", {{"A"}, {"B"}});
    const QString number = submitReceipt();
    EXPECT_EQ(editor.grid().cell("ApproveStatus"), state::Submitted);
    // The approver in turn stands between the one before and the one after: 甲 is employee A,
    // followed by 乙, who is B.
    EXPECT_EQ(clerk.sql("SELECT EmpName, PreUser, NextUser FROM SS_BillFlow_Self"), "甲|管理员|乙");
    EXPECT_EQ(waitsFor(true), "A");
    // The server checks the turn itself and does not rely on the inbox to hide the bill from B.
    EXPECT_THAT(decideOnServer("B").toStdString(), HasSubstr("无权"));
    asEmployee("A", [](Window &inbox) {
        // A bill in a defined flow is turned down in the decision dialog, by btnOverRule, and not
        // in the inbox itself.
        EXPECT_FALSE(inbox.isEnabled("btnReject"));
        EXPECT_EQ(inbox.grid("cxGrid2DBTableView1").column("SteelCode"), QStringList{"P20"});
    });

    decide("A");
    EXPECT_EQ(stateOf(number), state::InReview);
    EXPECT_EQ(waitsFor(), "B");
    EXPECT_TRUE(booked.isEmpty());
    desktop.onDialog([](Window &view) {
        // A step fills two rows, its name and below it a person with the state. The tick marks
        // steps that are done, the arrow the current one.
        EXPECT_EQ(view.grid().column("NodeName"), (QStringList{"✓  提交人", "", "✓  第2步", "", "▶  第3步", ""}));
        EXPECT_EQ(view.grid().column("StateDesc"), (QStringList{"", "已审批", "", "已审批", "", "未审批"}));
        view.close();
    });
    editor.grid().doubleClick(0, "BillNo");

    decide("B");
    EXPECT_EQ(clerk.sql("SELECT ApproveStatus, SubmitBy, ApproveBy FROM IV_Steel_In_Head"), "已审核|管理员|乙");
    EXPECT_EQ(history(), "A同意\nB同意");
    EXPECT_EQ(waitsFor(), "");
    EXPECT_EQ(booked, QStringList{number});
}

TEST_F(WorkflowTest, ABillThatComesBackIsDecidedAgainFromTheStart)
{
    defineFlow("入库审批", {{"A"}, {"B"}});
    const QString number = submitReceipt();
    decide("A");
    decide("B", "btnOverRule");
    EXPECT_EQ(stateOf(number), state::Rejected);
    // A rejection ends the round, so even the approver who was last in turn can no longer decide.
    EXPECT_THAT(decideOnServer("B").toStdString(), HasSubstr("不在审批中"));

    submit();
    // A's approval from the first round does not count any more, though the history keeps both
    // rounds.
    EXPECT_EQ(waitsFor(), "A");
    decide("A");
    decide("B");
    EXPECT_EQ(history(), "A同意\nB驳回\nA同意\nB同意");

    // An approval that is taken back leaves a finished flow, or none.
    const std::pair<QString, const char *> waysBack[] = {{"", "1"}, {", FlowId = 0", "2"}};
    for (const auto &[also, flows] : waysBack) {
        clerk.sql("UPDATE IV_Steel_In_Head SET ApproveStatus = '被驳回'" + also);
        submit();
        // With its FlowId kept, the bill runs through the same flow again and the count stays 1;
        // with FlowId 0 it gets a second one.
        EXPECT_EQ(clerk.value("SELECT COUNT(*) FROM SS_BillFlow_List"), flows);
        decide("A");
        decide("B");
        EXPECT_EQ(stateOf(number), state::Approved);
    }
}

TEST_F(WorkflowTest, DeputiesDecideOnlyWhereAllowedAndAStepMayNeedTwo)
{
    defineFlow("会签",
               {{.approvers = "A", .deputies = "D"}, {.approvers = "BC", .deputies = "D", .needed = 2, .sync = true}});
    const QString number = submitReceipt();
    // D is a deputy in this step too, but without sync the step does not wait for deputies.
    EXPECT_EQ(waitsFor(), "A");
    decide("A");
    EXPECT_EQ(waitsFor(), "BCD");
    decide("B");
    EXPECT_EQ(waitsFor(), "CD");
    EXPECT_NE(decideOnServer("B"), "");
    // The deputy's approval counts like any other: with B's it makes the two that are needed, and
    // C need not decide.
    decide("D");
    EXPECT_EQ(stateOf(number), state::Approved);
}

TEST_F(WorkflowTest, DecidingAheadPassesOverTheStepsBefore)
{
    defineFlow("跨批", {{"A"}, {.approvers = "B", .ahead = true}, {"C"}});
    submitReceipt();
    EXPECT_EQ(waitsFor(), "A");
    // Passing true also counts those who may decide ahead, here B.
    EXPECT_EQ(waitsFor(true), "AB");

    asEmployee("B", [&](Window &inbox) {
        // Two dialogs follow each other, first the decision and then the choice of step, and the
        // handlers are served in that order.
        desktop.onDialog([](Window &dialog) { dialog.press("btnAudit"); });
        desktop.onDialog([&](Window &panel) {
            auto steps = panel.grid("tvOverRuleNode");
            EXPECT_EQ(steps.column("NodeName"), (QStringList{"跨批", "第3步"}));
            // The first row is the flow itself and not a step, so confirming it is refused and the
            // panel stays open.
            steps.focusRow(0);
            panel.press("btnOK");
            EXPECT_EQ(desktop.takeMessage(), "请选择一个要审批的节点！");
            steps.focusRow(1);
            panel.press("btnOK");
        });
        // The second radio button makes the inbox list bills that are not yet B's turn.
        inbox.press("RadioButton2").press("btnQry").press("btnConfirm");
        EXPECT_EQ(desktop.takeMessage(), "跨批审批成功！");
    });
    // B's decision has settled A's step as well; the bill does not go back to A.
    EXPECT_EQ(waitsFor(true), "C");
}

TEST_F(WorkflowTest, OfTwoFinalApprovalsOneIsRefused)
{
    defineFlow("或签", {{"AB"}});
    submitReceipt();
    asEmployee("A", [&](Window &inbox) {
        desktop.onDialog([&](Window &dialog) {
            // B approves while A's dialog is already open, so A presses btnAudit for a flow that
            // is finished.
            EXPECT_EQ(decideOnServer("B"), "");
            dialog.press("btnAudit").close();
        });
        desktop.onDialog([](Window &panel) { panel.press("btnOK").press("btnCancel"); });
        // The first press meets the server's refusal. The second finds the inbox still showing the
        // bill, which is refused before a dialog opens.
        inbox.press("btnConfirm").press("btnConfirm");
    });
    EXPECT_EQ(desktop.takeMessages(),
              (QStringList{"该流程已审批完成，不能重复审批！", "此单据已审核或已被驳回,请刷新重试..."}));
    EXPECT_EQ(history(), "B同意");
    // A's inbox must not book a bill on which its own approval was refused.
    EXPECT_TRUE(booked.isEmpty());
}

TEST_F(WorkflowTest, OfFinalApprovalsThatReachTheServerTogetherOneIsStored)
{
    // One approval out of four is enough here, so each of the four calls would be the final one if
    // it came alone.
    defineFlow("或签", {{"ABCD"}});
    constexpr int bills = 5;
    // Relies on the flows being numbered from 1, one for each receipt submitted.
    for (int wfid = 1; wfid <= bills; ++wfid) {
        submitReceipt();
        std::latch connected(4);
        std::atomic<int> finals = 0;
        std::atomic<int> refusals = 0;
        const auto approve = [&](const QString &code) {
            // Each thread has its own connection and procedure, so the calls compete in the
            // database and not for an object in this program.
            TRFConnection connection;
            clerk.server.configure(connection);
            TRFStoredProc procedure;
            procedure.Connection = &connection;
            procedure.StoredProcName = "Sp_BillConfirm";
            procedure.Prepare();
            const NamedValues inputs{{"WFID", wfid},      {"EmpCode", code}, {"IsConfirmNode", false},
                                     {"IsReject", false}, {"ConfirmID", 0},  {"ConfirmSource", "PC端"}};
            for (const auto &[name, value] : inputs)
                procedure.ParamByName(name).value = value;
            // Holds the threads until all four are connected and prepared; otherwise the first
            // could be done before the last has begun.
            connected.arrive_and_wait();
            procedure.Execute();
            finals += procedure.ParamByName("IsFinalConfirm").value.toInt();
            // Rvalue adds 1 for a refusal and nothing for a stored decision, so three of the four
            // calls make 3.
            refusals += procedure.ParamByName("Rvalue").value.toInt();
        };

        std::vector<std::unique_ptr<QThread>> workplaces;
        for (const QChar code : QString("ABCD"))
            workplaces.emplace_back(QThread::create(approve, QString(code)))->start();
        // The threads use the latch and both counters by reference, so they must end before the
        // sums are read and the round's variables go out of scope.
        for (const auto &workplace : workplaces)
            workplace->wait();
        EXPECT_EQ(finals, 1);
        EXPECT_EQ(refusals, 3);
    }
    EXPECT_EQ(clerk.value("SELECT COUNT(*) FROM SS_BillFlow_Confirm_History").toInt(), bills);
}

TEST_F(WorkflowTest, TheSubmitterMayTerminateUntilTheBillIsApproved)
{
    defineFlow("入库审批", {{"A"}, {"B"}});
    const QString number = submitReceipt();
    // Read anew each time, because terminating sets FlowId to 0 and the next submission brings
    // another id.
    const auto wfid = [&] { return clerk.value("SELECT FlowId FROM IV_Steel_In_Head").toLongLong(); };
    const auto terminate = [&](Window &dialog) {
        // The dialog is opened by the submitter, who is not among the approvers and can end the
        // flow but not approve.
        EXPECT_FALSE(dialog.isEnabled("btnAudit"));
        dialog.press("btnTerminate");
    };

    // One approval does not yet take the right to terminate from the submitter, as B's is still to
    // come.
    decideOnServer("A");
    desktop.onDialog(terminate).answer(Answer::Yes);
    EXPECT_TRUE(ConfirmBill(nullptr, wfid()).value().isReject);
    EXPECT_EQ(desktop.takeMessage(), "流程中断成功...");
    EXPECT_EQ(clerk.sql("SELECT ApproveStatus, FlowId FROM IV_Steel_In_Head"), "制单|0");
    // Terminating removes the flow together with A's decision, so both texts are empty.
    EXPECT_EQ(history() + newestFlow(), "");

    submit();
    // A and B finish the flow while the dialog is open. The termination comes too late, and
    // ConfirmBill() returns no decision.
    desktop.answer(Answer::Yes).expect("状态已改变").expect("流程中断失败...").onDialog([&](Window &dialog) {
        decideOnServer("A");
        decideOnServer("B");
        terminate(dialog);
        dialog.close();
    });
    EXPECT_FALSE(ConfirmBill(nullptr, wfid()));
    EXPECT_EQ(stateOf(number), state::Approved);
}

TEST_F(WorkflowTest, WithoutAFlowTheMenuDecides)
{
    // With this setting a bill for which no flow is defined is not submitted; the same bill is
    // used again below.
    setMenu("FlowType = 2");
    const QString number = submitReceipt();
    EXPECT_EQ(desktop.takeMessage(), "没有适合的审批工作流程！");

    setMenu("FlowType = 1");
    submit();
    // With this setting the submission makes a flow of its own, for which A, B, C and D are all
    // waited for.
    EXPECT_EQ(newestFlow(), "钢材入库审批");
    EXPECT_EQ(waitsFor(), "ABCD");
    asEmployee("C", [&](Window &inbox) {
        desktop.answer(Answer::Ok);
        // In such a flow the inbox decides without the dialog, and a rejected bill becomes a draft
        // again instead of being marked as rejected.
        EXPECT_EQ(inbox.press("btnReject").grid().rowCount(), 0);
    });
    EXPECT_EQ(stateOf(number), state::Draft);

    submit();
    asEmployee("C", [](Window &inbox) { inbox.press("btnConfirm"); });
    EXPECT_EQ(booked, QStringList{number});
    EXPECT_EQ(stateOf(number), state::Approved);
}

TEST_F(WorkflowTest, ConditionsChooseTheFlow)
{
    // Has no conditions, so it serves the bills that no other flow fits, although it is defined
    // first.
    defineFlow("普通", {{"A"}});
    // Both conditions must hold: the remark contains one of the two words, and the submitter is
    // 管理员.
    defineFlow("加急", {{"B"}},
               {"'edtRemark', 'Text', '文本', '∈  包含', '急,快'", "'姓名', 'Text', '文本', '=   等于', '管理员'"});
    defineFlow("大单", {{"C"}}, {"'_件数', 'Text', '整型', '>   大于', '1'"});
    defineFlow("他人", {{"D"}}, {"'工号', 'Text', '文本', '∝  全包含', 'A;B'"});
    const auto enterTwoPieces = [&](const QString &remark) {
        enterReceipt(remark);
        // The inserted line adds its initial piece to the one of the receipt, and the total of 2
        // passes the condition "more than 1".
        editor.press("btnEdit").press("btnInsert").press("btnSave");
    };

    submitReceipt();
    EXPECT_EQ(newestFlow(), "普通");
    enterTwoPieces("");
    submit();
    EXPECT_EQ(newestFlow(), "大单");
    enterTwoPieces("很急");
    // The remark and the two pieces fit 加急 and 大单 alike; 加急 wins because it was defined earlier.
    submit();
    EXPECT_EQ(newestFlow(), "加急");

    setMenu("FlowSelect = 1");
    enterTwoPieces("快");
    // Cancelling the choice submits nothing, so the same receipt can be submitted again below.
    desktop.onDialog([](Window &choice) { choice.press("btnCancel"); });
    submit();
    desktop.onDialog([](Window &choice) {
        // Offers the flows whose conditions hold; 普通 is left out because it serves only when none
        // of the others fits.
        EXPECT_EQ(choice.grid().column("WFName"), (QStringList{"加急", "大单"}));
        choice.grid().focusRow(1);
        choice.type("edtBillName", "王's 单").press("btnOK");
    });
    submit();
    // Three flows were started before. A single row after them shows that the cancelled choice
    // left none, and its quote mark has come through intact.
    EXPECT_EQ(clerk.sql("SELECT FlowName, Remark FROM SS_BillFlow_List WHERE Id > 3"), "大单|王's 单");

    // One of a flow's two conditions is enough to keep the bill from being approved at once, but not to enter it.
    clerk.sql("UPDATE SS_Flow_List SET IsActive = 0 WHERE FlowName = '普通'");
    EXPECT_EQ(stateOf(submitReceipt()), state::Draft);
    EXPECT_EQ(desktop.takeMessage(), "没有适合的审批工作流程！");
}

TEST_F(WorkflowTest, FlowsThatCannotBeReadApproveNothing)
{
    defineFlow("入库审批", {{"A"}});
    const QString number = enterReceipt();
    // The conditions are removed first and the flows' entries after them, so each submission fails
    // at a different stage with its own message.
    clerk.sql("DROP TABLE SS_FrmFlow_Line");
    submit();
    clerk.sql("DROP TABLE SS_FrmFlow_Head");
    submit();
    EXPECT_EQ(desktop.takeMessages(), (QStringList{"加载窗体工作流程失败！", "加载系统工作流程失败！"}));
    EXPECT_EQ(stateOf(number), state::Draft);
}

TEST_F(WorkflowTest, TheMessageServiceIsToldButNeverHoldsABillUp)
{
    // The issuer and the key must be in the settings file before the submission, which signs its
    // token with them.
    IniFile settings = IniFile::load(iniFilePath());
    settings.setValue(wechat_ini::Section, wechat_ini::Issuer, "https://erp.example");
    settings.setValue(wechat_ini::Section, wechat_ini::Key, "test.key");
    settings.save(iniFilePath());
    test::MessageService service;
    session().wechatUrl = service.url();
    defineFlow("入库审批", {{.approvers = "A", .deputies = "D"}, {"B"}});

    const QString number = submitReceipt();
    EXPECT_TRUE(service.request.startsWith("POST /wechat/SendMsg "));
    EXPECT_EQ((QStringList{service.field("flowId"), service.field("billNo"), service.field("billType")}),
              (QStringList{"1", number, "钢材入库"}));
    // The token is a JSON Web Token: header, claims and signature, joined by dots and each in
    // URL-safe Base64.
    const QByteArrayList token = service.field("token").toLatin1().split('.');
    ASSERT_EQ(token.size(), 3);
    const auto decoded = [&](int part) { return QByteArray::fromBase64(token[part], QByteArray::Base64UrlEncoding); };
    // The signature covers the first two parts as they were sent, still encoded, so it is computed
    // here from the raw text.
    EXPECT_EQ(decoded(2),
              QMessageAuthenticationCode::hash(token[0] + '.' + token[1], "test.key", QCryptographicHash::Sha256));
    const QJsonObject claims = QJsonDocument::fromJson(decoded(1)).object();
    EXPECT_EQ(claims["iss"].toString(), "https://erp.example");
    // The token is valid for 600 seconds from its issue.
    EXPECT_EQ(claims["exp"].toInteger() - claims["iat"].toInteger(), 600);

    const auto unsent = [&] { return clerk.sql("SELECT ToEmpCode FROM SS_BillFlow_Msg WHERE ConfirmStatus = 0"); };
    // The deputy is told as well, although the step does not wait for D.
    EXPECT_EQ(unsent(), "A\nD");
    // The service's remark is shown to the approver, but A's decision stands: the open message is
    // now B's.
    service.answer = R"({"code": "200", "msg": "未关注"})";
    decide("A");
    EXPECT_EQ(desktop.takeMessage(), "未关注");
    EXPECT_EQ(unsent(), "B");

    // With nobody listening, the submission still goes through and the failure ends as a message.
    service.close();
    EXPECT_EQ(stateOf(submitReceipt()), state::Submitted);
    EXPECT_EQ(desktop.takeMessage(), "微信发送连接失败！");
}

} // namespace
} // namespace quvex::admin
