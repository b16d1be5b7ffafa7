#pragma once

#include "shell/base/query_window.h"

namespace quvex::production {

/// The booked contracts whose sheets of one kind are still to be printed or, with "重印*", have been; below them the
/// active lines of the focused one. With "分单列印" the user ticks the lines to print. A window ends its constructor
/// with `start()`.
class SheetList : public QueryWindow
{
protected:
    struct Declaration
    {
        QString printedBy; ///< The head's column that the first print fills: "OrderPrintBy".
        GridColumns contracts;
        GridColumns lines;
        QList<Check *> options = {};   ///< After "分单列印".
        QList<Button *> commands = {}; ///< After "列 印".
    };

    using QueryWindow::QueryWindow;

    /// Lays the window out and runs the query.
    void start(const Declaration &declaration);

    /// The condition that a head A of OP_Quotation_Head is of this list's kind.
    virtual Sql kindCondition() const = 0;
    /// `lineIds` is empty for the whole contract. Return true when a preview was shown; the list is then read again.
    virtual bool print(const DataRow &contract, const QVariantList &lineIds) = 0;

    bool isReprint() const { return chkReprint->isChecked(); }
    DataGrid *lineGrid() const { return m_lines->grid; }

    DateRange m_booked = dateRange("下单日期", 7);
    Button *btnPrint = button("btnPrint", "列 印(&P)", withFocusedRow([this](const DataRow &row) { printRow(row); }));

private:
    Sql contractsSql(const QString &printedBy) const;
    void printRow(const DataRow &contract);
    void applySplitMode();

    QueryList *m_lines = nullptr;
    Lookup *btnCust = nullptr;
    Edit *edtOrder = billNumberEdit("edtOrder", "合同编号")->chars(13);
    Check *chkReprint = check("chkReprint", "重印*")->disabledWhenRefused()->onChange(requery());
    Check *chkSplit = check("chkSplit", "分单列印")->onChange([this] { applySplitMode(); });
};

} // namespace quvex::production
