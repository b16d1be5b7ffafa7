/*
 * Declares the entry window for outsourcing orders. The overrides let the bill editor show an
 * order, begin a new one, check the input and save head and lines, while the private steps handle
 * the supplier and the picked lines. Most input fields are created by member initializers, so they
 * exist before the constructor body runs.
 */
#pragma once

#include "admin/bills/bill_editor.h"

namespace quvex::purchasing {

/// Enters the orders that send lines of booked contracts to an outside processor.
class TFrm_Order_Out_Input : public admin::BillEditor
{
public:
    explicit TFrm_Order_Out_Input(QWidget *owner);

private:
    void declareHead();
    void declareLines();

    void showHead(const DataRow &bill) override;
    void beginNew() override;
    void checkInput() override;
    NamedValues headValues() const override;
    // Head id and number arrive as SQL rather than as plain values.
    void writeLines(SqlBatch &batch, const Sql &headId, const Sql &number) override;
    void afterSubmit() override;

    void requireType() const;
    void requireCompany() const;
    void takeSupplier();
    void addLines();
    void renumberLines();

    qint64 m_supplierId = 0;

    // Has no initializer, so the constructor must set it before anything reads it.
    Lookup *cbbSupNumber;
    Edit *edtSupName = edit("edtSupName", "供应名称")->required()->maxChars(100);
    Edit *edtSupAliasName = edit("edtSupAliasName", "供应简称")->maxChars(50);
    Edit *edtPaymentType = edit("edtPaymentType", "结算方式")->maxChars(50);
    Combo *cbbExProdType = combo("cbbExProdType", "外发类型")->pickOnly()->required();
    Combo *cbbTax = combo("cbbTax", "表单样式")->pickOnly()->required()->notStored();
    Combo *cbbOrgName = combo("cbbOrgName", "所属公司")->pickOnly()->required();
    DateEdit *dtpExProdDate = dateEdit("dtpExProdDate", "外发日期");
    DateEdit *dtpDeliveryDate = dateEdit("dtpDeliveryDate", "要求交期");
};

} // namespace quvex::purchasing
