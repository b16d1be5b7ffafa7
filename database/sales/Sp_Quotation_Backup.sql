-- Reopens an approved or booked contract for change (@Type 'Edit') or deletes it ('Delete'), keeping a snapshot.
CREATE PROCEDURE Sp_Quotation_Backup
    @OrgId INT, @Type NVARCHAR(20), @QuoId BIGINT, @QuoNumber NVARCHAR(20), @EmpId INT, @EmpName NVARCHAR(50),
    @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @Status NVARCHAR(10), @BookBy NVARCHAR(50), @FlowId INT;
    SELECT @Status = ApproveStatus, @BookBy = ISNULL(BookBy, ''), @FlowId = FlowId
    FROM OP_Quotation_Head
    WHERE Id = @QuoId AND IsActive = 1;

    DECLARE @LineInUse INT = (
        SELECT MIN(LineNo) FROM OP_Quotation_Line WHERE HeadId = @QuoId AND dbo.Fn_Quotation_Used(Id) <> 0);

    SET @RValue = CASE
        WHEN @Type NOT IN ('Edit', 'Delete') THEN '操作类型不正确！'
        WHEN @Status IS NULL THEN '合同不存在或已取消，请刷新重试 ...'
        WHEN @Type = 'Edit' AND @Status = '改单中' THEN '合同已在改单中，请在入单界面修改。'
        WHEN @Status NOT IN ('已审核', '已确认') AND @BookBy = '' THEN '此合同状态已改变,请刷新重试...'
        WHEN @Type = 'Delete' AND @LineInUse IS NOT NULL
            THEN CONCAT('第', @LineInUse, '行已产生后续数据，不可删除！')
        ELSE ''
    END;
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 RETURN;

    EXEC Sp_Quotation_Log @QuoId, @Type, @EmpId, @EmpName;

    -- Callers go on to withdraw the flow, which would make a plain draft of the contract. One with lines in use must
    -- stay '改单中', where the editor guards them, so its flow goes here and leaves nothing to withdraw.
    IF @Type = 'Delete' OR @LineInUse IS NOT NULL
    BEGIN
        EXEC Sp_BillFlow_Remove @FlowId;
        SET @FlowId = 0;
    END

    IF @Type = 'Edit'
    BEGIN
        UPDATE OP_Quotation_Head
        SET ApproveStatus = '改单中', FlowId = @FlowId, OrderPrintId = NULL, OrderPrintBy = NULL, OrderPrintTime = NULL
        WHERE Id = @QuoId;
        RETURN;
    END

    EXEC Sp_QC_Certificate_Remove @QuoId;
    DELETE OP_Quotation_Line_Temp WHERE Guid IN (SELECT Guid FROM OP_Quotation_Line WHERE HeadId = @QuoId);
    DELETE OP_Quotation_Line_Item WHERE LineId IN (SELECT Id FROM OP_Quotation_Line WHERE HeadId = @QuoId);
    DELETE OP_Quotation_Line2 WHERE HeadId = @QuoId;
    DELETE OP_Quotation_Line WHERE HeadId = @QuoId;
    DELETE OP_Quotation_Head WHERE Id = @QuoId;
END
