/*
 * Declares the entry window for purchase contracts, which fits the general bill editor to them by
 * overriding how a bill is shown, checked and written. The two ids carry the chosen supplier and
 * carrier from the lookups to the saving.
 */
#pragma once

#include "admin/bills/bill_editor.h"
#include "basedata/steel/steel_catalogue.h"

namespace quvex::purchasing {

/// Enters the contracts by which steel is ordered from a supplier.
class TFrm_Purchase_Input : public admin::BillEditor
{
public:
    explicit TFrm_Purchase_Input(QWidget *owner);

private:
    void declareHead();
    void declareLines();
    GridColumns lineColumns() const;

    void showHead(const DataRow &bill) override;
    void checkInput() override;
    void checkLine(const admin::LineCheck &line) const;
    NamedValues headValues() const override;
    NamedValues lineValues(const DataRow &line, int position) const override;
    void writeLines(SqlBatch &batch, const Sql &headId, const Sql &number) override;

    void takeSupplier();
    void takeCarrier();
    void importOrderLines();
    void fillDown();

    // Loaded once when the window is made, so steels added later are unknown to it until it is
    // opened again.
    const basedata::SteelCatalogue m_steels{basedata::activeSteels()};
    // 0 while none is chosen.
    qint64 m_supplierId = 0;
    qint64 m_carrierId = 0;

    Lookup *cbbSupNumber;
    Lookup *cbbShipNumber;
    Edit *edtSupName = edit("edtSupName", "供应名称")->readOnly();
    Edit *edtShipName = edit("edtShipName", "物流名称")->readOnly();
    Edit *edtShipPrice = numberEdit("edtShipPrice", "运费(Kg)")->initially(0);
    // Shows a text from the list's query; headValues() writes the flag IsTax instead.
    Combo *cbbTax = combo("cbbTax", "含税情况")->pickOnly()->field("TaxText")->notStored();
    Combo *cbbShipTax = combo("cbbShipTax", "运费含税")->pickOnly()->field("ShipTaxText")->notStored();
    Combo *cbbOrgName = combo("cbbOrgName", "所属公司")->pickOnly()->required();
    Edit *cbbPayment = edit("cbbPayment", "结算方式")->required()->maxChars(50);
    DateEdit *dtpDeliveryDate = dateEdit("dtpDeliveryDate", "要求交货")->required();
};

} // namespace quvex::purchasing
