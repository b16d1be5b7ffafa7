-- Why a note cannot be merged, split or corrected now; empty when it can.
CREATE FUNCTION Fn_Delivery_Locked (@DeliveryId BIGINT)
RETURNS NVARCHAR(500)
AS
BEGIN
    RETURN ISNULL((
        SELECT CASE
            WHEN IsActive = 0 THEN '【' + DeliveryNo + '】已作废，不可修改！'
            WHEN IsEdit = 1 THEN '【' + DeliveryNo + '】正在修改中，请稍后再试 ...'
            ELSE dbo.Fn_AR_InUse(Id)
        END
        FROM DV_Delivery_Head
        WHERE Id = @DeliveryId), '送货单不存在，请刷新重试 ...');
END
