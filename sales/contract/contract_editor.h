#pragma once

#include "admin/bills/bill_editor.h"
#include "basedata/steel/steel_catalogue.h"
#include "sales/contract/customer_head.h"
#include "sales/import/line_sheet.h"
#include "sales/lines/contract_line.h"

namespace quvex::sales {

struct Charge;
struct ColumnSources;
struct LineChanges;
class LineTable;

/// What the editors of sales contracts and of heat-treatment contracts have in common: the customer's head, and lines
/// that are numbered, locked by their use, copied, filled down, imported, and followed by the contract's fees.
class ContractEditor : public admin::BillEditor
{
protected:
    /// How the two kinds differ, as far as that is data.
    struct Traits
    {
        const admin::BillKind &kind;
        QString caption;
        int daysToDelivery;
        basedata::SteelOrder steelOrder;
        const LineTable &lines;
        const Charge &feeCharge; ///< In whose columns the contract's fees show.
        CustomerHead::Names headNames = CustomerHead::Names::Listed;
        bool focusesCustomerOnNew = true; ///< Else the first line's steel.
    };

    ContractEditor(QWidget *owner, const Traits &traits);

    /// The list of this organisation's contracts, found by customer or number.
    static List contractList(const GridColumns &columns);
    /// Declares head and lines. `tip` stands at the end of the head, and may be null.
    void setParts(const ColumnSources &sources, const LayoutItem &buttons, QWidget *tip = nullptr);

    // Hooks

    /// The customer has been picked, or a contract has brought its own.
    virtual void customerChanged() {}
    /// The clerk has picked him. No row when he is not active.
    virtual void customerPicked(const DataRow & /*customer*/) {}
    /// What a new line starts with, beyond its number and its Guid.
    virtual NamedValues newLineValues() const = 0;
    virtual void importLines(const QString &path) = 0;

    void showHead(const DataRow &bill) override;
    std::vector<Sql> readWithLines(const Sql &id) const override;
    void linesLoaded(const std::vector<Rows> &readWithLines) override;
    void beginNew() override;
    NamedValues headValues() const override;
    void writeLines(SqlBatch &batch, const Sql &headId, const Sql &number) override;
    void writeDeletion(SqlBatch &batch) override;

    // For the two editors

    bool isRevising() const { return billState() == admin::state::Revising; }
    ShownFields shownFields() const;
    /// Whether the line's state keeps the clerk from writing `field`.
    bool isLocked(const DataRow &line, const QString &field) const;
    /// Whether he may write it, by any means. The weight is his only on a line that is weighed by hand.
    bool mayWrite(const DataRow &line, const QString &field, bool isHandWt) const;

    void requireDeliveryDate() const;
    /// What the workshop has finished stays with the customer for whom it was made.
    void requireSameCustomer() const;

    void appendLine();
    /// F6. A quantity up to `placeholderQty` is written over.
    void fillDownFocusedColumn(int placeholderQty,
                               const std::function<void(const DataRow &, const QString &)> &written);
    /// F8. The copy is a new line whose amount is −1, which no save accepts, until it has been worked out.
    DataRow copyFocusedLine(const QString &column);
    /// Checks a workbook and, if every row passes, hands its lines to `append`. `order` is asked for size texts only.
    void importSheet(LineSheet sheet, const std::function<SizeOrder()> &order,
                     const std::function<void(const std::vector<NamedValues> &)> &append);

    const basedata::SteelCatalogue m_steels;
    CustomerHead m_head;
    Button *const btnInsert;
    Button *const btnDelItem;
    Button *const btnLImport;
    Action *const muOther;

private:
    void takeCustomer(const DataRow &customer);
    void showCustomer();
    void deleteFocusedLine();
    void editContractFees();
    LineChanges lineChanges() const;

    const Traits m_traits;
    Combo *const cbbSalesArea;
    QVariantList m_droppedFees; ///< Ids of the contract's fees that the clerk deleted from the lines.
};

} // namespace quvex::sales
