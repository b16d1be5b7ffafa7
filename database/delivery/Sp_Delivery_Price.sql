-- Works out the amounts of a note's steel lines from their prices. The note editor does the same sums while the user
-- types (delivery/note), and the two must agree: opening a note for editing never changes it.
-- With @MergeTag only that weighing is priced. @Digits are the customer's unless given.
CREATE PROCEDURE Sp_Delivery_Price @DeliveryId BIGINT, @MergeTag NVARCHAR(10) = '', @Digits INT = NULL
AS
BEGIN
    DECLARE @PWtType NVARCHAR(10), @HWtType NVARCHAR(10);
    SELECT @Digits = COALESCE(@Digits, C.MoneyDigit, 2), @PWtType = C.PWtType, @HWtType = C.HWtType
    FROM DV_Delivery_Head H
    LEFT JOIN BS_Customer_List C ON C.Id = H.CustId
    WHERE H.Id = @DeliveryId;

    UPDATE DV_Delivery_Line
    SET MAmt = ROUND(MPrice * IIF(MUnit = 'Kg', Weight, Qty), @Digits),
        PAmt = ROUND(PPrice * IIF(PUnit = '平方', PArea,
                     dbo.Fn_Charged_Quantity(PUnit, @PWtType, Qty, Weight, LLWeight, NetWeight)), @Digits),
        HAmt = ROUND(HPrice * dbo.Fn_Charged_Quantity(HUnit, @HWtType, Qty, Weight, LLWeight, NetWeight), @Digits)
    WHERE HeadId = @DeliveryId AND LineId <> 0 AND @MergeTag IN ('', MergeTag);

    UPDATE DV_Delivery_Line
    SET LineAmt = MAmt + PAmt + HAmt + ROUND(OtherAmt, @Digits)
    WHERE HeadId = @DeliveryId AND LineId <> 0 AND @MergeTag IN ('', MergeTag);

    -- Lines weighed together pay for their material by the one reading, and the first carries the amount of them all.
    UPDATE L
    SET MAmt = IIF(L.SortNo = Batch.FirstNo, Batch.Material, 0),
        LineAmt = IIF(L.SortNo = Batch.FirstNo, Batch.Material + Batch.Rest, 0),
        MergeAmt = Batch.Material + Batch.Rest
    FROM DV_Delivery_Line L
    JOIN (SELECT MergeTag, MIN(SortNo) AS FirstNo, ROUND(MAX(MPrice) * MAX(MergeWeight), @Digits) AS Material,
                 SUM(LineAmt - MAmt) AS Rest
          FROM DV_Delivery_Line
          WHERE HeadId = @DeliveryId AND IsMerge = 1 AND @MergeTag IN ('', MergeTag)
          GROUP BY MergeTag) Batch ON Batch.MergeTag = L.MergeTag
    WHERE L.HeadId = @DeliveryId AND L.IsMerge = 1;
END
