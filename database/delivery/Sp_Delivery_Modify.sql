-- Opens a note for editing (@Type 'Edit') or deletes it ('Delete'). Either withdraws its receivable and logs the note.
CREATE PROCEDURE Sp_Delivery_Modify
    @OrgId INT, @Type NVARCHAR(20), @DeliveryId BIGINT, @DeliveryNo NVARCHAR(20), @EmpId INT, @EmpName NVARCHAR(50),
    @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    IF @Type NOT IN ('Edit', 'Delete')
    BEGIN
        SELECT @RInt = 1, @RValue = '操作类型不正确！';
        RETURN;
    END

    -- Also for 'Edit', whose caller has withdrawn it already: another user's print may have booked it again.
    EXEC Sp_AR_Cancel @DeliveryId, '', @EmpName, 1, 0, @RInt OUTPUT, @RValue OUTPUT;
    IF @RInt <> 0 RETURN;

    IF @Type = 'Edit'
    BEGIN
        EXEC Sp_Delivery_Log @DeliveryId, '修改', @EmpId, @EmpName;
        UPDATE DV_Delivery_Head SET IsEdit = 1 WHERE Id = @DeliveryId;
        RETURN;
    END

    EXEC Sp_Delivery_Log @DeliveryId, '删除', @EmpId, @EmpName;
    DECLARE @QuoIds NVARCHAR(MAX) = (
        SELECT STRING_AGG(CAST(QuoId AS NVARCHAR(20)), ',') FROM DV_Delivery_Line WHERE HeadId = @DeliveryId);

    UPDATE OE_Order_Complete
    SET IsDelivery = 0, DeliveryNo = ''
    WHERE Id IN (SELECT CompleteId FROM DV_Delivery_Line WHERE HeadId = @DeliveryId);

    DELETE DV_Delivery_Line_Item WHERE LineId IN (SELECT Id FROM DV_Delivery_Line WHERE HeadId = @DeliveryId);
    DELETE DV_Delivery_Line WHERE HeadId = @DeliveryId;
    DELETE DV_Delivery_Head WHERE Id = @DeliveryId;
    EXEC Sp_Quotation_Statuses @QuoIds;
END
