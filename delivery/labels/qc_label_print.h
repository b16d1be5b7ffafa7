/*
 * Declares the label window with its controls built by member initialisers. These run in the order
 * of declaration, before the constructor's body arranges the controls, so a panel has to stand
 * below the fields it contains.
 */
#pragma once

#include "production/completion/shipping_labels.h"
#include "shell/base/query_window.h"
#include "shell/print/print_job.h"

namespace quvex::delivery {

/// Prints shipping labels for finished pieces, one for each or one for several, and counts the pieces labelled.
class TFrm_Label_Print : public QueryWindow
{
public:
    explicit TFrm_Label_Print(QWidget *owner);

private:
    Sql statement() const;
    std::vector<DataRow> tickedRows() const;
    int piecesToLabel(const DataRow &completion) const;
    void printLabels();
    std::optional<int> askForPieces(int most);
    void clearRecord(const DataRow &completion);
    void addContract();
    void acceptContract();

    PrintJob m_job{production::ShippingLabels::ReportKind};
    DateRange m_completed = dateRange("完工日期", 7);
    Edit *edtOrder = billNumberEdit("edtOrder", "订单编号");
    // Queries again at once, because statement() reads this box; rows of the other list must not
    // stay on show.
    Check *chkReprint = check("chkReprint", "重印")->onChange(requery());
    // Ticked at first, which lets several rows be printed together.
    Check *chkSingle = check("chkSingle", "单件")->initially(true);

    Spin *edtQty = spin("edtQty", "件数", 1);
    // Holds edtQty, so it must stay below it.
    QWidget *pnlQty = panel("pnlQty", Column{FieldGrid{edtQty}, Row{Stretch{}, okButton("btnPrint2", "列 印(&P)")}});

    Combo *cbbOrder2 = combo("cbbOrder2", "订单编号")->chars(20);
    // The OK button runs acceptContract(), so the checks and the switching on happen from within
    // the panel.
    QWidget *pnlNew =
        panel("pnlNew",
              Column{FieldGrid{cbbOrder2}, Row{Stretch{}, okButton("btnNew", "确 定", [this] { acceptContract(); })}});
};

} // namespace quvex::delivery
