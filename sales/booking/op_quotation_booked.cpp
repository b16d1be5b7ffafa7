/*
 * Shows contracts in two views, those that wait to be booked and those already booked, and lets
 * the clerk book or edit the focused one. The radio buttons choose the condition in statement(),
 * while switchList() sets the controls to match and runs the query. Booking and editing reload the
 * list afterwards, unless the clerk has backed out.
 */
#include "sales/booking/op_quotation_booked.h"

#include "admin/bills/bill_state.h"
#include "sales/booking/booked_change.h"
#include "sales/booking/booking.h"
#include "sales/print/contract_print.h"

namespace quvex::sales {

TFrm_Quotation_Booked::TFrm_Quotation_Booked(QWidget *owner)
    : QueryWindow(owner, "Frm_Quotation_Booked", "合同下单确认")
{
    QueryList &list = addList("cxGrid1DBTableView1",
                              {col("Id", "ID"), col("QuoNumber", "合同编号"), col("CustNumber", "客户编码"),
                               col("CustName", "客户名称"), col("CustLevel", "级别"), col("SalesMan", "销售员"),
                               col("DeliveryDate", "交货日期"), col("IsTax", "有表头"), col("CreateBy", "创建人"),
                               col("CreateTime", "创建时间")},
                              [this] { return statement(); });
    const auto view = [](const DataRow &contract) { ContractPrint().preview(contract.id()); };
    list.grid->onDoubleClick(view);
    list.grid->contextMenu()->addAction(action("muView", "查看合同明细", withFocusedRow(view)));

    arrange({Row{rbOpen, rbBooked}, m_dates, queryButton()}, {btnEdit->checksOwnRight(), btnBook, closeButton()});
    // Brings dates and booking button in line with the radio button checked at the start, and runs
    // the first query on the list declared above.
    switchList();
}

Sql TFrm_Quotation_Booked::statement() const
{
    Conditions listed;
    if (rbBooked->isChecked()) {
        listed.add("ApproveStatus = :approved AND BookBy <> ''", {{"approved", admin::state::Approved}})
            .days("CreateTime", m_dates.first(), m_dates.last());
    } else {
        // The date range plays no part here, so a contract waits in this view however old it is.
        listed.add(AwaitsBooking);
    }
    return {"SELECT * FROM OP_Quotation_Head A WHERE :listed ORDER BY Id", {{"listed", listed}}};
}

void TFrm_Quotation_Booked::switchList()
{
    enableAll({m_dates.begin, m_dates.end}, rbBooked->isChecked());
    btnBook->setEnabled(!rbBooked->isChecked());
    runQuery();
}

void TFrm_Quotation_Booked::book(const DataRow &contract)
{
    const QString number = contract.text("QuoNumber");
    // A contract created today skips the date panel; one created yesterday has its delivery date
    // confirmed or changed first.
    if (contract.date("CreateTime") == QDate::currentDate()) {
        if (!askAndBookContract(contract.id(), number))
            return;
    } else {
        // The date that was promised with the quotation may have passed meanwhile.
        dtpDate->setDate(contract.date("DeliveryDate"));
        if (!ShowPanelAsDialog(pnlDate, "请确认订单交期"))
            return;
        bookContract(contract.id(), number, dtpDate->date());
    }
    refresh();
}

void TFrm_Quotation_Booked::checkDeliveryDate() const
{
    // Runs when the panel's OK button is pressed. Today itself passes.
    if (dtpDate->date() < QDate::currentDate())
        refuseWithError("订单交期不能小于当天！", dtpDate, "提示");
}

void TFrm_Quotation_Booked::reopen(const DataRow &contract)
{
    if (editBookedContract(btnEdit, contract))
        refresh();
}

} // namespace quvex::sales
