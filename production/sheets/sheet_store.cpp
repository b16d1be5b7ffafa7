/*
 * Reads the rows for the workshop's sheets and stamps what has been printed. Contract and rework
 * sheets share SheetRows and differ in the columns set in for :own and in the text appended after
 * it. Both sets of own columns must keep the same names, since the same report is filled from
 * either. belongsOn() decides by sales type which lines a sheet shows, and leftForTheWorkshop()
 * can drop those that were sent out.
 */
#include "production/sheets/sheet_store.h"

namespace quvex::production {

namespace {

/// What a contract's sheets and a rework sheet have in common; `:own` are the columns in which they differ.
constexpr char SheetRows[] = R"(
    SELECT A.OrgName, A.QuoNumber, A.DeliveryDate, A.CustId, A.CustNumber, A.CustAliasName, A.CustPo, A.CustLevel,
           A.DeliveryType, A.DeliveryRoute, A.DeliveryRemark, A.Remark AS HRemark, A.CreateBy,
           A.IsUrgent, A.IsFromCust, A.IsLabel,
           B.SteelCode, B.SteelDesc, N.SteelType, B.Production, B.SalesType, B.ProdType, B.HotType, B.MarginType,
           B.Thick, B.Width, B.Length, B.ThickAdd, B.WidthAdd, B.LengthAdd, B.ThickAdd2, B.WidthAdd2, B.LengthAdd2,
           B.WtType, B.Hardness, B.Tolerance, B.Chamfer, B.MouldNo, B.Remark, B.ProdRemark, B.KLRemark,
           B.Attribute1, B.Attribute2, B.Attribute3, B.Attribute4, B.Attribute5, B.Attribute6, B.Attribute7,
           B.KLPage, B.JGPage, CONCAT(A.QuoNumber, '-', B.LineNo) AS QuoStr,
           dbo.Fn_GetSizeStr(B.SalesType, B.IsRing, B.Thick, B.Width, B.Length, 0, 0) AS Size,
           dbo.Fn_GetSizeStr(B.SalesType, B.IsRing, B.Thick, B.Width, B.Length, 1, 0) AS Size2,
           dbo.Fn_GetSizeStr(B.SalesType, B.IsRing, B.Thick + B.ThickAdd2, B.Width + B.WidthAdd2,
                             B.Length + B.LengthAdd2, 0, 0) AS Size3,
           dbo.Fn_GetSizeStr(B.SalesType, B.IsRing, B.Thick + B.ThickAdd2, B.Width + B.WidthAdd2,
                             B.Length + B.LengthAdd2, 0, 1) AS Size4,
           dbo.Fn_GetMaxSize(B.Thick, B.Width, B.Length, 3) AS Thick2,
           dbo.Fn_GetMaxSize(B.Thick, B.Width, B.Length, 2) AS Width2,
           dbo.Fn_GetMaxSize(B.Thick, B.Width, B.Length, 1) AS Length2,
           dbo.Fn_Order_Attribute1(B.Id) AS ExtAttribute1, dbo.Fn_Order_Attribute2(B.Id) AS ExtAttribute2,
           :myEmpName AS PrintBy, '' AS QCMan, :own
    FROM OP_Quotation_Head A
    JOIN OP_Quotation_Line B ON B.HeadId = A.Id
    JOIN BS_Sales_Type C ON C.SalesType = B.SalesType
    LEFT JOIN BS_Steel_List M ON M.Id = B.SteelId
    LEFT JOIN BS_Steel_Type N ON N.Id = M.TypeId )";

// Keeps the three tip columns present, though empty, where Tips are not read.
constexpr char NoTips[] = "'' AS ThickTips, '' AS WidthTips, '' AS SizeTips";
constexpr char Tips[] = "dbo.Fn_GetSizeTip(A.Id, B.LineNo, 0) AS ThickTips, "
                        "dbo.Fn_GetSizeTip(A.Id, B.LineNo, 1) AS WidthTips, "
                        "dbo.Fn_GetSizeTip(A.Id, B.LineNo, 2) AS SizeTips";

/// What the customer brings for machining needs no sawing.
Sql belongsOn(Sheet sheet)
{
    // No condition, so the inspection takes lines of every sales type.
    if (sheet == Sheet::Inspection)
        return Conditions();
    // A line for machining appears on both sheets when the material is not the customer's, and
    // only on the processing sheet when it is. Lines of type 开料 are cut in either case.
    return sheet == Sheet::Cutting
               ? "(C.ParentType = '开料' OR (C.ParentType IN ('加工', '精料') AND A.IsFromCust = 0))"
               : "C.ParentType IN ('加工', '精料')";
}

/// Some of the line's pieces have not been sent out for this sheet's work.
Sql leftForTheWorkshop(Sheet sheet)
{
    // 包工包料 stands in both lists, so pieces sent out under it count as sent for sawing and for
    // machining alike.
    const QStringList works =
        sheet == Sheet::Cutting ? QStringList{"开锯", "外购加工", "包工包料"} : QStringList{"铣磨加工", "包工包料"};
    // Of 5 pieces with 3 sent out, 5 > 3 keeps the line, and the sheet still states all 5; with 5
    // sent out, 5 > 5 drops it. ISNULL makes a line of which nothing was sent count as 0, as a
    // comparison with NULL would drop it.
    return {R"(
        B.Qty > (SELECT ISNULL(SUM(XL.Qty), 0)
                 FROM AP_ExProd_Line XL JOIN AP_ExProd_Head X ON X.Id = XL.HeadId
                 WHERE XL.LineId = B.Id AND X.ExProdType IN (:works)))",
            {{"works", works}}};
}

} // namespace

Rows readContractSheet(Sheet sheet, const ContractLines &lines, const QString &orderBy)
{
    const Sql own(
        R"(
        B.LineNo, B.Qty, B.Weight, B.NetWeight, A.ApproveBy, A.ApproveTime,
        '加工单' AS ReportType, :reprint AS RePrint, '' AS NGCause, :tips)",
        {{"reprint", lines.isReprint ? "重印" : ""}, {"tips", Sql(sheet == Sheet::Processing ? Tips : NoTips)}});
    // The last two conditions are added only when asked for: no line ids means all active lines of
    // the contract, not none.
    const Conditions wanted = Conditions("A.Id = :id AND B.IsActive = 1", {{"id", lines.quoId}})
                                  .add(belongsOn(sheet))
                                  .addIf(lines.withoutOutsourced, leftForTheWorkshop(sheet))
                                  .addIf(!lines.lineIds.isEmpty(), "B.Id IN (:ids)", {{"ids", lines.lineIds}});
    return query(Sql(SheetRows) + "WHERE :wanted " + orderBy, {{"own", own}, {"wanted", wanted}});
}

Rows readReworkSheet(Sheet sheet, qint64 defectId)
{
    // Quantity and weights are those of the rejected pieces, not of the line. NULLIF turns an
    // ordered quantity of 0 into NULL, so it never arrives as a divisor of 0.
    const Sql own(R"(
        GL.LineNo, GL.NGQty AS Qty, dbo.Fn_Share(B.Weight, 0, GL.NGQty, NULLIF(B.Qty, 0), A.WeightDigit) AS Weight,
        dbo.Fn_Share(B.NetWeight, 0, GL.NGQty, NULLIF(B.Qty, 0), A.WeightDigit) AS NetWeight, G.ApproveBy, G.ApproveTime,
        '补料单' AS ReportType, '' AS RePrint, G.NGCause, :tips)",
                  {{"tips", Sql(NoTips)}});
    // These joins continue the FROM clause with which SheetRows ends, so nothing may be added
    // there after its last join. A line rejected twice in one report gives two rows.
    return query(Sql(SheetRows) + R"(
        JOIN QC_NG_Line GL ON GL.LineId = B.Id
        JOIN QC_NG_Head G ON G.Id = GL.HeadId
        WHERE G.Id = :id AND :belongs
        ORDER BY GL.OrderNo, GL.LineNo)",
                 {{"own", own}, {"id", defectId}, {"belongs", belongsOn(sheet)}});
}

void markContractPrinted(qint64 quoId)
{
    // This stamp is what takes the contract off the list of sheets still to be printed.
    updateRow("OP_Quotation_Head", quoId, stamped("OrderPrint"));
}

void markReworkPrinted(qint64 defectId)
{
    // Stamps the defect report; the contract's own stamp is left alone.
    updateRow("QC_NG_Head", defectId, stamped("OrderPrint"));
}

} // namespace quvex::production
