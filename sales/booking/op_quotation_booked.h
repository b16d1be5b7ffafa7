/*
 * Declares the window with its controls, which create themselves in member initialisers and call
 * back into the private methods through lambdas.
 */
#pragma once

#include "shell/base/query_window.h"

namespace quvex::sales {

/// The approved contracts that wait to be booked, or those that have been.
class TFrm_Quotation_Booked : public QueryWindow
{
public:
    explicit TFrm_Quotation_Booked(QWidget *owner);

private:
    Sql statement() const;
    void switchList();
    void book(const DataRow &contract);
    void reopen(const DataRow &contract);
    void checkDeliveryDate() const;

    DateRange m_dates = dateRange("下单日期", 14);
    // Checked from the start, so the window opens on the contracts that wait.
    Radio *rbOpen = radio("rbOpen", "未下单")->initially(true)->onChange([this] { switchList(); });
    Radio *rbBooked = radio("rbBooked", "已下单")->onChange([this] { switchList(); });
    Button *btnEdit = button("btnEdit", "修改确认(&R)*", withFocusedRow([this](const DataRow &row) { reopen(row); }));
    Button *btnBook = button("btnBook", "下单确认(&O)", withFocusedRow([this](const DataRow &row) { book(row); }));

    // Must stay above pnlDate, whose initialiser puts this pointer into its layout; members are
    // initialised in the order of their declaration.
    DateEdit *dtpDate = dateEdit("dtpDate", "订单交期");
    QWidget *pnlDate =
        panel("pnlDate",
              Column{FieldGrid{Row{dtpDate}},
                     Row{Stretch{}, okButton("btnOK", "确 定(&D)", [this] { checkDeliveryDate(); }), cancelButton()}});
};

} // namespace quvex::sales
