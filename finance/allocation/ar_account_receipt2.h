#pragma once

#include "finance/common/controls.h"
#include "finance/common/partner.h"
#include "shell/base/query_window.h"

namespace quvex::finance {

/// Receives whole delivery notes of many customers at once.
class TFrm_Account_Receipt2 : public QueryWindow
{
public:
    explicit TFrm_Account_Receipt2(QWidget *owner);

private:
    Sql openNotes() const;
    void submit();
    void book();

    DateRange m_period = dateRange("记账日期", 30);
    Lookup *cbbCust = partnerBox(*this, "cbbCust", customers, requery());

    /// Under which the selected rows have been handed over.
    QString m_guid;
    DataSet dsSummary{"dsSummary"};
    const MoneyFields m_money = MoneyFields::ofReceipt(*this);
    Edit *edtDraftNo = edit("edtDraftNo", "汇票号码")->maxChars(50);
    Edit *edtRemark = edit("edtRemark", "摘要信息")->maxChars(400);
    QWidget *pnlReceipt = nullptr;
};

} // namespace quvex::finance
