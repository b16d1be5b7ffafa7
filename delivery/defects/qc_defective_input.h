#pragma once

#include "admin/bills/bill_editor.h"

namespace quvex::delivery {

/// Enters what inspection found wrong with pieces of booked contracts, who answers for it, and what it cost.
class TFrm_Defective_Input : public admin::BillEditor
{
public:
    explicit TFrm_Defective_Input(QWidget *owner);

protected:
    void showHead(const DataRow &bill) override;
    void beginNew() override;
    void checkInput() override;
    NamedValues headValues() const override;
    NamedValues lineValues(const DataRow &line, int position) const override;
    void afterSubmit() override;

private:
    Lookup *employeeBox(const QString &name, const QString &caption, const QString &codeField);
    void pickLines();
    void proposeWorker();

    Combo *cbbType;
    Combo *cbbProcess;
    Lookup *cbbMan;
    Lookup *cbbManager;
    Lookup *cbbQC;
    DateEdit *dtpQCDate;
    Combo *cbbResult;
    Edit *edtLostMoney;
    Edit *cbbFail;
};

} // namespace quvex::delivery
