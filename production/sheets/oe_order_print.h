/*
 * Declares the window that lists contracts for the order sheets: it supplies the kind of contract
 * and the printing to SheetList, and its own commands act on the focused contract.
 */
#pragma once

#include "production/sheets/order_rpt.h"
#include "production/sheets/sheet_list.h"

namespace quvex::production {

/// The workshop's inbox of booked contracts: of sales contracts, or with the Tag 1 of heat-treatment contracts.
class TFrm_Order_Print : public SheetList
{
public:
    explicit TFrm_Order_Print(QWidget *owner);

protected:
    Sql kindCondition() const override;
    bool print(const DataRow &contract, const QVariantList &lineIds) override;
    bool event(QEvent *event) override;

private:
    void showKind();
    void reopen(const DataRow &contract);
    void remove(const DataRow &contract);
    void markPrinted(const DataRow &contract);

    OrderRpt m_sheets;
    // Stays false until a Tag of 1 arrives, so the first query lists sales contracts.
    bool m_listsHeatContracts = false;
    // Ticked at first: lines whose pieces have all been sent out for a sheet's work are left off
    // that sheet.
    Check *chkNotExProd = check("chkNotExProd", "不含外发")->initially(true);
    Button *btnEdit = button("btnEdit", "修 改(&E)*", withFocusedRow([this](const DataRow &row) { reopen(row); }));
    Action *muDelete = action("muDelete", "取消订单*", withFocusedRow([this](const DataRow &row) { remove(row); }));
    Action *muPrinted =
        action("muPrinted", "更改状态", withFocusedRow([this](const DataRow &row) { markPrinted(row); }));
};

} // namespace quvex::production
