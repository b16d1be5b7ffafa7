/*
 * Keeps the label state of finished pieces in the database. Each completion carries a count of
 * labelled pieces and a print stamp, and the two together decide whether it is listed as labelled
 * in full. Printing raises the count and stamps, clearing resets both, and a contract's
 * completions appear at all only once its IsLabel is on.
 */
#include "delivery/labels/label_store.h"

namespace quvex::delivery {

Sql labelledCompletionsSql(bool inFull, const Conditions &filter)
{
    // A completion never printed has a NULL LabelPrintBy; comparing that with '' is not true, so
    // IIF gives 0 and the row falls among the unfinished ones. With 10 pieces and 4 labelled,
    // UnQty is 6 and the row stays there too, despite its stamp. Lines whose sales type belongs
    // under 热处理 get no labels.
    return {R"(
        SELECT C.Id, C.QuoNumber, C.LineNo, C.Qty, C.DeliveryNo, C.CreateTime, C.Source, C.LabelCount, C.LabelPrintBy,
               C.LabelPrintTime, C.Qty - C.LabelCount AS UnQty, C.Weight,
               dbo.Fn_Share(C.Weight, 0, 1, C.Qty, 2) AS PieceWeight,
               L.SalesType, L.Qty AS OQty, L.SteelCode, L.Thick, L.Width, L.Length, L.MouldNo, L.Chamfer,
               L.Attribute1, L.Attribute2, L.Attribute3, L.Attribute4, L.Attribute5, L.Attribute6, L.Attribute7,
               dbo.Fn_GetSizeStr(L.SalesType, L.IsRing, L.Thick, L.Width, L.Length, 1, 0) AS Size,
               H.CustPo, H.CustId, H.CustNumber, H.CustAliasName
        FROM OE_Order_Complete C
        JOIN OP_Quotation_Line L ON L.Id = C.LineId
        JOIN OP_Quotation_Head H ON H.Id = C.QuoId
        WHERE H.IsLabel = 1 AND IIF(C.LabelPrintBy <> '' AND C.LabelCount >= C.Qty, 1, 0) = :inFull AND :filter
          AND L.SalesType NOT IN (SELECT SalesType FROM BS_Sales_Type WHERE ParentType = '热处理')
        ORDER BY C.CreateTime DESC, C.Id)",
            {{"inFull", int(inFull)}, {"filter", filter}}};
}

// With 10 pieces and 8 labelled, 3 more would make 11, so the count stops at 10; with 4 labelled
// it becomes 7.
void recordLabels(const QVariantList &completionIds, std::optional<int> pieces)
{
    // A preview can be printed more than once, and yet no more pieces are labelled than there are.
    const Sql count =
        pieces ? Sql("IIF(LabelCount + :more < Qty, LabelCount + :more, Qty)", {{"more", *pieces}}) : "Qty";
    execute(updateSql("OE_Order_Complete", stamped("LabelPrint", {{"LabelCount", count}}),
                      {"Id IN (:ids)", {{"ids", completionIds}}}));
}

void clearLabelRecord(qint64 completionId)
{
    // Count and stamp go together, since the listing tests both; afterwards UnQty is the whole Qty
    // again.
    execute(R"(
        UPDATE OE_Order_Complete SET LabelCount = 0, LabelPrintId = NULL, LabelPrintBy = NULL, LabelPrintTime = NULL
        WHERE Id = :id)",
            {{"id", completionId}});
}

QStringList unlabelledContracts(const QString &partOfNumber)
{
    // The window opens on the first of a month: on 15 May it reaches back to 1 February. The ten
    // highest numbers win.
    return queryTexts(R"(
        SELECT TOP 10 QuoNumber FROM OP_Quotation_Head
        WHERE IsLabel = 0 AND QuoNumber LIKE :number
          AND BookTime >= DATEADD(MONTH, -3, DATEFROMPARTS(YEAR(GETDATE()), MONTH(GETDATE()), 1))
        ORDER BY QuoNumber DESC)",
                      {{"number", containing(partOfNumber)}});
}

DataRow findContract(const QString &number)
{
    return queryRow("SELECT Id, IsLabel FROM OP_Quotation_Head WHERE QuoNumber = :number", {{"number", number}});
}

void switchLabelsOn(qint64 contractId)
{
    updateRow("OP_Quotation_Head", contractId, {{"IsLabel", true}});
}

} // namespace quvex::delivery
