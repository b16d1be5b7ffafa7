/*
 * Declares the report window for booked lines; its filters and buttons are built by member
 * initialisers, and the constructor connects them.
 */
#pragma once

#include "shell/base/query_window.h"
#include "shell/print/print_job.h"

namespace quvex::production {

/// The lines of booked contracts with their progress, without prices.
class TFrm_Order_Qry : public QueryWindow
{
public:
    explicit TFrm_Order_Qry(QWidget *owner);

private:
    Sql statement() const;
    void correct(const DataRow &line);

    // Kept as a member because the handler of the print button uses it long after the constructor
    // has ended.
    PrintJob m_job{"orderlist"};
    DateRange m_booked = dateRange("下单日期", 14);
    Lookup *cbbCust;
    Edit *edtOrder = billNumberEdit("edtOrder", "订单编号");
    Button *btnEdit = button("btnEdit", "修改(&E)*")->checksOwnRight();
    Action *muDelete = action("muDelete", "整单删除(&D)*")->checksOwnRight();
};

} // namespace quvex::production
