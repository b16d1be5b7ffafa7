#pragma once

#include "admin/bills/bill_kind.h"
#include "admin/bills/bill_state.h"
#include "admin/workflow/workflow.h"
#include "platform/ui/form.h"
#include "platform/ui/grid/data_grid.h"
#include "shell/helpers/sql.h"

namespace quvex::admin {

/// The base of the seven approval inboxes: the bills that wait for the signed-in employee on one page, the lines of the
/// focused one on another, and the buttons that approve and reject. A window ends its constructor with `start()`.
/// See docs/bills.md.
class BillInbox : public Form
{
public:
    const BillKind &kind() const { return m_kind; }
    /// The focused bill; no row while the list is empty.
    DataRow bill() const { return m_list.current(); }
    MemoryTable &lines() { return m_lines; }
    DataGrid *listGrid() const { return m_listGrid; }
    DataGrid *lineGrid() const { return m_lineGrid; }

protected:
    struct Texts
    {
        QString listPage = "待审批单据";
        QString linePage = "单据详情";
        QString alreadyDecided = "此单据已审核或已被驳回,请刷新重试...";
        QString rejectQuestion = "是否驳回此份单据？请选择 ...";
        QString rejectFailed = "此单据驳回失败...";
        QString alreadyDecidedOnReject = {}; ///< Where it differs from `alreadyDecided`.
    };

    struct Declaration
    {
        Texts texts = {};
        GridColumns list;
        QString columns = {}; ///< Of the list, beyond A.* of the head table A.
        QString joins = {};
        /// Reads the lines of bill `:id`.
        QString linesSql;
        GridColumns lines;
        QString lineGridName = "cxGrid2DBTableView1";
        QList<Button *> commands = {};    ///< After 驳回.
        QList<Button *> lineButtons = {}; ///< Below the lines.
        bool dateFilter = false;          ///< Offers to narrow the list by the day of submission.
        bool rereadsAfterReject = true;
    };

    /// `name` is the class name without its "T".
    BillInbox(QWidget *owner, const QString &name, const QString &caption, const BillKind &kind);

    /// Lays the window out and opens the list.
    void start(const Declaration &declaration);

    /// A decision has been stored: an approval of any step, or a rejection or termination in the approval dialog.
    /// `bill` is the list's row from before. Book it here when the decision `isFinalConfirm`, which only one user's is.
    /// The list is read again afterwards, also when this fails.
    virtual void decided(const DataRow & /*bill*/, const Decision &) {}
    /// A double click on the list. It shows the bill's flow.
    virtual void openBill(const DataRow &bill);

    /// Disables the query and the decisions, while the window edits the lines.
    void holdDecisions(bool held);
    void reloadLines();

    QTabWidget *pages;

private:
    LayoutItem toolBar();
    Sql listSql() const;
    void reloadList();
    void showBill();
    void updateButtons();
    void requireWaiting(const QString &refusal) const;
    void approve();
    void withdraw();

    const BillKind &m_kind;
    std::optional<Declaration> m_declaration;
    DataSet m_list{"dsHead"};
    DataSet m_lines{"dsLine"};
    DataGrid *m_listGrid = nullptr;
    DataGrid *m_lineGrid = nullptr;
    bool m_listIsChanging = false;
    bool m_decisionsHeld = false;

    Button *btnQry = button("btnQry", "查 询(&Q)", [this] { reloadList(); });
    Button *btnConfirm = button("btnConfirm", "审 批(&C)", [this] { approve(); })->primary();
    Button *btnReject = button("btnReject", "驳 回(&B)", [this] { withdraw(); });
    Radio *RadioButton1 = radio("RadioButton1", "仅待审批")->initially(true);
    Radio *RadioButton2 = radio("RadioButton2", "含可跨批");
    Check *chkSubmitDate = nullptr;
    DateEdit *dtpStart = nullptr;
    DateEdit *dtpEnd = nullptr;
};

} // namespace quvex::admin
