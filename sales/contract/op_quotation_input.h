#pragma once

#include "sales/contract/contract_editor.h"
#include "sales/contract/line_fields.h"
#include "sales/fees/fees.h"
#include "sales/lines/line_entry.h"
#include "sales/lines/pricing_store.h"

namespace quvex::sales {

/// 销售合同录入: where sales contracts are typed, priced, saved, submitted and booked. See docs/contracts.md.
class TFrm_Quotation_Input : public ContractEditor
{
public:
    explicit TFrm_Quotation_Input(QWidget *owner);

private:
    // The contract as a whole: op_quotation_input.cpp

    void declareList();
    void publishFlowValues();
    void LoadSalesTypes(qint64 customerId);

    void customerChanged() override;
    void customerPicked(const DataRow &customer) override;
    void updateControls() override;
    void beginEdit() override;
    void checkInput() override;
    void guardEdit(SqlBatch &batch) const override;
    NamedValues headValues() const override;
    void writeLines(SqlBatch &batch, const Sql &headId, const Sql &number) override;
    void writeDeletion(SqlBatch &batch) override;
    void beforeSubmitQuestion() override;
    void beforeSubmit() override;
    void book();

    // Its lines: op_quotation_input_lines.cpp

    void declareLines();
    LineContext lineContext() const;
    /// Runs a command that calculates lines, then tells the clerk what the price list had to say.
    void calculating(const std::function<void(const LineContext &)> &command);

    NamedValues newLineValues() const override;
    void importLines(const QString &path) override;

    void recalculateFocusedLine();
    void fillDownAndCalculate();
    void copyLineForOtherSize();
    void addBlankLines();
    void PasteClipboardLines();
    void editLineFees(const DataRow &line);
    void exportLines();

    SalesTypes m_salesTypes = salesTypesOf(0);
    StoredPriceList m_priceList;
    LineCalculator m_calculator{m_steels, m_priceList};
    LineEntry m_entry{m_steels, m_salesTypes, m_calculator, salesLines().consequences()};
    UnsavedFees m_unsavedFees;

    Button *btnPreview = button("btnPreview", "预览(&P)");
    Button *btnBook = button("btnBook", "下单(&Q)", [this] { book(); });
    Action *muRefresh = action("muRefresh", "刷新当前", [this] { recalculateFocusedLine(); });
    Picture *imgHint = picture("imgHint")->fixedSize(20, 20);
};

} // namespace quvex::sales
