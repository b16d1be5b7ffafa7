/*
 * Declares the form that enters and submits steel receipts and the inbox that decides on them. The
 * two share no members: they meet in the bill type and in the booking call of the receipt store.
 */
#pragma once

#include "admin/bills/bill_editor.h"
#include "admin/bills/bill_inbox.h"
#include "basedata/steel/steel_catalogue.h"
#include "purchasing/receipt/receipt_store.h"

namespace quvex::purchasing {

/// Enters the receipts by which steel comes into stock, once they are approved.
class TFrm_Steel_In : public admin::BillEditor
{
public:
    explicit TFrm_Steel_In(QWidget *owner);

private:
    void declareHead();
    void declareLines();
    GridColumns lineColumns() const;

    void showHead(const DataRow &bill) override;
    void beginNew() override;
    void checkInput() override;
    // Not an override: checkInput passes it to checkLines as the test of a single line.
    void checkLine(const admin::LineCheck &line) const;
    NamedValues headValues() const override;
    NamedValues lineValues(const DataRow &line, int position) const override;
    void beforeSubmitQuestion() override;
    void afterSubmit() override;

    void setSupplier(const DataRow &supplier);
    void addLine();
    void addPurchaseLines();
    void addSeveralLines();
    void btnImportClick();

    // Members are initialised in the order they are declared, so these lists must stay above the
    // combos below that are filled from them. They are read once, when the form is created.
    const basedata::SteelCatalogue m_steels{basedata::activeSteels()};
    const TStores m_stores;
    const QStringList m_shapeTypes = shapeTypeChoices();
    const QStringList m_origins = originChoices();
    // The supplier's id, 0 while none is chosen.
    qint64 SupId = 0;

    Combo *cbbInType = combo("cbbInType", "入库类型")->required();
    DateEdit *dtpInDate = dateEdit("dtpInDate", "入库日期")->required();
    // Null until declareHead creates it, as its button needs setSupplier.
    Edit *edtSupNumber = nullptr;
    Edit *edtSupName = edit("edtSupName", "供应名称")->readOnly()->notStored();
    Edit *cbbPo = edit("cbbPo", "采购合同")->upperCase()->maxChars(100);

    Combo *cbbAddSteel = combo("cbbAddSteel", "钢种编码", m_steels.codes());
    Combo *cbbAddType = combo("cbbAddType", "钢材类型", m_shapeTypes);
    Combo *cbbAddProduction = combo("cbbAddProduction", "钢材产地", m_origins);
    Edit *edtAddRows = numberEdit("edtAddRows", "新增行数", keys::digits)->maxChars(3)->initially(3);
    // Built in the constructor from the four editors above.
    QWidget *pnlAdd = nullptr;
};

/// Approves steel receipts, and books each at its last approval.
class TFrm_Steel_In_Confirm : public admin::BillInbox
{
public:
    explicit TFrm_Steel_In_Confirm(QWidget *owner);

private:
    void decided(const DataRow &bill, const admin::Decision &decision) override;
};

} // namespace quvex::purchasing
