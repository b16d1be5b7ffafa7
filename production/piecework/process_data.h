/*
 * Declares the window for piece-work scans, whose controls are created by member initialisers
 * before the constructor body arranges them.
 */
#pragma once

#include "shell/base/query_window.h"

namespace quvex::production {

/// The scans of piece-work: the office corrects their rates, cancels them, and prints what they earned in a month.
class TFrm_Process_Data : public QueryWindow
{
public:
    explicit TFrm_Process_Data(QWidget *owner);

private:
    Sql statement() const;
    Edit *rateEdit(const QString &name, const QString &caption, const QString &unit = {});
    void editRates(const DataRow &scan);
    void storeRates();
    void cancel(const DataRow &scan);
    void printMonth();

    // statement() compares the chosen text with the second item, so both places must change
    // together.
    Combo *cbbDateType = combo("cbbDateType", "", {"完工日期", "绩效日期"});
    DateRange m_period = dateRange("", 7);
    Edit *edtOrder = billNumberEdit("edtOrder", "合同编号");
    Lookup *cbbCust;

    // The part after "edt" is the name of the column that repriceScan writes, and editRates fills
    // the edit by its field name.
    Edit *edtQtyPrice = rateEdit("edtQtyPrice", "件数单价", "元/件");
    Edit *edtWtPrice = rateEdit("edtWtPrice", "重量单价", "元/公斤");
    Edit *edtAreaPrice = rateEdit("edtAreaPrice", "面积单价", "元/平方");
    Edit *edtProdFactor = rateEdit("edtProdFactor", "加工系数");
    Edit *edtSteelFactor = rateEdit("edtSteelFactor", "钢种系数");
    Edit *edtMachineFactor = rateEdit("edtMachineFactor", "机床系数");
    // Must stay below the six edits, because members are initialised in the order of declaration
    // and this panel takes their pointers.
    QWidget *pnlEdit =
        panel("pnlEdit", Column{FieldGrid{Row{edtQtyPrice, edtProdFactor}, Row{edtWtPrice, edtSteelFactor},
                                          Row{edtAreaPrice, edtMachineFactor}},
                                Row{Stretch{}, okButton("Button1", "确 定(&D)", [this] { storeRates(); })}});
};

} // namespace quvex::production
