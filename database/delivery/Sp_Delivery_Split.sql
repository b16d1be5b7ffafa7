-- Moves the lines @LineIds of a note, with their fees, into a new note.
CREATE PROCEDURE Sp_Delivery_Split
    @OrgId INT, @OrgCode NVARCHAR(20), @DeliveryId BIGINT, @LineIds NVARCHAR(MAX), @BillByDay BIT,
    @EmpId INT, @EmpName NVARCHAR(50), @NewNo NVARCHAR(20) OUTPUT, @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @Lines TABLE (Id BIGINT, IsMerge BIT, MergeTag NVARCHAR(10), Moves INT);
    INSERT INTO @Lines (Id, IsMerge, MergeTag, Moves)
    SELECT Id, IsMerge, MergeTag, IIF(Id IN (SELECT Id FROM dbo.Fn_Ids(@LineIds)), 1, 0)
    FROM DV_Delivery_Line
    WHERE HeadId = @DeliveryId;

    DECLARE @Locked NVARCHAR(500) = dbo.Fn_Delivery_Locked(@DeliveryId);
    DECLARE @Moving INT = (SELECT COUNT(*) FROM @Lines WHERE Moves = 1);
    SET @RValue = CASE
        WHEN @Locked <> '' THEN @Locked
        WHEN @Moving <> (SELECT COUNT(*) FROM dbo.Fn_Ids(@LineIds)) THEN '送货单已改变，请刷新重试 ...'
        WHEN @Moving = 0 THEN '未勾选任何项目，请检查 ...'
        WHEN @Moving = (SELECT COUNT(*) FROM @Lines) THEN '不能全部勾选，请检查 ...'
        WHEN EXISTS (SELECT 1 FROM @Lines WHERE IsMerge = 1 GROUP BY MergeTag HAVING MIN(Moves) <> MAX(Moves))
            THEN '合磅项目必须一起拆分！'
        ELSE ''
    END;
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 RETURN;

    DECLARE @NewId BIGINT;
    EXEC Sp_Delivery_Log @DeliveryId, '拆分', @EmpId, @EmpName;
    EXEC Sp_Delivery_Offshoot @OrgId, @OrgCode, @DeliveryId, @BillByDay, @EmpId, @EmpName, @NewId OUTPUT, @NewNo OUTPUT;
    UPDATE DV_Delivery_Line SET HeadId = @NewId WHERE Id IN (SELECT Id FROM @Lines WHERE Moves = 1);

    -- These goods travelled with the others, and must not drop out of the driver's report or the courier's list.
    UPDATE H
    SET CarNo = S.CarNo, DriverCode = S.DriverCode, DriverBy = S.DriverBy, DriverTime = S.DriverTime,
        KDBy = S.KDBy, KDCom = S.KDCom, KDNum = S.KDNum, KDPhone = S.KDPhone, KDState = S.KDState, KDTime = S.KDTime,
        KDContext = S.KDContext, KDUpdate = S.KDUpdate
    FROM DV_Delivery_Head H
    JOIN DV_Delivery_Head S ON S.Id = @DeliveryId
    WHERE H.Id = @NewId;

    EXEC Sp_Delivery_Tidy @DeliveryId;
    EXEC Sp_Delivery_Tidy @NewId;
    EXEC Sp_AR_Make @EmpId, @EmpName, 1, @RInt OUTPUT, @RValue OUTPUT;
END
