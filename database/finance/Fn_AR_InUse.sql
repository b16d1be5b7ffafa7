-- What rests on a note's receivable and forbids changing it; empty when nothing does.
CREATE FUNCTION Fn_AR_InUse (@DeliveryId BIGINT)
RETURNS NVARCHAR(500)
AS
BEGIN
    RETURN ISNULL((
        SELECT TOP 1 '【' + A.DeliveryNo + '】' + CASE
            WHEN EXISTS (SELECT 1 FROM AR_Receipt_Line WHERE BookId = A.Id) THEN '已产生收款信息，不可修改！'
            WHEN EXISTS (SELECT 1 FROM AR_Tax_Line WHERE BookId = A.Id) THEN '已产生开票信息，不可修改！'
            WHEN A.IsChk = 1 THEN '已生成对账单，不可修改！'
        END
        FROM AR_Account_List A
        WHERE A.DeliveryId = @DeliveryId AND @DeliveryId <> 0), '');
END
