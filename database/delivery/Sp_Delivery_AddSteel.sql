-- Gives a new note a line for each completion that bears its number, with weights and prices but no amounts yet.
CREATE PROCEDURE Sp_Delivery_AddSteel @DeliveryId BIGINT, @DeliveryNo NVARCHAR(20)
AS
BEGIN
    WITH Delivered AS (
        -- A completion weighs its share after the pieces finished before it, as the completion windows show it,
        -- whichever note took those.
        SELECT C.Id, C.LineId, C.Qty, C.Weight, C.IsMerge, C.MergeTag, C.MergeWeight,
               (SELECT ISNULL(SUM(Qty), 0) FROM OE_Order_Complete WHERE LineId = C.LineId AND Id < C.Id) AS Earlier
        FROM OE_Order_Complete C
        WHERE C.DeliveryNo = @DeliveryNo
    ), Weighed AS (
        SELECT D.*,
               dbo.Fn_Share(L.Weight, D.Earlier, D.Qty, L.Qty, H.WeightDigit) AS Theoretical,
               dbo.Fn_Share(L.NetWeight, D.Earlier, D.Qty, L.Qty, H.WeightDigit) AS Net,
               dbo.Fn_Share(L.PArea, D.Earlier, D.Qty, L.Qty, 4) AS Area,
               (SELECT ROUND(SUM(Weight) * D.Qty / SUM(Qty), 3) FROM OE_KL_Complete WHERE LineId = L.Id) AS AsCut
        FROM Delivered D
        JOIN OP_Quotation_Line L ON L.Id = D.LineId
        JOIN OP_Quotation_Head H ON H.Id = L.HeadId
    )
    INSERT INTO DV_Delivery_Line (
        HeadId, SortNo, CompleteId, QuoId, QuoNumber, BookTime, CustPo, LineId, LineNo, Qty,
        Weight, LLWeight, NetWeight, IsMerge, MergeTag, MergeWeight, PPrice, PUnit, PArea,
        SalesType, ProdType, HotType, SteelId, SteelCode, SteelDesc, Production, Hardness, IsRing, Thick, Width, Length,
        Chamfer, MouldNo, WtType, MPrice, MUnit, HPrice, HUnit, Remark, ProdRemark, KLRemark,
        Attribute1, Attribute2, Attribute3, Attribute4, Attribute5, Attribute6, Attribute7)
    SELECT @DeliveryId, ROW_NUMBER() OVER (ORDER BY H.QuoNumber, L.LineNo, W.Id), W.Id,
           H.Id, H.QuoNumber, H.BookTime, H.CustPo, L.Id, L.LineNo, W.Qty,
           CASE
               WHEN L.WtType = '理论' AND C.MWtType = '净理论' AND W.Net > 0 THEN W.Net
               WHEN L.WtType = '理论' THEN W.Theoretical
               WHEN L.WtType = '毛重' THEN ISNULL(W.AsCut, W.Weight)
               ELSE W.Weight
           END,
           W.Theoretical, W.Net, W.IsMerge, W.MergeTag, W.MergeWeight,
           -- Notes know no price per metre, so that becomes a price per piece, as exact as a price is kept.
           IIF(L.PUnit = '米', ROUND(L.PPrice * L.PArea / L.Qty, 4), L.PPrice),
           IIF(L.PUnit IN ('米', ''), '件', L.PUnit), W.Area,
           L.SalesType, L.ProdType, L.HotType, L.SteelId, L.SteelCode, L.SteelDesc, L.Production, L.Hardness, L.IsRing,
           L.Thick, L.Width, L.Length, L.Chamfer, L.MouldNo, L.WtType, L.MPrice, IIF(L.MUnit = '', 'Kg', L.MUnit),
           L.HPrice, IIF(L.HUnit = '', '件', L.HUnit), L.Remark, L.ProdRemark, L.KLRemark,
           L.Attribute1, L.Attribute2, L.Attribute3, L.Attribute4, L.Attribute5, L.Attribute6, L.Attribute7
    FROM Weighed W
    JOIN OP_Quotation_Line L ON L.Id = W.LineId
    JOIN OP_Quotation_Head H ON H.Id = L.HeadId
    LEFT JOIN BS_Customer_List C ON C.Id = H.CustId
    ORDER BY H.QuoNumber, L.LineNo, W.Id;

    -- One reading can be charged as one only at one price per kilogram. Where the contract was re-priced since the
    -- weighing, or charges another weight, each line pays for its own.
    UPDATE DV_Delivery_Line
    SET IsMerge = 0, MergeTag = '', MergeWeight = 0
    WHERE HeadId = @DeliveryId AND MergeTag IN (
        SELECT MergeTag
        FROM DV_Delivery_Line
        WHERE HeadId = @DeliveryId AND IsMerge = 1
        GROUP BY MergeTag
        HAVING MIN(MPrice) <> MAX(MPrice) OR MAX(IIF(MUnit = 'Kg', 0, 1)) = 1 OR SUM(Weight) <> MAX(MergeWeight));
END
