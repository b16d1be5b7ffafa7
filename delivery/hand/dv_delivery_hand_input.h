#pragma once

#include "admin/bills/bill_editor.h"
#include "basedata/steel/steel_catalogue.h"
#include "sales/contract/customer_head.h"

namespace quvex::delivery {

/// Enters returns, disputes, adjustments and other deliveries that come from no contract.
class TFrm_Delivery_Hand_Input : public admin::BillEditor
{
public:
    explicit TFrm_Delivery_Hand_Input(QWidget *owner);

protected:
    void showHead(const DataRow &bill) override { m_head.show(bill); }
    void beginNew() override;
    void checkInput() override;
    NamedValues headValues() const override;
    NamedValues lineValues(const DataRow &line, int position) const override;
    void afterSubmit() override;

private:
    GridColumns lineColumns();
    void followChange(const DataRow &line, const QString &column);
    void calculate(const DataRow &line);
    /// Null unless the line has a listed code, spelt as listed.
    const basedata::TSteels *steelOf(const DataRow &line) const;
    void checkLine(const admin::LineCheck &line) const;

    basedata::SteelCatalogue m_steels{basedata::activeSteels()};
    sales::CustomerHead m_head{*this, [](const DataRow &) {}};
    Combo *cbbBillType = combo("cbbBillType", "单据类型", {"退货单", "送货单", "异议单", "调账单"})->required();
};

} // namespace quvex::delivery
