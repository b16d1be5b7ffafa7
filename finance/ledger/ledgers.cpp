/*
 * Supplies the two concrete ledgers: what customers owe and what is owed to suppliers. Each
 * constructor hands the base a Kind with its table, texts and statement filler, adds its columns
 * and ends with start(), which runs the first query through the ledgerRows() override. Both tables
 * use the names rcAmt, nrcAmt, icAmt and BookDate, which lets the base filter and change them with
 * the same conditions. Receivables go further: they show the receipts under a row, hide rows
 * before the customer's opening date and recalculate that date when a book date moves.
 */
#include "finance/ledger/ledgers.h"

#include "shell/session/session.h"

namespace quvex::finance {

namespace {

// Starts from the receipt lines, because one receipt can be spread over several ledger rows. If a
// receipt has lines of 300 and 200 on two rows, the detail of the first row shows 300.
Sql receiptsOn(const DataRow &row)
{
    // The ledger row and the receipt both have a CreateTime, so the row's own is renamed BookTime
    // to keep the two columns apart.
    return {R"(
        SELECT A.DeliveryNo, A.CreateTime AS BookTime, H.CreateTime, H.CreateBy, A.CustNumber, C.CustAliasName,
               H.PaymentType, H.rcBank, L.rcAmt, L.DiffDesc, H.Remark
        FROM AR_Receipt_Line L
        JOIN AR_Receipt_Head H ON H.Id = L.HeadId
        JOIN AR_Account_List A ON A.Id = L.BookId
        LEFT JOIN BS_Customer_List C ON C.Id = A.CustId
        WHERE L.BookId = :id
        ORDER BY L.Id)",
            {{"id", row.id()}}};
}

} // namespace

// The settled and invoiced texts are shown when a book date may not be changed, and noPartner when
// a statement is asked for without a known customer.
TFrm_Account_List::TFrm_Account_List(QWidget *owner)
    : LedgerWindow(owner, "Frm_Account_List", "应收账款查询",
                   {.partners = customers,
                    .table = "AR_Account_List",
                    .onlyOpenCaption = "未收款",
                    .settled = "已产生收款信息，不可修改！",
                    .invoiced = "已产生开票信息，不可修改！",
                    .noPartner = "未选择对账客户！",
                    .reportKind = "account",
                    .fillStatement = fillCustomerStatement})
{
    QueryList &ledger = addLedger({col("Id", "ID").hidden(),
                                   numberColumn(customers).count("共0行"),
                                   aliasColumn(customers),
                                   nameColumn(customers).hidden(),
                                   col("BookDate", "记账日期"),
                                   col("DeliveryNo", "送货单号"),
                                   col("QuoNumber", "合同编号"),
                                   col("IsTax", "有表头"),
                                   piecesColumn(),
                                   weightColumn(),
                                   amountColumn("Amt", "应收金额"),
                                   amountColumn("rcAmt", "已收金额"),
                                   amountColumn("nrcAmt", "未收金额"),
                                   amountColumn("icAmt", "已开发票"),
                                   amountColumn("nicAmt", "未开发票"),
                                   col("PaymentType", "结算方式"),
                                   col("SalesMan", "销售员"),
                                   col("ReceiveBy", "收单人"),
                                   col("IsChk", "已对账"),
                                   col("rcDesc", "收款摘要"),
                                   col("OrgName", "所属公司"),
                                   col("CreateBy", "创建人"),
                                   col("CreateTime", "创建时间")});
    // Ties a second list to the ledger: receiptsOn() turns a ledger row into the query for its
    // receipts.
    addDetail(ledger, "tbReceipts",
              {col("DeliveryNo", "送货单号"), col("BookTime", "收单时间"), col("CreateTime", "收款时间"),
               col("CreateBy", "收款人"), numberColumn(customers), aliasColumn(customers),
               col("PaymentType", "收款方式"), col("rcBank", "收款银行"), amountColumn("rcAmt", "收款金额"),
               col("DiffDesc", "差异原因"), col("Remark", "备注信息")},
              receiptsOn)
        .titled("收款明细");
    // Stays last, as it lays out and fills the lists added above. The virtual calls already reach
    // this class, because its constructor body is running.
    start();
}

// Names come from the delivery note where there is one and otherwise from the customer's record.
// An opening entry has DeliveryId 0 and no note, so the outer join keeps it in the list.
Sql TFrm_Account_List::ledgerRows(Conditions filter, const QString &number) const
{
    // The brackets hold the OR together when the other conditions are joined to it with AND;
    // without them a matching contract number would let in rows outside the chosen period or
    // partner.
    filter.addIf(!number.isEmpty(), "(A.DeliveryNo LIKE :number OR H.QuoNumber LIKE :number)",
                 {{"number", containing(number)}});
    // Rows before the customer's InitDate are left out. With InitDate 2024-03-31 a row of
    // 2024-03-30 is hidden and one of 2024-03-31 is shown. A customer without the date, or a row
    // without a stored customer, falls back to 1900-01-01 and so loses no later row.
    return {R"(
        SELECT A.*, ISNULL(H.CustName, C.CustName) AS CustName,
               ISNULL(H.CustAliasName, C.CustAliasName) AS CustAliasName, H.PaymentType, H.SalesMan, H.ReceiveBy
        FROM AR_Account_List A
        LEFT JOIN DV_Delivery_Head H ON H.Id = A.DeliveryId
        LEFT JOIN BS_Customer_List C ON C.Id = A.CustId
        WHERE A.BookDate >= ISNULL(C.InitDate, '1900-01-01') AND :filter
        ORDER BY A.BookDate, A.Id)",
            {{"filter", filter}}};
}

// Replaces the base method to add a step on either side of the same guarded update.
void TFrm_Account_List::saveBookDate(const DataRow &row, QDate date)
{
    // Called before the update, while the row still has its old book date, with the user and the
    // reason for the change.
    callProcedure("Sp_AR_Backup", {{"Id", session().orgId},
                                   {"EmpCode", session().empCode},
                                   {"EmpName", session().empName},
                                   {"Remark", "修改记账日期"},
                                   {"BookId", row.id()}});
    // The row may be an opening entry, which would hide itself by moving before the date that it sets.
    bookDateChange(row, date).add("EXEC Sp_Calculate_InitDate :id", {{"id", row.id("CustId")}}).run();
}

// Has no receipts list and keeps the base saveBookDate(), so a change of book date here is the
// guarded update alone.
TFrm_Payable_List::TFrm_Payable_List(QWidget *owner)
    : LedgerWindow(owner, "Frm_Payable_List", "应付账款查询",
                   {.partners = suppliers,
                    .table = "AP_Account_List",
                    .onlyOpenCaption = "未付款",
                    .settled = "已产生付款信息，不可修改！",
                    .invoiced = "已产生收票信息，不可修改！",
                    .noPartner = "未选择对账供应商！",
                    .reportKind = "payable",
                    .fillStatement = fillSupplierStatement})
{
    addLedger({col("Id", "ID"), numberColumn(suppliers).count("共0行"), aliasColumn(suppliers), col("IsTax", "有表头"),
               col("BookDate", "记账日期"), col("BillNo", "单据编号"), col("BillType", "单据类型"), piecesColumn(),
               weightColumn().format("0.##").sum(), amountColumn("Amt", "应付金额"), amountColumn("rcAmt", "已付金额"),
               amountColumn("nrcAmt", "未付金额"), amountColumn("icAmt", "已收发票"),
               amountColumn("nicAmt", "未收发票"), col("CreateBy", "创建人"), col("CreateTime", "创建时间")});
    start();
}

// A payable has one number to search, so the condition goes straight onto the filter. The outer
// join keeps rows whose supplier is not on record, with empty names.
Sql TFrm_Payable_List::ledgerRows(Conditions filter, const QString &number) const
{
    return {R"(
        SELECT A.*, S.SupName, S.SupAliasName
        FROM AP_Account_List A
        LEFT JOIN BS_Supplier_List S ON S.Id = A.SupId
        WHERE :filter
        ORDER BY A.BookDate, A.Id)",
            {{"filter", filter.contains("A.BillNo", number)}}};
}

} // namespace quvex::finance
