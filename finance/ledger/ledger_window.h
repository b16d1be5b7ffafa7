#pragma once

#include "finance/common/controls.h"
#include "finance/common/partner.h"
#include "finance/statement/statement_table.h"
#include "platform/ui/skin.h"
#include "shell/base/query_window.h"
#include "shell/print/print_job.h"

namespace quvex::finance {

/// Lists a ledger, moves a row's book date and prints a partner's statement. Both ledgers are this window.
class LedgerWindow : public QueryWindow
{
protected:
    struct Kind
    {
        const PartnerKind &partners;
        QString table;
        QString onlyOpenCaption;
        QString settled;  ///< Why the book date of a row with money on it stays.
        QString invoiced; ///< The same for a row with an invoice.
        QString noPartner;
        QString reportKind;
        void (*fillStatement)(PrintJob &, const StatementScope &);
    };

    LedgerWindow(QWidget *owner, const QString &name, const QString &caption, const Kind &kind);

    /// `columns` have BookDate among them.
    QueryList &addLedger(const GridColumns &columns);
    /// Lays the window out and fills it.
    void start();

    /// The rows "A" that pass `filter` and have `number` in their bill's number.
    virtual Sql ledgerRows(Conditions filter, const QString &number) const = 0;
    virtual void saveBookDate(const DataRow &row, QDate date);
    /// Fails when money or an invoice has come onto the row meanwhile.
    SqlBatch bookDateChange(const DataRow &row, QDate date) const;

private:
    Conditions openOrInPeriod() const;
    void onlyOpenChanged();
    void changeBookDate(const DataRow &row);
    void printStatement();

    const Kind m_kind;
    PrintJob m_job{m_kind.reportKind};

    DateRange m_period = dateRange("记账日期", 7);
    Edit *edtBillNo = edit("edtBillNo", "单据编号")->upperCase()->chars(13);
    Lookup *cbbPartner = partnerBox(*this, "cbb" + m_kind.partners.prefix, m_kind.partners, requery());
    Check *chkOpen = check("chkOpen", m_kind.onlyOpenCaption)->initially(true)->onChange([this] { onlyOpenChanged(); });
    /// Says, while only what is open is listed, that the period is not asked.
    Label *lblAnyDate = label("lblAnyDate", "（不限记账日期）")->colored(colors::note);

    DateEdit *dtpBookDate = dateNearToday(*this, "dtpBookDate", "记账日期");
    QWidget *pnlDate =
        panel("pnlDate", Column{FieldGrid{Row{dtpBookDate}},
                                Row{Stretch{}, okButton("btnOK", "确 定(&D)"), cancelButton("btnBack", "返 回(&B)")}});
};

} // namespace quvex::finance
