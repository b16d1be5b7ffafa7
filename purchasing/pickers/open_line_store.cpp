/*
 * Builds the queries that offer contract and purchase lines for picking, and the check that picked
 * lines still exist at saving. The two contract queries share bookedLines(), which applies the
 * common filter and works out the open pieces and their weight; each adds its own conditions and
 * its own idea of a line already taken. Purchase lines have a separate query, as they count both
 * pieces and weight received. Any PieceWeight is NULL when the ordered pieces are 0 and no other
 * figure is at hand.
 */
#include "purchasing/pickers/open_line_store.h"

namespace quvex::purchasing {

namespace {

constexpr int DaysToBuyFor = 60;
constexpr int DaysToSendOut = 90;
constexpr int MonthsToReceive = 12;
/// From this length on a contract number is taken to mean one contract, whose finished lines are offered too.
constexpr int SpecificNumberLength = 3;

/// The lines L of recent booked contracts H that satisfy `wanted`, with the pieces that are not completed yet.
Sql bookedLines(const OrderLineFilter &filter, int days, Conditions wanted, bool withFinished = false)
{
    // The shared conditions join those of the caller, so they apply to both contract pickers. A
    // NULL BookBy is left out too, since its comparison with '' is not true.
    wanted.add("H.BookBy <> '' AND L.QuoStatus <> '已取消'")
        .add("H.CreateTime >= DATEADD(DAY, -:days, CAST(GETDATE() AS DATE))", {{"days", days}})
        .equals("H.CustNumber", filter.custNumber)
        .contains("H.QuoNumber", filter.quoNumber);
    // Works in steps because SQL Server can't use an alias in the SELECT that defines it: Booked
    // finds the open Qty, Weighed its share of the weight, and the last SELECT the weight of a
    // piece. With 10 ordered and 4 completed, Qty is 6. ISNULL matters for a line with no
    // completions, whose difference would otherwise be NULL and drop it. A finished line has no
    // open pieces to divide by, so it takes the ordered weight per piece.
    return {R"(
        WITH Booked AS (
            SELECT H.Id AS OrderId, H.QuoNumber, H.CustNumber, H.CustAliasName, L.Id AS LineId, L.LineNo, L.SalesType,
                   L.SteelCode, L.SteelDesc, L.Production, L.IsRing, L.Thick, L.ThickAdd, L.Width, L.WidthAdd, L.Length,
                   L.LengthAdd, L.Hardness, L.Tolerance, L.Chamfer, L.ProdRemark,
                   IIF(H.QuoNumber LIKE 'R%', L.HotType,
                       dbo.Fn_GetSizeStr(L.SalesType, L.IsRing, L.Thick, L.Width, L.Length, 1, 0)) AS Size,
                   IIF(dbo.Fn_Order_Attribute1(L.Id) = 1, '小件', '大件') AS ExtAttribute1,
                   L.Qty - (SELECT ISNULL(SUM(Qty), 0) FROM OE_Order_Complete WHERE LineId = L.Id) AS Qty,
                   CAST(L.Weight AS FLOAT) / NULLIF(L.Qty, 0) AS OrderedPieceWeight, L.Weight AS LineWeight,
                   L.Qty AS LineQty, H.WeightDigit
            FROM OP_Quotation_Head H
            JOIN OP_Quotation_Line L ON L.HeadId = H.Id
            WHERE :wanted
        ), Weighed AS (
            SELECT *, CAST(dbo.Fn_Share(LineWeight, LineQty - Qty, Qty, NULLIF(LineQty, 0), WeightDigit) AS FLOAT) AS Weight
            FROM Booked WHERE Qty > 0 OR :withFinished = 1
        )
        SELECT *, IIF(Qty > 0, Weight / Qty, OrderedPieceWeight) AS PieceWeight
        FROM Weighed
        ORDER BY QuoNumber, LineNo)",
            {{"wanted", wanted}, {"withFinished", withFinished}}};
}

} // namespace

Sql linesToBuyFor(const OrderLineFilter &filter)
{
    // Only approved purchases count. A line of 10 pieces with 6 bought is still offered, and its
    // Qty shows the pieces not completed, not the 4 left to buy.
    const Sql notYetBought = R"(
        L.Qty > (SELECT ISNULL(SUM(P.Qty), 0)
                 FROM Po_Purchase_Line P JOIN Po_Purchase_Head C ON C.Id = P.HeadId
                 WHERE P.LineId = L.Id AND C.ApproveStatus = '已审核'))";
    return bookedLines(
        filter, DaysToBuyFor,
        Conditions("H.QuoNumber LIKE 'Q%' AND H.ApproveStatus = '已审核'").addIf(!filter.withTaken, notYetBought));
}

// Orders of any approval status count as sent, so a line on an unapproved order is already held
// back. For type 包工包料 an earlier order of any type excludes the line; for another type, only one
// of the same type or of 包工包料 does.
Sql linesToSendOut(const OrderLineFilter &filter, const QString &exProdType)
{
    // Labour and material together cover every other type of processing.
    const Sql notYetSent(R"(
        NOT EXISTS (SELECT 1
                    FROM AP_ExProd_Line S JOIN AP_ExProd_Head O ON O.Id = S.HeadId
                    WHERE S.LineId = L.Id AND (:type = '包工包料' OR O.ExProdType IN (:type, '包工包料'))))",
                         {{"type", exProdType}});
    // The length is that of the typed filter: "Q1" offers open lines only, while "Q12" reaches the
    // limit and brings in finished ones as well.
    return bookedLines(filter, DaysToSendOut,
                       Conditions("H.OrgId = :myOrgId")
                           .add("(H.QuoNumber LIKE 'Q%' AND H.ApproveStatus = '已审核') OR H.QuoNumber LIKE 'R%'")
                           .addIf(!filter.withTaken, notYetSent),
                       filter.quoNumber.size() >= SpecificNumberLength);
}

Sql linesToReceive(const QString &supNumber, const QString &poNumber)
{
    // The window starts on the first day of a month: on any day in May 2024 it reaches back to 1
    // May 2023. A line stays open while either pieces or weight are missing, so unQty or unWeight
    // alone may be 0 or less.
    return {R"(
        SELECT H.PoNumber, H.SupNumber, S.SupAliasName, H.DeliveryDate, CAST(H.ApproveTime AS DATE) AS ApproveDate,
               L.Id AS PoLineId, L.SteelCode, L.Production, L.Thick, L.Width, L.Length, L.Qty, L.PoWeight,
               L.comQty, L.comWeight, L.Qty - L.comQty AS unQty, L.PoWeight - L.comWeight AS unWeight,
               dbo.Fn_GetSizeStr('', 0, L.Thick, L.Width, L.Length, 0, 0) AS Size, L.MPrice,
               CAST(L.PoWeight AS FLOAT) / NULLIF(L.Qty, 0) AS PieceWeight
        FROM Po_Purchase_Head H
        JOIN V_Purchase_Line L ON L.HeadId = H.Id
        LEFT JOIN BS_Supplier_List S ON S.Id = H.SupId
        WHERE H.Active = 1 AND H.ApproveStatus = '已审核'
          AND H.ApproveTime >= DATEADD(MONTH, -:months, DATEFROMPARTS(YEAR(GETDATE()), MONTH(GETDATE()), 1))
          AND ISNULL(L.Status, '') <> '已完成' AND (L.Qty > L.comQty OR L.PoWeight > L.comWeight)
          AND :filter
        ORDER BY H.PoNumber, L.Id)",
            {{"months", MonthsToReceive},
             {"filter", Conditions().equals("H.SupNumber", supNumber).contains("H.PoNumber", poNumber)}}};
}

void requireContractLines(SqlBatch &batch, const QString &lineTable, const Sql &headId)
{
    // Lines with LineId 0 refer to no contract line and are passed over. The table name goes in as
    // SQL because a bound value can't stand for a table.
    batch.require({R"(
        NOT EXISTS (SELECT 1
                    FROM :lines L
                    WHERE L.HeadId = :head AND L.LineId <> 0
                      AND NOT EXISTS (SELECT 1 FROM OP_Quotation_Line WHERE Id = L.LineId)))",
                   {{"lines", Sql(lineTable)}, {"head", headId}}},
                  "所选订单已被修改，请删除相关明细后重新选择 ...");
}

} // namespace quvex::purchasing
