#pragma once

#include "platform/ui/grid/data_tree.h"
#include "purchasing/stock/piece_store.h"
#include "shell/base/query_window.h"

namespace quvex::purchasing {

/// What has left the stock, beside the tree of all pieces that came from the same received one.
class TFrm_Steel_Out_Qry : public QueryWindow
{
public:
    explicit TFrm_Steel_Out_Qry(QWidget *owner);

private:
    IssueFilter filter() const;
    void readIssues();
    void follow(const DataRow &issue);
    void ShowPieceTree(qint64 ivId);
    void confirmCancellation();

    /// False while the lists are being read.
    bool IsOpend = true;
    QueryList *m_orderIssues;
    QueryList *m_steelIssues;
    DataSet dsTree{"dsTree"};
    DataTree *m_tree;

    DateRange m_issued = dateRange("操作日期", 30);
    Edit *edtIVNumber = billNumberEdit("edtIVNumber", "材料编号");
    Edit *edtOrderNo = billNumberEdit("edtOrderNo", "订单编号");
    Edit *edtReason = edit("edtReason", "取消原因")->maxChars(50)->chars(40);
    QWidget *pnlCancel;
};

} // namespace quvex::purchasing
