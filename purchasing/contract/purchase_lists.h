#pragma once

#include "admin/bills/bill_inbox.h"
#include "purchasing/contract/purchase_store.h"
#include "purchasing/suppliers.h"
#include "shell/base/query_window.h"
#include "shell/print/print_job.h"

/// The windows through which a purchase contract goes once it has been submitted.
namespace quvex::purchasing {

class TFrm_Purchase_Confirm : public admin::BillInbox
{
public:
    explicit TFrm_Purchase_Confirm(QWidget *owner);
};

/// The lines of approved contracts, with what has been received.
class TFrm_Purchase_Qry : public QueryWindow
{
public:
    explicit TFrm_Purchase_Qry(QWidget *owner);

private:
    void changeStatus(const DataRow &line);
    void unapprove(const DataRow &line);

    DateRange m_approved = dateRange("审核日期", 30);
    Lookup *cbbSup = purchaseSupplierFilter(*this);
    Check *chkUnfinished = check("chkUnfinished", "仅未完成");

    Combo *cbbStatus = combo("cbbStatus", "采购状态", {"", "已完成", "未完成"})->pickOnly();
    Check *chkAll = check("chkAll", "整单适用");
    QWidget *pnlStatus =
        panel("pnlStatus", Column{Row{cbbStatus, chkAll}, Row{Stretch{}, okButton("btnOK", "确 定"), cancelButton()}});
};

/// The approved contracts that wait for their first print, or those that have had it.
class TFrm_Purchase_Print : public QueryWindow
{
public:
    explicit TFrm_Purchase_Print(QWidget *owner);

private:
    void PoPrint(qint64 contractId);

    PrintJob m_job{"po"};
    DateRange m_approved = dateRange("审核日期", 7);
    Lookup *cbbSup = purchaseSupplierFilter(*this);
    Check *chkReprint = check("chkReprint", "重印*")->disabledWhenRefused()->onChange(requery());
};

} // namespace quvex::purchasing
