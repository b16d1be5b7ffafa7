-- The rows handed over under @Guid, each with its theoretical weight and the weight that is booked for it. The reading
-- of a merged weighing is shared out by theoretical weight (by pieces where there is none), the remainder on its last
-- row.
CREATE FUNCTION Fn_Complete_Rows (@Guid NVARCHAR(50))
RETURNS TABLE
AS
RETURN
    WITH Handed AS (
        SELECT T.Id, H.CustId, H.Id AS QuoId, H.QuoNumber, T.LineId, L.LineNo, T.Qty, T.Weight, T.IsMerge, T.Source,
               IIF(T.IsMerge = 1, T.MergeTag, '') AS MergeTag, IIF(T.IsMerge = 1, T.MergeWeight, 0) AS MergeWeight,
               CAST(L.Weight AS FLOAT) * T.Qty / L.Qty AS Theoretical
        FROM OE_Order_Complete_Temp T
        JOIN OP_Quotation_Line L ON L.Id = T.LineId
        JOIN OP_Quotation_Head H ON H.Id = L.HeadId
        WHERE T.Guid = @Guid AND T.Qty > 0 AND L.Qty > 0
    ), Batched AS (
        SELECT Handed.*,
               SUM(Theoretical) OVER (PARTITION BY QuoId, MergeTag) AS BatchTheoretical,
               SUM(Qty) OVER (PARTITION BY QuoId, MergeTag) AS BatchQty,
               MAX(Id) OVER (PARTITION BY QuoId, MergeTag) AS LastId
        FROM Handed
    ), Shared AS (
        SELECT Batched.*,
               CAST(IIF(BatchTheoretical > 0, MergeWeight * Theoretical / BatchTheoretical,
                        MergeWeight * Qty / BatchQty) AS DECIMAL(15, 3)) AS Share
        FROM Batched
    )
    SELECT Id, CustId, QuoId, QuoNumber, LineId, LineNo, Qty, IsMerge, MergeTag, MergeWeight, Source, Theoretical,
           CAST(CASE
               WHEN IsMerge = 0 THEN Weight
               WHEN Id = LastId THEN Share + MergeWeight - SUM(Share) OVER (PARTITION BY QuoId, MergeTag)
               ELSE Share
           END AS DECIMAL(15, 3)) AS Weight
    FROM Shared
