-- Refuses a receipt that could not be booked. It is asked before the submission, because an approved receipt can no
-- longer be corrected. Material numbers are always drawn by Sp_IV_In2, whatever @IVNoByHand says.
CREATE PROCEDURE Sp_IV_In2_Check
    @BillId BIGINT, @BillNo NVARCHAR(20), @IVNoByHand BIT, @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    SET @RValue = CASE
        WHEN NOT EXISTS (SELECT 1 FROM IV_Steel_In_Head WHERE Id = @BillId AND BillNo = @BillNo)
            THEN '入库单不存在，请刷新重试 ...'
        WHEN NOT EXISTS (SELECT 1 FROM IV_Steel_In_Line WHERE HeadId = @BillId) THEN '入库单没有明细，请检查 ...'
        WHEN dbo.Fn_Receipt_IsBooked(@BillId) = 1 THEN '此入库单已入库，不可重复提交！'
        ELSE ''
    END;

    IF @RValue = ''
        SELECT TOP 1 @RValue = CONCAT('第', SortNo, '行', Fault)
        FROM (SELECT L.SortNo, CASE
                         WHEN L.Qty <= 0 THEN '件数不能为0，请检查 ...'
                         WHEN NOT EXISTS (SELECT 1 FROM BS_Store_List WHERE StoreName = L.Store)
                             THEN '仓位【' + L.Store + '】不存在，请检查 ...'
                         WHEN L.PoLineId <> 0 AND ISNULL(C.ApproveStatus, '') <> '已审核'
                             THEN '采购合同【' + L.PoNumber + '】未审核，请检查 ...'
                     END AS Fault
              FROM IV_Steel_In_Line L
              LEFT JOIN Po_Purchase_Line P ON P.Id = L.PoLineId
              LEFT JOIN Po_Purchase_Head C ON C.Id = P.HeadId
              WHERE L.HeadId = @BillId) Lines
        WHERE Fault IS NOT NULL
        ORDER BY SortNo;

    SET @RInt = IIF(@RValue = '', 0, 1);
END
