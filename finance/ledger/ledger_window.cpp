/*
 * Runs a ledger window whose differences between receivables and payables come from a Kind and
 * from two virtual methods. A derived constructor calls addLedger() and then start(), which lays
 * out the controls and runs the first query. The list and the printed statement both take their
 * rows from openOrInPeriod(), so they follow the same tick box and period. A double click on a
 * book date leads through changeBookDate() to the virtual saveBookDate().
 */
#include "finance/ledger/ledger_window.h"

namespace quvex::finance {

// m_kind is declared first and so is set before the controls that read it in their initialisers.
// No query can run from here, as ledgerRows() has no body until the derived part exists.
LedgerWindow::LedgerWindow(QWidget *owner, const QString &name, const QString &caption, const Kind &kind)
    : QueryWindow(owner, name, caption), m_kind(kind)
{
}

QueryList &LedgerWindow::addLedger(const GridColumns &columns)
{
    // Evaluated anew for a query, so it reads what the boxes hold at that moment.
    QueryList &ledger = addList("tbList", columns, [this] {
        return ledgerRows(openOrInPeriod().equals("A." + m_kind.partners.field("Number"), cbbPartner->trimmed()),
                          edtBillNo->trimmed());
    });
    ledger.grid->column("BookDate").link().onDoubleClick([this](const DataRow &row) { changeBookDate(row); });
    return ledger;
}

void LedgerWindow::start()
{
    Button *btnReport = button("btnReport", "报 表(&R)", [this] { printStatement(); });
    m_job.designOn(btnReport);
    arrange({m_period, edtBillNo, cbbPartner, Row{chkOpen, lblAnyDate}, queryButton()},
            {btnReport, exportButton(), closeButton()});
    // Called in place of runQuery() because the box starts ticked: the period has to be disabled
    // and the note shown before the first rows appear.
    onlyOpenChanged();
}

Conditions LedgerWindow::openOrInPeriod() const
{
    // The period counts only while the box is clear. When it is ticked, a row from years ago with
    // nrcAmt 5 is listed, and so is one with -5, since the test is for any amount but 0.
    return chkOpen->isChecked() ? Conditions("A.nrcAmt <> 0")
                                : Conditions().days("A.BookDate", m_period.first(), m_period.last());
}

void LedgerWindow::onlyOpenChanged()
{
    enableAll({m_period.begin, m_period.end}, !chkOpen->isChecked());
    lblAnyDate->setVisible(chkOpen->isChecked());
    runQuery();
}

void LedgerWindow::changeBookDate(const DataRow &row)
{
    // These tests use the listed row, which may be stale. They spare the user the dialog, while
    // bookDateChange() tests the stored row again.
    if (row.number("rcAmt") != 0)
        refuseWithWarning(m_kind.settled, nullptr, "提示");
    if (row.number("icAmt") != 0)
        refuseWithWarning(m_kind.invoiced, nullptr, "提示");

    dtpBookDate->setDate(row.date("BookDate"));
    if (!ShowPanelAsDialog(pnlDate, "修改记账日期"))
        return;
    saveBookDate(row, dtpBookDate->date());
    refresh();
}

void LedgerWindow::saveBookDate(const DataRow &row, QDate date)
{
    bookDateChange(row, date).run();
}

// The amounts are tested in the UPDATE itself. If the list shows rcAmt 0 but 100 has been booked
// since, no row matches and requireChange() reports that the data has changed.
SqlBatch LedgerWindow::bookDateChange(const DataRow &row, QDate date) const
{
    return SqlBatch()
        .add(updateSql(m_kind.table, updated({{"BookDate", date}}), byId(row.id()) + " AND rcAmt = 0 AND icAmt = 0"))
        .requireChange("数据已改变，请刷新重试 ...");
}

void LedgerWindow::printStatement()
{
    // The statement is for a single partner, so the number typed must lead to a stored one; id 0
    // means that none was found.
    const Partner partner = partnerWithNumber(m_kind.partners, cbbPartner->trimmed());
    if (partner.id == 0)
        refuseWithWarning(m_kind.noPartner, cbbPartner, "提示");
    edtBillNo->clear(); // a statement never leaves rows out by their number

    if (!m_job.choose({.customerId = partner.id}))
        return;
    const QDate begin = m_period.first();
    const QDate end = m_period.last();
    // The scope gets the same conditions as the list but without its partner condition, so the
    // partner's id is handed over separately.
    m_kind.fillStatement(m_job, {.partnerId = partner.id, .rows = openOrInPeriod(), .begin = begin, .end = end});
    m_job.variables["OnlyOpen"] = chkOpen->isChecked();
    m_job.preview({.exportName = partner.alias + begin.toString("_yyyyMMdd") + end.toString("_yyyyMMdd"),
                   .xlsxName = partner.alias + end.toString("yyyy-MM")});
}

} // namespace quvex::finance
