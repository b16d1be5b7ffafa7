/*
 * Holds the queries and procedure calls behind monthly customer statements. The functions that
 * return Sql merely describe a list for a window to load, while the others go to the database at
 * once. Throughout, a statement id of 0 stands for rows on no statement, both in the month list
 * and in the rows offered for ticking. Months are stored as "yyyy-MM" text and periods as days, so
 * the helpers at the top convert between the two.
 */
#include "finance/statement/statement_store.h"

#include "platform/core/errors.h"
#include "shell/session/session.h"

namespace quvex::finance {

namespace {

// Year first and a two-digit month make text order equal calendar order, on which BETWEEN over
// ChkMonth depends: "2024-09" comes before "2024-10".
QString monthText(QDate date)
{
    return date.toString("yyyy-MM");
}

// For 17 March this adds 1 - 17 = -16 days and gives 1 March.
QDate firstDayOf(QDate month)
{
    return month.addDays(1 - month.day());
}

NamedValues bounds(const MonthRange &range)
{
    return {{"first", monthText(range.first)}, {"last", monthText(range.last)}};
}

} // namespace

Sql statementCustomers(const std::optional<MonthRange> &range, const QString &customerNumber)
{
    Conditions filter("EXISTS (SELECT 1 FROM V_Statement_Rows WHERE CustId = C.Id AND IsChk = 0)");
    if (range) {
        // Replaces the filter for open rows. Ledger rows are compared by day and statements by
        // month, so the range is bound in both forms: January to February 2024 gives 2024-01-01 to
        // 2024-02-29, the last day being the first of February plus a month less a day. The outer
        // brackets hold the OR together when the customer number is added as a further condition.
        filter = Conditions(R"((
            EXISTS (SELECT 1 FROM V_Statement_Rows WHERE CustId = C.Id AND BookDate BETWEEN :firstDay AND :lastDay)
            OR EXISTS (SELECT 1 FROM AR_Account_ChkReport WHERE CustId = C.Id AND ChkMonth BETWEEN :first AND :last)))",
                            bounds(*range)
                                + NamedValues{{"firstDay", firstDayOf(range->first)},
                                              {"lastDay", firstDayOf(range->last).addMonths(1).addDays(-1)}});
    }
    return {R"(
        SELECT C.Id AS CustId, C.CustNumber, C.CustAliasName, C.CustName
        FROM BS_Customer_List C
        WHERE :filter
        ORDER BY C.CustNumber)",
            {{"filter", filter.equals("C.CustNumber", customerNumber)}}};
}

// A statement without ledger rows is left out. The row for what is on none ignores the range, so
// old open rows still show up, and DISTINCT folds them into a single row. CustId is carried along
// because the list of rows below takes it from the month row.
Sql statementMonths(qint64 customerId, const MonthRange &range)
{
    return {R"(
        SELECT *
        FROM (SELECT R.Id AS ChkId, R.ChkMonth, R.BillNo, IIF(R.FileName <> '', '已回传', '未回传') AS ChkStatus,
                     R.FileName, R.CustId
              FROM AR_Account_ChkReport R
              WHERE R.CustId = :customerId AND R.ChkMonth BETWEEN :first AND :last
                AND EXISTS (SELECT 1 FROM AR_Account_List WHERE ChkId = R.Id)
              UNION ALL
              SELECT DISTINCT 0, '未对账', '', '', '', CustId
              FROM V_Statement_Rows
              WHERE CustId = :customerId AND IsChk = 0) M
        ORDER BY IIF(ChkId = 0, 0, 1), ChkId DESC)",
            bounds(range) + NamedValues{{"customerId", customerId}}};
}

// The LEFT JOIN keeps ledger rows that have no delivery note; their head columns are then null.
Sql statementRows(qint64 customerId, qint64 statementId)
{
    return {R"(
        SELECT A.Id, A.DeliveryNo, A.BookDate, A.QuoNumber, A.Qty, A.Weight, A.Amt, A.rcAmt, A.nrcAmt, A.icAmt,
               A.nicAmt, A.CreateTime, H.CreateBy, H.PaymentType, H.SalesMan, H.ReceiveBy
        FROM V_Statement_Rows A
        LEFT JOIN DV_Delivery_Head H ON H.Id = A.DeliveryId
        WHERE A.CustId = :customerId AND A.ChkId = :statementId
        ORDER BY A.BookDate, A.DeliveryNo)",
            {{"customerId", customerId}, {"statementId", statementId}}};
}

// For a new statement the list is IN (0, 0), which leaves just the free rows; for a stored one its
// own rows join them, already flagged through IsChk. There is no lower date, so what earlier
// months left open is offered again.
Sql rowsOfferedTo(qint64 customerId, qint64 statementId, QDate last)
{
    return {R"(
        SELECT Id, DeliveryId, DeliveryNo, QuoNumber, BookDate, Qty, Weight, Amt, IsTax, OrgName, IsChk AS Flag
        FROM V_Statement_Rows
        WHERE CustId = :customerId AND ChkId IN (0, :statementId) AND BookDate <= :last
        ORDER BY BookDate, DeliveryNo)",
            {{"customerId", customerId}, {"statementId", statementId}, {"last", last}}};
}

Statement proposedStatement(qint64 customerId)
{
    const QDate today = QDate::currentDate();
    // Today goes in as both dates, and the period is read back from the result under the same
    // names.
    const ProcedureResult period =
        callProcedure("Sp_Get_AR_CheckDate", {{"CustId", customerId}, {"DateBegin", today}, {"DateEnd", today}});
    const QDate end = period.value("DateEnd").toDate();
    // The month is that of the last day: a period from 26 February to 25 March belongs to March.
    // The id stays 0, which marks the statement as new.
    return {.month = end, .begin = period.value("DateBegin").toDate(), .end = end};
}

MonthRange statementPeriod(qint64 customerId, QDate month)
{
    // The period starts on the day after the previous month's closing date, so neighbouring months
    // leave no gap and share no day. With closings on 25 February and 25 March it runs from 26
    // February to 25 March.
    const DataRow period = queryRow(R"(
        SELECT DATEADD(DAY, 1, dbo.Fn_Closing_Date(DATEADD(MONTH, -1, :month), CheckDay)) AS First,
               dbo.Fn_Closing_Date(:month, CheckDay) AS Last
        FROM BS_Customer_List
        WHERE Id = :id)",
                                    {{"month", month}, {"id", customerId}});
    return {period.date("First"), period.date("Last")};
}

Statement storedStatement(qint64 id)
{
    const DataRow row =
        queryRow("SELECT BillNo, ChkMonth, BeginDate, EndDate FROM AR_Account_ChkReport WHERE Id = :id", {{"id", id}});
    if (!row)
        throw Error("对账单不存在，请刷新重试 ...");
    // The stored month has no day, so "2024-03" becomes 1 March 2024.
    return {id, row.text("BillNo"), QDate::fromString(row.text("ChkMonth"), "yyyy-MM"), row.date("BeginDate"),
            row.date("EndDate")};
}

StatementScope scopeOf(qint64 customerId, const Statement &statement)
{
    const ProcedureResult totals = callProcedure("Sp_Get_ChkReport_Data", {{"BillNo", statement.number}});
    // When the procedure refuses, the four totals are 0 and the statement can still be printed.
    const auto total = [&](const char *name) { return totals.refused() ? 0 : totals.number(name); };
    // The condition is put into the layout queries in place of :rows, so its alias A has to match
    // the ledger table's alias there.
    return {.partnerId = customerId,
            .rows = {"A.IsChk = 1 AND A.ChkId = :id", {{"id", statement.id}}},
            .begin = statement.begin,
            .end = statement.end,
            .totals = {{"nrcAmtBefore", total("nrcAmt")},
                       {"nicAmtBefore", total("nicAmt")},
                       {"rcAmtCurMonth", total("rcAmt")},
                       {"icAmtCurMonth", total("icAmt")}}};
}

ProcedureResult saveStatement(const Partner &customer, const Statement &statement, const std::vector<DataRow> &rows)
{
    // The ticked rows travel through a hand-over table, and the value that handOver returns tells
    // the procedure which ones belong to this call. Only the ledger id and the delivery number are
    // passed.
    std::vector<NamedValues> handed;
    for (const DataRow &row : rows)
        handed.push_back({{"BookId", row.id()}, {"DeliveryNo", row.text("DeliveryNo")}});

    // BillNo carries the existing number when a stored statement is rewritten; a proposed
    // statement has none yet.
    return callProcedure("Sp_AR_Make_ChkReport", byMe({{"Guid", handOver("AR_Account_ChkTemp", handed)},
                                                       {"CustId", customer.id},
                                                       {"CustNumber", customer.number},
                                                       {"ChkMonth", monthText(statement.month)},
                                                       {"BeginDate", statement.begin},
                                                       {"EndDate", statement.end},
                                                       {"OrgId", session().orgId},
                                                       {"OrgCode", session().orgCode},
                                                       {"BillNo", statement.number}}));
}

ProcedureResult cancelStatement(const QString &number)
{
    return callProcedure("Sp_AR_ChkReport_Cancel", byMe({{"BillNo", number}}));
}

void recordSignedCopy(const QString &number, const QString &fileName)
{
    // If the statement was deleted while the user was choosing a scan, the UPDATE matches no row,
    // and requireChange turns that into an error.
    SqlBatch()
        .add(R"(
            UPDATE AR_Account_ChkReport SET ReturnBy = :myEmpName, ReturnTime = GETDATE(), FileName = :fileName
            WHERE BillNo = :number)",
             {{"number", number}, {"fileName", fileName}})
        .requireChange("对账单不存在，请刷新重试 ...")
        .run();
}

} // namespace quvex::finance
