#pragma once

#include "sales/approval/contract_inbox.h"

namespace quvex::sales {

/// The sales contracts that wait for the signed-in employee.
class TFrm_Quotation_Confirm : public ContractInbox
{
public:
    explicit TFrm_Quotation_Confirm(QWidget *owner);
};

} // namespace quvex::sales
