#pragma once

#include "purchasing/stock/piece_correction.h"
#include "purchasing/stock/stock_labels.h"
#include "shell/base/query_window.h"

namespace quvex::purchasing {

/// The lines of approved receipts. Until something is cut from its piece, a line can be corrected or cancelled here.
class TFrm_Steel_In_Qry : public QueryWindow
{
public:
    explicit TFrm_Steel_In_Qry(QWidget *owner);

private:
    void correct(const DataRow &line);
    void cancel(const DataRow &line);

    DateRange m_received = dateRange("入库日期", 14);
    PieceCorrection m_correction{*this};
    StockLabels m_labels{*this};
};

/// The pieces in stock.
class TFrm_Steel_On_Hand : public QueryWindow
{
public:
    explicit TFrm_Steel_On_Hand(QWidget *owner);

private:
    void showPrices(bool shown);
    void issue(const DataRow &piece);

    Combo *cbbSteelCode = combo("cbbSteelCode", "钢种编码");
    Combo *cbbSteelType = combo("cbbSteelType", "钢材类型");
    Check *chkPrice = check("chkPrice", "显示单价*")->disabledWhenRefused();
    StockLabels m_labels{*this};
};

} // namespace quvex::purchasing
