#pragma once

#include "delivery/note/note_printer.h"
#include "shell/base/query_window.h"
#include "shell/session/lookups.h"

namespace quvex::delivery {

/// The delivery notes of a period, note by note and line by line.
class TFrm_Delivery_Qry : public QueryWindow
{
public:
    explicit TFrm_Delivery_Qry(QWidget *owner);

private:
    Conditions filter() const;
    void preview(const DataRow &row);
    void printDetail();
    void editRemark();
    void showAnalysis();

    DateRange m_created = dateRange("创建日期", 7);
    Lookup *btnCust = lookup("btnCust", "客户编码", LookupCustomer());
    QueryList &m_summary;
    QueryList &m_detail;
    PrintJob m_detailReport{"delivery3"};
};

} // namespace quvex::delivery
