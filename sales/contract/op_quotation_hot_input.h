#pragma once

#include "sales/contract/contract_editor.h"

namespace quvex::sales {

/// 热处理录入: contracts for treating, and perhaps squaring, steel that the customer brings. Weights and prices are
/// typed, and the contract is booked the moment it is submitted.
class TFrm_Quotation_Hot_Input : public ContractEditor
{
public:
    explicit TFrm_Quotation_Hot_Input(QWidget *owner);

private:
    NamedValues newLineValues() const override;
    void importLines(const QString &path) override;

    void lineLoaded(const DataRow &line, const DataRow &stored) override;
    void beginNew() override;
    void checkInput() override;
    void afterSubmit() override;
};

} // namespace quvex::sales
