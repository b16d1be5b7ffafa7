/*
 * Declares a query window that lists customers or contracts, depending on the type box, beside one
 * list each for finished and unfinished pieces. The make button hands the focused row to deliver.
 */
#pragma once

#include "shell/base/query_window.h"
#include "shell/session/lookups.h"

namespace quvex::delivery {

/// Turns the ticked completions of a customer, or of one contract, into a delivery note, and prints it.
class TFrm_Delivery_Make : public QueryWindow
{
public:
    explicit TFrm_Delivery_Make(QWidget *owner);

private:
    bool isByContract() const { return cbbType->text() == "按合同"; }
    Sql heads() const;
    void switchView();
    void setUpTicks();
    void tickAll();
    void deliver(const DataRow &head);

    Combo *cbbType = combo("cbbType", "发运方式", {"按客户", "按合同"})->pickOnly()->initially("按客户")->chars(8);
    Check *chkAll = check("chkAll", "所有在制品")->onChange(requery());
    Edit *edtQuotation = billNumberEdit("edtQuotation", "合同编号");
    Lookup *cbbCustomer = lookup("cbbCustomer", "客户编码", LookupCustomer());
    Button *btnMake = button("btnMake", "发 运(&T)", withFocusedRow([this](const DataRow &head) { deliver(head); }));
    Action *muEdit = action("muEdit", "修改销售合同*")->disabledWhenRefused();

    // These references are bound once, in the constructor's initialiser list. They stand below the
    // controls so that the controls exist before the lists are set up.
    QueryList &m_heads;
    QueryList &m_finished;
    QueryList &m_unfinished;
};

} // namespace quvex::delivery
