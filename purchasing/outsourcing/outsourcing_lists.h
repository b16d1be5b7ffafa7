#pragma once

#include "admin/bills/bill_inbox.h"
#include "purchasing/outsourcing/outsourcing_print.h"
#include "shell/base/query_window.h"

/// The windows through which an outsourcing order goes once it has been submitted.
namespace quvex::purchasing {

class TFrm_Order_Out_Confirm : public admin::BillInbox
{
public:
    explicit TFrm_Order_Out_Confirm(QWidget *owner);
};

/// The lines of approved orders, to print and to cancel.
class TFrm_Order_Out_Qry : public QueryWindow
{
public:
    explicit TFrm_Order_Out_Qry(QWidget *owner);

private:
    void askToCancel();
    void cancelFocusedLine();

    OutsourcingPrint m_print;
    DateRange m_approved = dateRange("外发日期", 14);
    Combo *cbbStatus = combo("cbbStatus", "外发状态", {"全部", "未收货"})->pickOnly()->initially("全部");

    Check *chkAll = check("chkAll", "整单删除");
    QWidget *pnlCancel =
        panel("pnlCancel", Column{label("lblCancel", "确定删除选择数据？请选择 ..."), chkAll,
                                  Row{Stretch{}, okButton("btnOK", "确定", [this] { cancelFocusedLine(); }),
                                      cancelButton("btnCancel", "取消")}});
};

/// Takes back the pieces that a processor brings.
class TFrm_Order_Out_Return : public QueryWindow
{
public:
    explicit TFrm_Order_Out_Return(QWidget *owner);

private:
    void confirmReturn();
};

/// The returns that have been made.
class TFrm_Order_Out_ReturnQry : public QueryWindow
{
public:
    explicit TFrm_Order_Out_ReturnQry(QWidget *owner);
};

} // namespace quvex::purchasing
