-- Derives the status of a contract and its lines from what has happened to them, so that it also goes back when
-- something is undone. What was cancelled, paused or closed stays so.
-- A trigger calls it too, so it leaves the transaction to its caller.
CREATE PROCEDURE Sp_Quotation_Status @QuoId BIGINT
AS
BEGIN
    DECLARE @IsBooked BIT = (SELECT COUNT(*) FROM OP_Quotation_Head WHERE Id = @QuoId AND BookBy <> '');

    UPDATE OP_Quotation_Head
    SET QuoStatus = CASE
        WHEN IsActive = 0 THEN '已取消'
        WHEN @IsBooked = 1 THEN '已下单'
        WHEN ApproveStatus IN ('已审核', '已确认') THEN '已审核'
        ELSE '报价中'
    END
    WHERE Id = @QuoId AND QuoStatus NOT IN ('已取消', '暂停', '已关闭');

    UPDATE L
    SET QuoStatus = CASE
        WHEN @IsBooked = 0 THEN ''
        WHEN L.Qty <= (SELECT SUM(Qty) FROM OE_Order_Complete WHERE LineId = L.Id AND DeliveryNo <> '') THEN '已送货'
        WHEN L.Qty <= (SELECT SUM(Qty) FROM OE_Order_Complete WHERE LineId = L.Id) THEN '已完工'
        WHEN EXISTS (SELECT 1 FROM OE_Order_Complete WHERE LineId = L.Id)
          OR EXISTS (SELECT 1 FROM OE_KL_Complete WHERE LineId = L.Id)
          OR EXISTS (SELECT 1 FROM WM_Process_Data WHERE LineId = L.Id)
          OR EXISTS (SELECT 1 FROM AP_ExProd_Line WHERE LineId = L.Id) THEN '生产中'
        ELSE '已下单'
    END
    FROM OP_Quotation_Line L
    WHERE L.HeadId = @QuoId AND L.QuoStatus NOT IN ('已取消', '暂停', '已关闭');
END
