/*
 * Lists the bills that wait for the current user's decision, shows the lines of the focused one,
 * and lets the user approve or reject it. `start()` takes the window's declaration, builds the
 * pages and reads the list for the first time. Each reading of the list ends in `showBill`, which
 * sets the buttons and then reads the lines; row events are muted until then. Approving and
 * rejecting both ask the server whether the bill still waits in the same flow before they act.
 */
#include "admin/bills/bill_inbox.h"

#include "admin/bills/bill_store.h"
#include "admin/workflow/running_flow.h"

#include <QScopedValueRollback>

namespace quvex::admin {

BillInbox::BillInbox(QWidget *owner, const QString &name, const QString &caption, const BillKind &kind)
    : Form(owner, name, caption), pages(tabs("pages")), m_kind(kind)
{
}

// The declaration is stored first because `toolBar` and `listSql` read it, and the list is read
// last because that needs the grids and the tool bar's controls.
void BillInbox::start(const Declaration &declaration)
{
    m_declaration.emplace(declaration);
    m_listGrid = add(new DataGrid("cxGrid1DBTableView1", &m_list, declaration.list), "cxGrid1DBTableView1");
    m_lineGrid = add(new DataGrid(declaration.lineGridName, &m_lines, declaration.lines), declaration.lineGridName);
    m_listGrid->setSelection(DataGrid::Selection::Row);
    m_listGrid->onDoubleClick([this](const DataRow &row) { openBill(row); });
    m_listGrid->onRowFocused([this](const DataRow &) {
        if (!m_listIsChanging)
            showBill();
    });

    Page linePage(declaration.texts.linePage, {m_lineGrid});
    if (!declaration.lineButtons.isEmpty()) {
        Row buttons;
        for (Button *lineButton : declaration.lineButtons)
            buttons.add(lineButton);
        linePage.add(buttons);
    }
    setContent(Column{toolBar(), Tabs(pages, {Page(declaration.texts.listPage, {m_listGrid}), linePage})});
    setDesignedSize(1180, 600);
    reloadList();
}

LayoutItem BillInbox::toolBar()
{
    ToolBar bar;
    // Without a date filter these controls are not made, and `listSql` tests `chkSubmitDate` for
    // that.
    if (m_declaration->dateFilter) {
        // Off at first, or a bill that has waited long would drop out of sight.
        const QDate today = asDateTime(queryValue("SELECT GETDATE()")).date();
        dtpStart = dateEdit("dtpStart")->initially(today.addDays(-7))->disabled();
        dtpEnd = dateEdit("dtpEnd", "至")->initially(today)->disabled();
        chkSubmitDate = check("chkSubmitDate", "提交日期")->onChange([this] {
            enableAll({dtpStart, dtpEnd}, chkSubmitDate->isChecked());
        });
        bar.add(chkSubmitDate).add(dtpStart).add(dtpEnd);
    }
    bar.add(RadioButton1).add(RadioButton2).add(btnQry).add(Stretch()).add(btnConfirm).add(btnReject);
    for (Button *command : m_declaration->commands)
        bar.add(command);
    return bar.add(closeButton());
}

// A bill must be in a waiting state and also be among the numbers the database function returns
// for this form and employee; `RadioButton2` sets its last argument. The bill submitted earliest
// comes first, and equal times are ordered by number.
Sql BillInbox::listSql() const
{
    const Sql number = "A." + m_kind.numberField;
    Conditions waiting(m_kind.condition());
    waiting.add("A.ApproveStatus IN (:states)", {{"states", state::Waiting}})
        .add(":number IN (SELECT BillNo FROM dbo.Fn_Get_Confirm_BillNo(:form, :myEmpCode, :ahead))",
             {{"number", number}, {"form", m_kind.formClass}, {"ahead", RadioButton2->isChecked()}});
    if (chkSubmitDate && chkSubmitDate->isChecked())
        waiting.days("A.SubmitTime", dtpStart->date(), dtpEnd->date());

    const QString &columns = m_declaration->columns;
    return Sql("SELECT :columns FROM :table A :joins WHERE :waiting ORDER BY A.SubmitTime, :number",
               {{"columns", Sql(columns.isEmpty() ? "A.*" : "A.*, " + columns)},
                {"table", Sql(m_kind.table)},
                {"joins", Sql(m_declaration->joins)},
                {"waiting", waiting},
                {"number", number}});
}

void BillInbox::reloadList()
{
    {
        const QScopedValueRollback changing(m_listIsChanging, true);
        // Declared after `changing` and so destroyed before it: the row is found again while its
        // focus events are still ignored, and `showBill` then runs once.
        const KeepPosition keep(m_listGrid, "Id");
        m_list.open(listSql());
    }
    showBill();
}

void BillInbox::showBill()
{
    updateButtons();
    reloadLines();
}

void BillInbox::reloadLines()
{
    m_lineGrid->cancelEdit();
    m_lines.open(m_declaration->linesSql, {{"id", bill().id()}});
}

// The hold is a flag rather than a direct disabling, because `updateButtons` runs again with every
// bill shown. It lasts until a call with false.
void BillInbox::holdDecisions(bool held)
{
    m_decisionsHeld = held;
    updateButtons();
}

void BillInbox::updateButtons()
{
    enableAll({btnQry, btnConfirm}, !m_decisionsHeld);
    // A bill whose flow has steps is rejected in the approval dialog, by somebody whose turn it is.
    btnReject->setEnabled(!m_decisionsHeld && !(bill() && readRunningFlow(bill().id("FlowId")).hasSteps()));
}

void BillInbox::openBill(const DataRow &bill)
{
    ShowBillFlowView(this, bill.id("FlowId"));
}

/// Also refuses a bill that waits in another flow by now: it was withdrawn, changed and submitted again.
void BillInbox::requireWaiting(const QString &refusal) const
{
    const StoredBill stored = readBill(m_kind, bill().text(m_kind.numberField));
    // The state alone would not tell. A bill listed with flow 12, then withdrawn and submitted
    // again as flow 15, is waiting once more, but its flow differs from the row's and it is
    // refused.
    if (!state::Waiting.contains(stored.state) || stored.wfid != bill().id("FlowId"))
        refuseWithInfo(refusal);
}

void BillInbox::approve()
{
    const DataRow row = bill();
    if (!row)
        return;
    requireWaiting(m_declaration->texts.alreadyDecided);
    const std::optional<Decision> decision = ConfirmBill(this, row.id("FlowId"));
    // Without a decision the list is left as it is.
    if (!decision)
        return;

    // Runs before the list is read again, while `row` is still the bill that was decided.
    guarded([&] { decided(row, *decision); });
    reloadList();
}

void BillInbox::withdraw()
{
    const Texts &texts = m_declaration->texts;
    if (!bill() || !confirm(texts.rejectQuestion, "询问"))
        return;
    // Checked after the question, since somebody else may have decided the bill while it stood
    // open.
    requireWaiting(texts.alreadyDecidedOnReject.isEmpty() ? texts.alreadyDecided : texts.alreadyDecidedOnReject);
    if (!WithdrawBillFlow(bill().id("FlowId")))
        refuseWithError(texts.rejectFailed);
    if (m_declaration->rereadsAfterReject)
        reloadList();
}

} // namespace quvex::admin
