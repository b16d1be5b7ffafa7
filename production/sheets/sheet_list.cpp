/*
 * Gives the sheet windows their common list: contracts above, active lines below, filters and
 * print commands around them. A derived constructor calls start(), which builds the grids and runs
 * the first query; that query needs the derived kindCondition(), so the base constructor could not
 * do it. Printing a row collects the ticked lines, calls the derived print() and reads the list
 * again if a preview was shown.
 */
#include "production/sheets/sheet_list.h"

#include "admin/bills/bill_state.h"
#include "shell/session/lookups.h"

namespace quvex::production {

void SheetList::start(const Declaration &declaration)
{
    btnCust = lookup("btnCust", "客户编码", LookupCustomer())->onChange(requery());

    // printedBy is copied into the lambda because the declaration may be gone when a later query
    // runs.
    QueryList &contracts = addList("cxGrid1DBTableView1", declaration.contracts,
                                   [this, printedBy = declaration.printedBy] { return contractsSql(printedBy); });
    contracts.grid->onDoubleClick([this](const DataRow &contract) { printRow(contract); });
    m_lines = &addDetail(contracts, "tbLine", declaration.lines, [](const DataRow &contract) {
        return Sql("SELECT * FROM OP_Quotation_Line WHERE HeadId = :id AND IsActive = 1 ORDER BY LineNo",
                   {{"id", contract.id()}});
    });

    Row options{chkReprint, chkSplit};
    for (Check *option : declaration.options)
        options.add(option);
    Row commands{btnPrint};
    for (Button *command : declaration.commands)
        commands.add(command);
    arrange({m_booked, btnCust, edtOrder, options.add(queryButton())}, {commands.add(closeButton())});
    runQuery();
}

Sql SheetList::contractsSql(const QString &printedBy) const
{
    Conditions listed("A.ApproveStatus = :approved AND A.BookBy <> ''", {{"approved", admin::state::Approved}});
    // The column name is inserted as SQL, not as a value. Not yet printed means NULL or empty
    // there; a reprint needs a name in it.
    listed.days("A.BookTime", m_booked.first(), m_booked.last())
        .add(isReprint() ? ":printedBy <> ''" : "ISNULL(:printedBy, '') = ''", {{"printedBy", Sql("A." + printedBy)}})
        .equals("A.CustNumber", btnCust->text())
        .contains("A.QuoNumber", edtOrder->text())
        .add(kindCondition());
    return {"SELECT A.* FROM OP_Quotation_Head A WHERE :listed ORDER BY A.ApproveTime DESC", {{"listed", listed}}};
}

void SheetList::printRow(const DataRow &contract)
{
    QVariantList lineIds;
    if (chkSplit->isChecked()) {
        lineIds = idsOf(lineGrid()->selectedRows());
        // An empty list would mean the whole contract to print(), so split mode with nothing
        // ticked is refused.
        if (lineIds.isEmpty())
            refuseWithWarning("分单模式，未勾选任何项目！", lineGrid(), "提示");
    }
    if (print(contract, lineIds))
        refresh();
}

void SheetList::applySplitMode()
{
    lineGrid()->setSelection(chkSplit->isChecked() ? DataGrid::Selection::CheckBoxes : DataGrid::Selection::Cell);
}

} // namespace quvex::production
