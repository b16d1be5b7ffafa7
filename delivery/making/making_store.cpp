/*
 * Builds the SQL behind the making of delivery notes and runs the updates that go with it. A head
 * row from one of the three lists steers the rest: its CustId and QuoId choose the completions to
 * show, the ones to tick and the scope of the note. Ticks are written to IsSelect in
 * OE_Order_Complete, and makeNote passes no completion ids, so the ticking has to come first. The
 * Waiting condition makes the waiting lists and the ticks agree on what still needs a note.
 */
#include "delivery/making/making_store.h"

#include "production/completion/completion_store.h"
#include "shell/session/session.h"

namespace quvex::delivery {

namespace {

// Names the alias C, so a statement that uses it must call the table OE_Order_Complete C. A
// completion stops matching as soon as it has a delivery number, even while IsDelivery is still 0.
constexpr char Waiting[] = "C.IsDelivery = 0 AND C.DeliveryNo = ''";

Conditions bookedContracts(const WaitingFilter &filter)
{
    return Conditions("H.OrgId = :myOrgId AND H.ApproveStatus = '已审核' AND H.BookBy <> ''")
        .contains("H.QuoNumber", filter.contractNumber);
}

/// The lines "L" of the contracts "H" that pass `filter`, each with its pieces that are not finished. Delivered
/// lines have none, and are most of the table.
Sql openPieces(const Sql &filter)
{
    // A line without completions has a NULL sum, and without ISNULL its open count would be NULL
    // too. With 10 pieces ordered and 4 completed, unQty is 6.
    return {R"(
        SELECT H.Id AS QuoId, H.CustId, L.Id AS LineId,
               L.Qty - (SELECT ISNULL(SUM(Qty), 0) FROM OE_Order_Complete WHERE LineId = L.Id) AS unQty
        FROM OP_Quotation_Head H
        JOIN OP_Quotation_Line L ON L.HeadId = H.Id
        WHERE L.QuoStatus <> '已送货' AND :filter)",
            {{"filter", filter}}};
}

// `lines` is applied inside, line by line, before the pieces are summed per contract; `wanted` is
// applied afterwards and can therefore use P.unQty. Open counts of 6 and 2 on two lines make one
// row with 8. A contract none of whose lines pass gets no row.
Sql contracts(const Conditions &lines, const WaitingFilter &filter, const Sql &wanted)
{
    return {
        R"(
        SELECT H.Id, H.Id AS QuoId, H.QuoNumber, H.CustId, H.CustNumber, H.CustName, H.PaymentType, H.CustPo,
               H.BookTime, H.DeliveryRemark, P.unQty
        FROM (SELECT QuoId, SUM(unQty) AS unQty FROM (:pieces) Lines GROUP BY QuoId) P
        JOIN OP_Quotation_Head H ON H.Id = P.QuoId
        WHERE :wanted
        ORDER BY H.QuoNumber)",
        {{"pieces",
          openPieces(Conditions(lines).add("L.QuoStatus <> '已取消'").equals("H.CustNumber", filter.customerNumber))},
         {"wanted", wanted}}};
}

// For "H.Id" and "QuoId" the text starts H.Id IN (SELECT C.QuoId FROM OE_Order_Complete C. Both
// names go into the statement as they are, so pass only column expressions written in the code.
Sql havingWaiting(const QString &column, const QString &completionColumn)
{
    return column + " IN (SELECT C." + completionColumn + " FROM OE_Order_Complete C WHERE " + Waiting + ")";
}

// A customer row carries QuoId 0, which nullIfZero turns into null so that no contract with the id
// 0 is looked for. Listing the completions and ticking them all use these same conditions; change
// them here for both.
Conditions completionsOf(const DataRow &head)
{
    return Conditions(Waiting).equals("C.CustId", head.id("CustId")).equals("C.QuoId", nullIfZero(head.id("QuoId")));
}

// The callers build their conditions on Waiting, so a completion that has got onto a note since
// the list was loaded keeps its IsSelect.
void tick(const Conditions &completions, bool ticked)
{
    execute("UPDATE C SET IsSelect = :ticked FROM OE_Order_Complete C WHERE :which",
            {{"ticked", ticked}, {"which", completions}});
}

} // namespace

Sql waitingCustomers(const WaitingFilter &filter)
{
    // The contracts with lines neither delivered nor cancelled are few and an index lists them, so the statement
    // starts there and reaches each head by its key. The "+" keeps the engine from starting at the heads of the
    // waiting customers instead, which are all their years of contracts.
    const Conditions heads = Conditions("H.OrgId = :myOrgId AND H.ApproveStatus + '' = '已审核' AND H.BookBy <> ''")
                                 .contains("H.QuoNumber", filter.contractNumber)
                                 .add(havingWaiting("H.CustId + 0", "CustId"));
    // DISTINCT gives each contract once before its lines are joined again. Without it a contract
    // with three open lines of 2 pieces each would count 18 instead of 6. Id and CustId both hold
    // the customer's id and QuoId is 0, which lets the row serve as a head like a contract row.
    return {R"(
        SELECT K.Id, K.Id AS CustId, 0 AS QuoId, K.CustNumber, K.CustName, K.PaymentType, P.unQty
        FROM (SELECT H.CustId,
                     SUM(L.Qty - (SELECT ISNULL(SUM(Qty), 0) FROM OE_Order_Complete WHERE LineId = L.Id)) AS unQty
              FROM (SELECT DISTINCT HeadId FROM OP_Quotation_Line
                    WHERE QuoStatus <> '已送货' AND QuoStatus <> '已取消') O
              JOIN OP_Quotation_Head H ON H.Id = O.HeadId
              JOIN OP_Quotation_Line L ON L.HeadId = H.Id
              WHERE L.QuoStatus <> '已送货' AND L.QuoStatus <> '已取消' AND :heads
              GROUP BY H.CustId) P
        JOIN BS_Customer_List K ON K.Id = P.CustId
        WHERE :customer
        ORDER BY K.CustNumber)",
            {{"heads", heads}, {"customer", Conditions().equals("K.CustNumber", filter.customerNumber)}}};
}

Sql waitingContracts(const WaitingFilter &filter)
{
    return contracts(bookedContracts(filter).add(havingWaiting("H.Id", "QuoId")), filter, Conditions());
}

// DATEDIFF counts month boundaries, not full months. In mid-March the first test takes approvals
// from 1 March of the year before, while the second reaches back to mid-January, so it cuts off
// nothing that the first accepts. If the twelve months are changed, the fourteen must stay the
// wider bound.
Sql contractsInProgress(const WaitingFilter &filter)
{
    // The second bound changes nothing, but an index can serve it.
    const Conditions lines = bookedContracts(filter)
                                 .add("L.IsActive = 1 AND DATEDIFF(MONTH, H.ApproveTime, GETDATE()) <= 12")
                                 .add("H.ApproveTime > DATEADD(MONTH, -14, GETDATE())");
    // Looser than Waiting: a completion counts here while IsDelivery is 0, even if it already has
    // a delivery number. A contract with nothing left to make, unQty 0, stays listed that long.
    return contracts(lines, filter,
                     "P.unQty > 0 OR H.Id IN (SELECT QuoId FROM OE_Order_Complete WHERE IsDelivery = 0)");
}

Sql waitingCompletions(const DataRow &head)
{
    // Pieces weighed together have no weight of their own to show, so Weight is NULL for them and
    // the common MergeWeight stands beside it. IsSelect comes from the table, so the list shows
    // the ticks as the server holds them.
    return {
        R"(
        SELECT C.IsSelect, C.Id, C.QuoId, C.QuoNumber, C.LineNo, L.SteelCode, L.SalesType, C.IsMerge, L.MouldNo,
               dbo.Fn_GetSizeStr(L.SalesType, L.IsRing, L.Thick, L.Width, L.Length, 1, 0) AS Size,
               L.Qty AS ttlQty, C.Qty, IIF(C.IsMerge = 1, NULL, C.Weight) AS Weight,
               C.MergeTag, C.MergeWeight, H.BookTime,
               dbo.Fn_Merge_MinLine(C.QuoId, C.LineNo, C.MergeTag) AS MinLine,
               :theoretical AS NetWeight
        FROM OE_Order_Complete C
        JOIN OP_Quotation_Line L ON L.Id = C.LineId
        JOIN OP_Quotation_Head H ON H.Id = C.QuoId
        WHERE :which
        ORDER BY C.QuoNumber, C.LineNo, C.Id)",
        {{"which", completionsOf(head)}, {"theoretical", production::completedWeight(production::Stage::Finishing)}}};
}

Sql unfinishedLines(const DataRow &head)
{
    const Conditions lines = Conditions("H.ApproveStatus = '已审核' AND H.BookBy <> '' AND L.IsActive = 1")
                                 .add("H.QuoStatus NOT IN ('已取消', '暂停', '已关闭')")
                                 .equals("H.CustId", head.id("CustId"))
                                 .equals("H.Id", nullIfZero(head.id("QuoId")));
    // For a line of 10 pieces with 6 open, Fn_Share gets the line's weight, 4 finished, 6 open and
    // 10 in all. The open count is taken from P, so it is worked out once for the filter, the
    // column and the weight.
    return {R"(
        SELECT H.QuoNumber, L.LineNo, L.SteelCode, L.SalesType, L.Qty AS ttlQty, H.BookTime, L.MouldNo, P.unQty,
               dbo.Fn_Share(L.Weight, L.Qty - P.unQty, P.unQty, L.Qty, H.WeightDigit) AS NetWeight,
               dbo.Fn_GetSizeStr(L.SalesType, L.IsRing, L.Thick, L.Width, L.Length, 1, 0) AS Size
        FROM (:pieces) P
        JOIN OP_Quotation_Line L ON L.Id = P.LineId
        JOIN OP_Quotation_Head H ON H.Id = P.QuoId
        WHERE P.unQty > 0
        ORDER BY H.QuoNumber, L.LineNo)",
            {{"pieces", openPieces(lines)}}};
}

bool takesWholeContractsOnly(const DataRow &head)
{
    return QueryHasRows("SELECT 1 FROM BS_Customer_List WHERE Id = :id AND IsAll = 1", {{"id", head.id("CustId")}});
}

// A merged completion is found by contract and MergeTag together, never by the tag alone. If three
// pieces of a contract share a tag, a click on one changes all three; a piece that is not merged
// is changed by its id.
void tickCompletion(const DataRow &completion, bool ticked)
{
    Conditions which(Waiting);
    if (completion.flag("IsMerge"))
        which.equals("C.QuoId", completion.id("QuoId")).equals("C.MergeTag", completion.text("MergeTag"));
    else
        which.equals("C.Id", completion.id());
    tick(which, ticked);
}

void tickAllCompletions(const DataRow &head, bool ticked)
{
    tick(completionsOf(head), ticked);
}

// The head decides the scope: a QuoId other than 0 makes the note "byOrder", and the 0 of a
// customer row makes it "byCust". A head from the wrong list would therefore change what the note
// covers.
ProcedureResult makeNote(const DataRow &head, const DeliveryContact &to)
{
    return callProcedure("Sp_Delivery_Make", byMe({{"OrgId", session().orgId},
                                                   {"OrgCode", session().orgCode},
                                                   {"CustId", head.id("CustId")},
                                                   {"DVBy", head.id("QuoId") != 0 ? "byOrder" : "byCust"},
                                                   {"QuoId", head.id("QuoId")},
                                                   {"ContactId", to.contactId},
                                                   {"AddId", to.addressId},
                                                   {"BillByDay", 0},
                                                   {"QcByBook", 1},
                                                   {"WtReturn", 0},
                                                   {"PcsRound", 0}}));
}

} // namespace quvex::delivery
