-- Charges on a new note the fees of its contracts and their lines that no other note has charged.
CREATE PROCEDURE Sp_Delivery_AddFees @DeliveryId BIGINT
AS
BEGIN
    DECLARE @Charging TABLE (Id BIGINT, LineId BIGINT, Amt DECIMAL(15, 2), IsItemised BIT);
    INSERT INTO @Charging (Id, LineId, Amt, IsItemised)
    SELECT MIN(D.Id), L.Id, L.OtherAmt,
           IIF(L.OtherAmt = (SELECT SUM(Amt) FROM OP_Quotation_Line_Item WHERE LineId = L.Id), 1, 0)
    FROM DV_Delivery_Line D
    JOIN OP_Quotation_Line L ON L.Id = D.LineId
    WHERE D.HeadId = @DeliveryId AND L.OtherAmt <> 0
      AND NOT EXISTS (SELECT 1 FROM DV_Delivery_Line WHERE LineId = L.Id AND WithFees = 1)
    GROUP BY L.Id, L.OtherAmt;

    UPDATE D SET OtherAmt = C.Amt, WithFees = 1 FROM DV_Delivery_Line D JOIN @Charging C ON C.Id = D.Id;

    INSERT INTO DV_Delivery_Line_Item (LineId, Item, ItemDesc, Qty, Price, Unit, Amt)
    SELECT C.Id, I.Item, I.ItemDesc, I.Qty, I.Price, I.Unit, I.Amt
    FROM @Charging C
    JOIN OP_Quotation_Line_Item I ON I.LineId = C.LineId
    WHERE C.IsItemised = 1
    ORDER BY I.Id;

    -- The contract's amount is what the customer signed, even where its items do not add up to it.
    INSERT INTO DV_Delivery_Line_Item (LineId, Item, Qty, Price, Unit, Amt)
    SELECT Id, '其它费用', 1, Amt, '件', Amt FROM @Charging WHERE IsItemised = 0;

    -- A contract's own fees get new ids whenever they are edited, so they are known by name. The note keeps that
    -- in SteelDesc, which its editor cannot change.
    DECLARE @LastNo INT = (SELECT MAX(SortNo) FROM DV_Delivery_Line WHERE HeadId = @DeliveryId);
    INSERT INTO DV_Delivery_Line (
        HeadId, SortNo, QuoId, QuoNumber, BookTime, CustPo, LineNo, WithFees, SalesType, SteelDesc, Qty,
        Weight, LLWeight, NetWeight, MPrice, MUnit, MAmt, PUnit, HUnit, LineAmt, Remark)
    SELECT @DeliveryId, @LastNo + ROW_NUMBER() OVER (ORDER BY H.QuoNumber, F.Id),
           H.Id, H.QuoNumber, H.BookTime, H.CustPo, 999, 1, F.ItemName, F.ItemName, ROUND(F.Qty, 0),
           F.Weight, F.Weight, F.Weight, F.Price, F.Unit, F.Amt, '件', '件', F.Amt, F.Remark
    FROM OP_Quotation_Line2 F
    JOIN OP_Quotation_Head H ON H.Id = F.HeadId
    WHERE F.HeadId IN (SELECT QuoId FROM DV_Delivery_Line WHERE HeadId = @DeliveryId)
      AND NOT EXISTS (SELECT 1 FROM DV_Delivery_Line
                      WHERE QuoId = F.HeadId AND LineNo = 999 AND WithFees = 1 AND SteelDesc = F.ItemName);
END
