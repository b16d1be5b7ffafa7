/*
 * Declares the print window, whose filter fields feed statement() and whose date panel appears
 * only as a dialog of changeDeliveryDate().
 */
#pragma once

#include "sales/print/contract_print.h"
#include "shell/base/query_window.h"

namespace quvex::sales {

/// The approved contracts that are still to be printed for signing or, with "重印*", have been.
class TFrm_Quotation_Print : public QueryWindow
{
public:
    explicit TFrm_Quotation_Print(QWidget *owner);

private:
    Sql statement() const;
    void print(const DataRow &contract);
    void changeDeliveryDate(const DataRow &contract);
    void split(const DataRow &contract);

    ContractPrint m_print;
    // Neither date can be empty, so statement() has both ends of its range from the first query
    // on.
    DateEdit *dtpStart = dateEdit("dtpStart", "审批日期")->neverEmpty()->initially(QDate::currentDate().addDays(-7));
    DateEdit *dtpEnd = dateEdit("dtpEnd", "至")->neverEmpty()->initially(QDate::currentDate());
    Lookup *edtCustNumber;
    // Chooses between the two lists, hence the new query, and also decides whether print() stamps
    // the contract.
    Check *chkReprint = check("chkReprint", "重印*")->disabledWhenRefused()->onChange(requery());

    DateEdit *dtpPlan = dateEdit("dtpPlan", "交货日期")->neverEmpty();
    QWidget *pnlDlgDate =
        panel("pnlDlgDate", Column{FieldGrid{Row{dtpPlan}}, Row{Stretch{}, okButton(), cancelButton()}});
};

} // namespace quvex::sales
