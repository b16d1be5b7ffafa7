/*
 * Declares the window that keeps opening entries: a list from the base class and one panel used
 * for both adding and editing. The editors are created by member initialisers, and the panel lays
 * them out. m_editedId and m_customer carry what the editors cannot show from opening the panel to
 * saving it.
 */
#pragma once

#include "finance/common/controls.h"
#include "finance/ledger/opening_entry.h"
#include "shell/base/query_window.h"

namespace quvex::finance {

/// The opening entries of the receivable ledger.
class TFrm_Account_Init : public QueryWindow
{
public:
    explicit TFrm_Account_Init(QWidget *owner);

private:
    void addEntry();
    void editEntry(const DataRow &row);
    void deleteEntry(const DataRow &row);
    void refuseIfInUse(const DataRow &row) const;

    void showCustomer(const Partner &customer);
    OpeningEntry checkedEntry() const;
    void save();

    // 0 while adding, else the id of the entry being edited.
    qint64 m_editedId = 0;
    Partner m_customer;

    // The handler reads cbbCust when it runs; while the box is being built, the member is not yet
    // set.
    Lookup *cbbCust = partnerBox(*this, "cbbCust", customers,
                                 [this] { showCustomer(partnerWithNumber(customers, cbbCust->trimmed())); });
    Edit *edtCustName = edit("edtCustName", "客户名称")->readOnly()->chars(32);
    Combo *cbbType = combo("cbbType", "期初类型", {"", OpeningEntry::toCollect, OpeningEntry::toInvoice})->pickOnly();
    Edit *edtAmt = amountEdit(*this, "edtAmt", "期初额度");
    DateEdit *dtpDate = dateEdit("dtpDate", "截止日期")->neverEmpty();
    Combo *cbbOrgName = combo("cbbOrgName", "所属公司");
    Edit *edtRemark = edit("edtRemark", "备注信息")->maxChars(500);
    // Has to stay below the editors: members are initialised in the order of declaration, and the
    // panel uses their pointers.
    QWidget *pnlInit = panel("pnlInit", Column{FieldGrid{Row{cbbCust, edtCustName}, Row{cbbType, edtAmt},
                                                         Row{dtpDate, cbbOrgName}, Row{edtRemark}},
                                               Row{Stretch{}, okButton("btnOK", "确 定(&D)", [this] { save(); }),
                                                   cancelButton("btnBack", "返 回(&B)")}});
};

} // namespace quvex::finance
