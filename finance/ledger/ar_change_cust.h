/*
 * Declares a query window with two sets of partner and company boxes: one pair filters the list,
 * the other sits on pnlChange and names the target. The OK button of that panel runs
 * moveSelectedRows(). The members build the controls in their initialisers, so their order counts:
 * m_companies comes before both company combos, and the boxes come before the panel that lays them
 * out.
 */
#pragma once

#include "finance/common/partner.h"
#include "shell/base/query_window.h"

namespace quvex::finance {

/// Moves receivables on which nothing has been booked, with their delivery notes, to another customer and company.
class TFrm_Change_Cust : public QueryWindow
{
public:
    explicit TFrm_Change_Cust(QWidget *owner);

private:
    Sql untouchedRows() const;
    void customerChosen();
    void change();
    void chooseNewCustomer();
    void moveSelectedRows();

    // Read once when the window is built. The empty first entry lets either pick-only combo stand
    // without a company.
    const QStringList m_companies = QStringList{""} + queryTexts("SELECT OrgName FROM BS_Org_List ORDER BY Id");
    Lookup *cbbCust = partnerBox(*this, "cbbCust", customers, [this] { customerChosen(); });
    Combo *cbbOrgName = combo("cbbOrgName", "所属公司", m_companies)->pickOnly()->chars(30)->onChange(requery());

    Partner m_newCustomer;
    Lookup *cbbNewCust = partnerBox(*this, "cbbNewCust", customers, [this] { chooseNewCustomer(); });
    Edit *edtNewAliasName = edit("edtNewAliasName", "客户简称")->readOnly();
    Combo *cbbNewOrgName = combo("cbbNewOrgName", "所属公司", m_companies)->pickOnly();
    QWidget *pnlChange =
        panel("pnlChange", Column{FieldGrid{Row{cbbNewCust, edtNewAliasName}, Row{cbbNewOrgName}},
                                  Row{Stretch{}, okButton("btnOK", "确 定(&D)", [this] { moveSelectedRows(); }),
                                      cancelButton("btnBack", "返 回(&B)")}});
};

} // namespace quvex::finance
