/*
 * Declares the report window, whose controls call its private methods through lambdas and whose
 * date range, customer and number fields feed the query.
 */
#pragma once

#include "shell/base/query_window.h"
#include "shell/print/print_job.h"

namespace quvex::sales {

/// The lines of booked contracts with their prices.
class TFrm_Quotation_Booked_Qry : public QueryWindow
{
public:
    explicit TFrm_Quotation_Booked_Qry(QWidget *owner);

private:
    GridColumns columns();
    Sql statement() const;
    void showAnalysis();
    void printSalesReport();
    void reopen(const DataRow &line);
    void remove(const DataRow &line);

    PrintJob m_job{"booked"};
    DateRange m_booked = dateRange("下单日期", 14);
    // Created in the constructor's initialiser list, unlike the other controls, which are created
    // here.
    Lookup *cbbCust;
    Edit *edtOrder = billNumberEdit("edtOrder", "合同编号");
    Button *btnEdit = button("btnEdit", "修改(&E)*", withFocusedRow([this](const DataRow &line) { reopen(line); }));
    Action *muDelete =
        action("muDelete", "整单删除(&D)*", withFocusedRow([this](const DataRow &line) { remove(line); }));
};

} // namespace quvex::sales
