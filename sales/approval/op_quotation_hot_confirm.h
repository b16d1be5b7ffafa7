#pragma once

#include "sales/approval/contract_inbox.h"

namespace quvex::sales {

/// The heat-treatment contracts that wait for the signed-in employee, who may correct their prices first.
class TFrm_Quotation_Hot_Confirm : public ContractInbox
{
public:
    explicit TFrm_Quotation_Hot_Confirm(QWidget *owner);

protected:
    void decided(const DataRow &bill, const admin::Decision &decision) override;
    void openBill(const DataRow &bill) override;

private:
    void setEditingPrices(bool editing);
    void savePrices();
    void editFees();

    Button *btnEdit = button("btnEdit", "修 改(&E)", [this] { setEditingPrices(true); });
    Button *btnSave = button("btnSave", "保 存(&S)", [this] { savePrices(); });
};

} // namespace quvex::sales
