-- Deletes line @Id of an approved outsourcing order, or with @IsAll all its lines. The head goes with its last line.
CREATE PROCEDURE Sp_ExProd_Cancel
    @Id BIGINT, @HeadId BIGINT, @IsAll BIT, @EmpId INT, @EmpName NVARCHAR(50),
    @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @Lines TABLE (Id BIGINT PRIMARY KEY);
    INSERT INTO @Lines (Id)
    SELECT L.Id
    FROM AP_ExProd_Head H
    JOIN AP_ExProd_Line L ON L.HeadId = H.Id
    WHERE H.Id = @HeadId AND H.ApproveStatus = '已审核' AND (@IsAll = 1 OR L.Id = @Id);

    SET @RValue = CASE
        WHEN NOT EXISTS (SELECT 1 FROM @Lines) THEN '此单据状态已改变,请刷新重试...'
        WHEN EXISTS (SELECT 1 FROM AP_ExProd_CompLine WHERE ExLineId IN (SELECT Id FROM @Lines))
            THEN '已有回货记录，不可取消外发！'
        ELSE ''
    END;
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 RETURN;

    DELETE AP_ExProd_Line WHERE Id IN (SELECT Id FROM @Lines);

    IF EXISTS (SELECT 1 FROM AP_ExProd_Line WHERE HeadId = @HeadId)
        UPDATE AP_ExProd_Head SET UpdateId = @EmpId, UpdateBy = @EmpName, UpdateTime = GETDATE() WHERE Id = @HeadId;
    ELSE
    BEGIN
        DECLARE @WFID INT = (SELECT FlowId FROM AP_ExProd_Head WHERE Id = @HeadId);
        EXEC Sp_BillFlow_Remove @WFID;
        DELETE AP_ExProd_Head WHERE Id = @HeadId;
    END
END
