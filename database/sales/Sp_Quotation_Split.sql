-- Moves some lines, with their ids and fee items, to a new contract that is as far approved and booked as the old one.
-- The contract's own fees stay where they are.
CREATE PROCEDURE Sp_Quotation_Split
    @OrgId INT, @OrgCode NVARCHAR(20), @QuoId BIGINT, @LineIds NVARCHAR(MAX), @EmpId INT, @EmpName NVARCHAR(50),
    @NewNo NVARCHAR(20) OUTPUT, @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @Moved TABLE (Id BIGINT, OldNo INT, NewNo INT);
    INSERT INTO @Moved (Id, OldNo, NewNo)
    SELECT Id, LineNo, ROW_NUMBER() OVER (ORDER BY LineNo)
    FROM OP_Quotation_Line
    WHERE HeadId = @QuoId AND Id IN (SELECT Id FROM dbo.Fn_Ids(@LineIds));

    DECLARE @Count INT = (SELECT COUNT(*) FROM @Moved);
    DECLARE @LineInUse INT = (SELECT MIN(OldNo) FROM @Moved WHERE dbo.Fn_Quotation_Used(Id) <> 0);
    DECLARE @OldNo NVARCHAR(20) = (
        SELECT QuoNumber FROM OP_Quotation_Head
        WHERE Id = @QuoId AND IsActive = 1 AND ApproveStatus IN ('已审核', '已确认'));

    SET @RValue = CASE
        WHEN @OldNo IS NULL OR @Count <> (SELECT COUNT(*) FROM dbo.Fn_Ids(@LineIds))
            THEN '此合同状态已改变,请刷新重试...'
        WHEN @Count = 0 THEN '未勾选任何项目，请检查 ...'
        WHEN @Count = (SELECT COUNT(*) FROM OP_Quotation_Line WHERE HeadId = @QuoId) THEN '不能全部勾选，请检查 ...'
        WHEN @LineInUse IS NOT NULL THEN CONCAT('第', @LineInUse, '行已产生后续数据，不可拆分！')
        ELSE ''
    END;
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 RETURN;

    DECLARE @NewId BIGINT;
    EXEC Sp_Quotation_NewHead @OrgId, @OrgCode, @QuoId, @EmpId, @EmpName, @NewId OUTPUT, @NewNo OUTPUT;

    -- The flow stays with the old number: withdrawing it must not reach the new contract.
    UPDATE N
    SET OrgId = O.OrgId, ApproveStatus = O.ApproveStatus, SubmitId = O.SubmitId, SubmitBy = O.SubmitBy,
        SubmitTime = O.SubmitTime, ApproveBy = O.ApproveBy, ApproveTime = O.ApproveTime, QuoStatus = O.QuoStatus,
        BookBy = O.BookBy, BookTime = O.BookTime
    FROM OP_Quotation_Head N
    JOIN OP_Quotation_Head O ON O.Id = @QuoId
    WHERE N.Id = @NewId;

    UPDATE L SET HeadId = @NewId, LineNo = M.NewNo FROM OP_Quotation_Line L JOIN @Moved M ON M.Id = L.Id;
    UPDATE OP_Quotation_Head SET Guid = CAST(NEWID() AS NVARCHAR(50)) WHERE Id = @QuoId;

    IF EXISTS (SELECT 1 FROM QC_Certificate_Head WHERE QuoId = @QuoId)
    BEGIN
        DECLARE @BillNo NVARCHAR(20);
        EXEC Sp_QC_Certificate_Make2
            @OrgId, @OrgCode, @OldNo, @EmpId, @EmpName, 0, 0, @BillNo OUTPUT, @RInt OUTPUT, @RValue OUTPUT;
        EXEC Sp_QC_Certificate_Make2
            @OrgId, @OrgCode, @NewNo, @EmpId, @EmpName, 0, 0, @BillNo OUTPUT, @RInt OUTPUT, @RValue OUTPUT;
    END
END
