-- Moves the lines of several notes into the oldest of them, and deletes the others. Unless all were printed, the merged
-- note waits for its first print, and with it its receivable.
CREATE PROCEDURE Sp_Delivery_Merge
    @OrgId INT, @HeadIds NVARCHAR(MAX), @EmpId INT, @EmpName NVARCHAR(50),
    @DeliveryNo NVARCHAR(20) OUTPUT, @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @Notes TABLE (Id BIGINT);
    INSERT INTO @Notes (Id) SELECT Id FROM dbo.Fn_Ids(@HeadIds);
    DECLARE @Locked NVARCHAR(500) = (SELECT MAX(dbo.Fn_Delivery_Locked(Id)) FROM @Notes);
    DECLARE @Adjustments INT = (
        SELECT COUNT(*) FROM DV_Delivery_Line WHERE HeadId IN (SELECT Id FROM @Notes) AND SortNo = 0);

    DECLARE @KeptId BIGINT, @Unprinted INT, @IsFromCust INT;
    SELECT @KeptId = MIN(Id), @Unprinted = SUM(IIF(PrintBy <> '', 0, 1)), @IsFromCust = MIN(CAST(IsFromCust AS INT)),
           @RValue = CASE
               WHEN @Locked <> '' THEN @Locked
               WHEN COUNT(*) < 2 THEN '请至少选择两张送货单！'
               WHEN COUNT(DISTINCT CustId) > 1 THEN '不同客户，不能合并！'
               WHEN COUNT(DISTINCT IsTax) > 1 THEN '含税情况不同，不能合并！'
               WHEN COUNT(DISTINCT OrgName) > 1 THEN '所属公司不同，不能合并！'
               WHEN COUNT(DISTINCT LEFT(DeliveryNo, 1)) > 1 THEN '手工单/加工单不能合并！'
               WHEN COUNT(DISTINCT BillType) > 1 THEN '单据类型不同，不能合并！'
               WHEN MAX(ReceiveBy) <> '' THEN '【' + MIN(IIF(ReceiveBy <> '', DeliveryNo, NULL)) + '】已收单，不能合并！'
               WHEN @Adjustments > 1 THEN '多张送货单有异常调整，不能合并！'
               ELSE ''
           END
    FROM DV_Delivery_Head
    WHERE Id IN (SELECT Id FROM @Notes);
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 RETURN;

    DECLARE @Id BIGINT = @KeptId, @LastNo INT;
    WHILE @Id IS NOT NULL
    BEGIN
        EXEC Sp_Delivery_Log @Id, '合并', @EmpId, @EmpName;
        EXEC Sp_AR_Cancel @Id, '', @EmpName, 1, 0, @RInt OUTPUT, @RValue OUTPUT;
        IF @Id <> @KeptId
        BEGIN
            SET @LastNo = (SELECT ISNULL(MAX(SortNo), 0) FROM DV_Delivery_Line WHERE HeadId = @KeptId);
            UPDATE DV_Delivery_Line SET HeadId = @KeptId, SortNo = IIF(SortNo = 0, 0, @LastNo + SortNo)
            WHERE HeadId = @Id;
            UPDATE QC_Certificate_Head SET DeliveryId = @KeptId WHERE DeliveryId = @Id;
            DELETE DV_Delivery_Head WHERE Id = @Id;
        END
        SET @Id = (SELECT MIN(Id) FROM @Notes WHERE Id > @Id);
    END

    UPDATE DV_Delivery_Head SET IsMerge = 1, IsFromCust = @IsFromCust WHERE Id = @KeptId;
    IF @Unprinted > 0
        UPDATE DV_Delivery_Head SET PrintId = NULL, PrintBy = NULL, PrintTime = NULL WHERE Id = @KeptId;
    SET @DeliveryNo = (SELECT DeliveryNo FROM DV_Delivery_Head WHERE Id = @KeptId);

    EXEC Sp_Delivery_Tidy @KeptId;
    EXEC Sp_AR_Make @EmpId, @EmpName, 1, @RInt OUTPUT, @RValue OUTPUT;
END
