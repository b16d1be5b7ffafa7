#pragma once

#include "admin/bills/bill_inbox.h"

namespace quvex::delivery {

/// The inbox of defect bills. An approved bill's loss is deducted from the piece-work that caused it.
class TFrm_Defective_Confirm : public admin::BillInbox
{
public:
    explicit TFrm_Defective_Confirm(QWidget *owner);

protected:
    void decided(const DataRow &bill, const admin::Decision &decision) override;
};

} // namespace quvex::delivery
