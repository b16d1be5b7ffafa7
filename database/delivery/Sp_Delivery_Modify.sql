-- Opens a note for editing (@Type 'Edit') or deletes it ('Delete'). Either withdraws its receivable and logs the note.
CREATE PROCEDURE Sp_Delivery_Modify
    @OrgId INT, @Type NVARCHAR(20), @DeliveryId BIGINT, @DeliveryNo NVARCHAR(20), @EmpId INT, @EmpName NVARCHAR(50),
    @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    -- The next note of the freed completions would charge their heat treatment again.
    DECLARE @HeatNote NVARCHAR(20) = (
        SELECT MIN(H.DeliveryNo)
        FROM DV_Delivery_Line Steel
        JOIN DV_Delivery_Line Heat ON Heat.HeatOfId = Steel.Id AND Heat.HeadId <> Steel.HeadId
        JOIN DV_Delivery_Head H ON H.Id = Heat.HeadId
        WHERE Steel.HeadId = @DeliveryId);

    SET @RValue = CASE
        WHEN @Type NOT IN ('Edit', 'Delete') THEN '操作类型不正确！'
        WHEN @Type = 'Delete' AND @HeatNote IS NOT NULL
            THEN '此单的热处理已拆分到【' + @HeatNote + '】，请先删除该单或与其合并！'
        ELSE ''
    END;
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 RETURN;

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
