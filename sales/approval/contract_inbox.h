#pragma once

#include "admin/bills/bill_inbox.h"

namespace quvex::sales {

/// What the inboxes of the two kinds of contracts share: their list, their texts and the follow-up of a decision.
class ContractInbox : public admin::BillInbox
{
protected:
    using BillInbox::BillInbox;

    /// To be completed with what the window shows of the lines.
    Declaration contractDeclaration(const QString &linesSql, const GridColumns &lines);
    void decided(const DataRow &bill, const admin::Decision &decision) override;
};

} // namespace quvex::sales
