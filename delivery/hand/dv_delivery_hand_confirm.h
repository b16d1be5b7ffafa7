#pragma once

#include "admin/bills/bill_inbox.h"

namespace quvex::delivery {

/// The inbox of hand bills. The final approval makes the bill's delivery note.
class TFrm_Delivery_Hand_Confirm : public admin::BillInbox
{
public:
    explicit TFrm_Delivery_Hand_Confirm(QWidget *owner);

protected:
    void decided(const DataRow &bill, const admin::Decision &decision) override;
};

} // namespace quvex::delivery
