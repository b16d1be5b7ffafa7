#pragma once

#include "finance/statement/statement_store.h"
#include "shell/base/query_window.h"
#include "shell/dialogs/scan_folder.h"
#include "shell/print/print_job.h"

namespace quvex::finance {

/// The customers, their monthly statements and the rows of each. Statements are made, printed and signed off here.
class TFrm_Account_ChkReport : public QueryWindow
{
public:
    explicit TFrm_Account_ChkReport(QWidget *owner);

private:
    QueryList &addCustomers();
    QueryList &addMonths();
    QueryList &addRows();

    MonthRange months() const;
    Partner customer() const;
    /// Refuses the row of what is on no statement, saying that it cannot take `verb`. Nothing without a row.
    std::optional<Statement> focusedStatement(const QString &verb) const;
    void LoadStatementMonths();

    void makeStatement();
    void rewriteStatement();
    void deleteStatement();
    void printStatement();

    void openOrUploadSignedCopy(const DataRow &month);
    void uploadSignedCopy(const DataRow &month, const QString &caption);

    PrintJob m_job{"account2"};
    const ScanFolder m_signedCopies{"file\\account"};

    DateEdit *dtpBegin = monthEdit("dtpBegin", "对账月份")
                             ->neverEmpty()
                             ->initially(QDate::currentDate().addYears(-1))
                             ->onChange(requery());
    DateEdit *dtpEnd = monthEdit("dtpEnd", "至")->neverEmpty()->initially(QDate::currentDate())->onChange(requery());
    Lookup *cbbCust = partnerBox(*this, "cbbCust", customers, requery());
    Check *chkUnChk = check("chkUnChk", "仅未对账")->onChange(requery());

    QueryList &FDMemCust = addCustomers();
    QueryList &FDMemMonth = addMonths();
    QueryList &m_rows = addRows();
};

} // namespace quvex::finance
