#pragma once

#include "production/completion/contract_filter.h"
#include "shell/base/query_window.h"
#include "shell/print/print_job.h"

namespace quvex::production {

/// The work in progress: the open lines of booked contracts, by how their delivery date stands to today.
class TFrm_Order_UnComp : public QueryWindow
{
public:
    explicit TFrm_Order_UnComp(QWidget *owner);

private:
    Sql dueCondition() const;
    void cancelLine(const DataRow &line);
    void plan(const DataRow &line);
    void printList();
    void printSummary();

    PrintJob m_job{"uncomp"};
    ContractFilter m_contracts{*this, requery(), requery()};
    Check *chkGQ = check("chkGQ", "过期")->initially(true)->onChange(requery());
    Check *chkDQ = check("chkDQ", "到期")->initially(true)->onChange(requery());
    Check *chkYQ = check("chkYQ", "预期")->initially(true)->onChange(requery());

    DateEdit *dtpDate = dateEdit("dtpDate", "预计完成");
    Memo *mmoRemark = memo("mmoRemark", "跟单备注")->lines(4)->maxChars(200);
    Check *chkAll = check("chkAll", "整单有效");
    QWidget *pnlOrder = nullptr;
};

} // namespace quvex::production
