-- Withdraws a note's receivable so that the note can be changed; the next Sp_AR_Make books it again, on the same date.
-- @IsByMan also takes back the confirmation that its signed copy came in.
CREATE PROCEDURE Sp_AR_Cancel
    @DeliveryId BIGINT, @EmpCode NVARCHAR(20), @EmpName NVARCHAR(50), @IsAutoAR BIT, @IsByMan BIT,
    @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    SET @RValue = IIF(EXISTS (SELECT 1 FROM DV_Delivery_Head WHERE Id = @DeliveryId),
                      dbo.Fn_AR_InUse(@DeliveryId), '送货单不存在，请刷新重试 ...');
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 RETURN;

    UPDATE DV_Delivery_Head
    SET IsBooked = 0, BookDate = ISNULL((SELECT BookDate FROM AR_Account_List WHERE DeliveryId = @DeliveryId), BookDate)
    WHERE Id = @DeliveryId;
    DELETE AR_Account_List WHERE DeliveryId = @DeliveryId;

    IF @IsByMan = 1
        UPDATE DV_Delivery_Head SET ReceiveBy = NULL, ReceiveTime = NULL WHERE Id = @DeliveryId;
END
