#pragma once

#include "finance/common/partner.h"
#include "shell/base/query_window.h"

namespace quvex::finance {

/// A row for each partner and a column for each month, as a procedure returns them. A double click settles the row.
class MonthReport : public QueryWindow
{
protected:
    struct Kind
    {
        const PartnerKind &partners;
        /// Takes :partner, :date, and :salesMan and :type where the window has them.
        const char *call;
        /// Shows the partner's settling window; true when something was booked.
        bool (*settle)(qint64 partnerId);
        bool bySalesMan = false;
        QStringList types = {};
        bool followsPartner = false; ///< Choosing a partner runs the query.
        bool queriesOnOpen = false;  ///< Otherwise the grid has no columns until the first query.
    };

    MonthReport(QWidget *owner, const QString &name, const QString &caption, const Kind &kind);

private:
    void buildColumns();

    Combo *cbbSalesMan = nullptr;
    Combo *cbbType = nullptr;
    DateEdit *dtpMonth = monthEdit("dtpMonth", "截止月份");
};

/// Receivables.
struct TFrm_Account_Rpt : MonthReport
{
    explicit TFrm_Account_Rpt(QWidget *owner);
};

/// Amounts still to be invoiced.
struct TFrm_Tax_Rpt : MonthReport
{
    explicit TFrm_Tax_Rpt(QWidget *owner);
};

/// Payables.
struct TFrm_Payable_Rpt : MonthReport
{
    explicit TFrm_Payable_Rpt(QWidget *owner);
};

} // namespace quvex::finance
