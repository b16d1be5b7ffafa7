/*
 * Asks for the period and the ledger rows of one statement in a modal picker and saves them when
 * the user confirms. The dialog works on its own copy of the Statement, whose id decides which
 * rows are offered and whether the month may change. A new month fetches its period, fills both
 * dates and searches again. The saved number goes back to the caller through number().
 */
#include "finance/statement/ar_account_unchk.h"

#include "finance/common/controls.h"
#include "shell/dialogs/tick_picker.h"

namespace quvex::finance {

namespace {

class TFrm_Account_UnChk : public TickPicker
{
public:
    TFrm_Account_UnChk(QWidget *owner, const Partner &customer, const Statement &statement)
        : TickPicker(owner, "Frm_Account_UnChk", "【" + customer.alias + "】待对账送货单"), m_customer(customer),
          m_statement(statement)
    {
        // A stored statement keeps its month; only its days and rows can be changed.
        dtpMonth->setEnabled(statement.id == 0);
        dtpMonth->onChange([this] { monthChanged(); });
        // The query reads dtpEnd at each search. The begin date does not limit the offer, so older
        // rows that are still open can be taken up.
        offer({.query = [this] { return rowsOfferedTo(m_customer.id, m_statement.id, dtpEnd->date()); },
               .columns = {col("DeliveryNo", "送货单号"), col("QuoNumber", "合同编号"), col("BookDate", "记账日期"),
                           piecesColumn(), weightColumn(), amountColumn("Amt", "金额"), col("IsTax", "有表头"),
                           col("OrgName", "所属公司")},
               .filters = {dtpMonth, Row{dtpBegin, dtpEnd}},
               .okCaption = "确 定(&D)",
               .nothingTicked = {},
               .check = [this](const std::vector<DataRow> &ticked) { save(ticked); }});
        grid->showFindPanel();
        // The focused row sets the direction: if it is ticked, the click clears the shown rows,
        // otherwise it ticks them. Rows that a filter hides keep their ticks.
        grid->column("Flag").onHeaderClick([this] { tickShownRows(!grid->focusedRow().flag("Flag")); });
    }

    QString number() const { return m_statement.number; }

private:
    /// A statement covers the days of its month, so another month brings its own period and rows.
    void monthChanged()
    {
        const MonthRange period = statementPeriod(m_customer.id, dtpMonth->date());
        dtpBegin->setDate(period.first);
        dtpEnd->setDate(period.last);
        search();
    }

    void tickShownRows(bool ticked)
    {
        const auto batch = dsList.batchUpdate();
        for (const DataRow &row : grid->shownRows())
            row.set("Flag", ticked);
    }

    /// A refusal leaves the dialog open, so that another month does not cost the ticks.
    void save(const std::vector<DataRow> &ticked)
    {
        // An empty choice is refused before m_statement is touched.
        if (ticked.empty())
            refuseWithInfo("未选择任何数据，请检查 ...");
        m_statement.month = dtpMonth->date();
        m_statement.begin = dtpBegin->date();
        m_statement.end = dtpEnd->date();
        // orRefuse comes before the assignment, so a refused save leaves the number as it was. For
        // a new statement this is where the number arrives.
        m_statement.number = saveStatement(m_customer, m_statement, ticked).orRefuse().text("BillNo");
    }

    const Partner m_customer;
    // Has to stay above the date boxes, whose initialisers read it.
    Statement m_statement;

    DateEdit *dtpMonth = monthEdit("dtpMonth", "对账月份")->neverEmpty()->initially(m_statement.month);
    DateEdit *dtpBegin = dateEdit("dtpBegin", "对账期间")->neverEmpty()->initially(m_statement.begin);
    DateEdit *dtpEnd = dateEdit("dtpEnd", "至")->neverEmpty()->initially(m_statement.end);
};

} // namespace

std::optional<QString> MakeCustomerStatement(QWidget *owner, const Partner &customer, const Statement &statement)
{
    TFrm_Account_UnChk picker(owner, customer, statement);
    // The number is read while the picker still exists, and only after it was confirmed.
    return picker.showModal() ? std::optional(picker.number()) : std::nullopt;
}

} // namespace quvex::finance
