-- Works out the amounts of a note's steel lines from their prices. The note editor does the same sums while the user
-- types (delivery/note), and the two must agree: opening a note for editing never changes it.
CREATE PROCEDURE Sp_Delivery_Price @DeliveryId BIGINT
AS
BEGIN
    DECLARE @Digits INT = 2, @PWtType NVARCHAR(10), @HWtType NVARCHAR(10);
    SELECT @Digits = C.MoneyDigit, @PWtType = C.PWtType, @HWtType = C.HWtType
    FROM DV_Delivery_Head H
    JOIN BS_Customer_List C ON C.Id = H.CustId
    WHERE H.Id = @DeliveryId;

    UPDATE DV_Delivery_Line
    SET MAmt = ROUND(MPrice * IIF(MUnit = 'Kg', Weight, Qty), @Digits),
        PAmt = ROUND(PPrice * CASE
            WHEN PUnit = '平方' THEN PArea
            WHEN PUnit <> 'Kg' THEN Qty
            WHEN @PWtType = '净理论' AND NetWeight <> 0 THEN NetWeight
            WHEN @PWtType IN ('净理论', '理论') THEN LLWeight
            ELSE Weight
        END, @Digits),
        HAmt = ROUND(HPrice * CASE
            WHEN HUnit <> 'Kg' THEN Qty
            WHEN @HWtType = '净理论' AND NetWeight <> 0 THEN NetWeight
            WHEN @HWtType IN ('净理论', '理论') THEN LLWeight
            ELSE Weight
        END, @Digits)
    WHERE HeadId = @DeliveryId AND LineId <> 0;

    UPDATE DV_Delivery_Line
    SET LineAmt = MAmt + PAmt + HAmt + ROUND(OtherAmt, @Digits)
    WHERE HeadId = @DeliveryId AND LineId <> 0;

    -- Lines weighed together pay for their material by the one reading, and the first carries the amount of them all.
    UPDATE L
    SET MAmt = IIF(L.SortNo = Batch.FirstNo, Batch.Material, 0),
        LineAmt = IIF(L.SortNo = Batch.FirstNo, Batch.Material + Batch.Rest, 0),
        MergeAmt = Batch.Material + Batch.Rest
    FROM DV_Delivery_Line L
    JOIN (SELECT MergeTag, MIN(SortNo) AS FirstNo, ROUND(MAX(MPrice) * MAX(MergeWeight), @Digits) AS Material,
                 SUM(LineAmt - MAmt) AS Rest
          FROM DV_Delivery_Line
          WHERE HeadId = @DeliveryId AND IsMerge = 1
          GROUP BY MergeTag) Batch ON Batch.MergeTag = L.MergeTag
    WHERE L.HeadId = @DeliveryId AND L.IsMerge = 1;
END
