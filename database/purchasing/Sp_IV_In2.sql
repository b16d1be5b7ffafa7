-- Books an approved receipt: a numbered piece for each line, and the payable of a purchase. The windows call it once
-- and cannot try again, so it refuses nothing that has passed Sp_IV_In2_Check and the approval.
CREATE PROCEDURE Sp_IV_In2
    @BillNo NVARCHAR(20), @EmpId INT, @EmpName NVARCHAR(50), @IVNoByHand BIT,
    @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @BillId BIGINT = (SELECT Id FROM IV_Steel_In_Head WHERE BillNo = @BillNo AND ApproveStatus = '已审核');
    SET @RValue = IIF(@BillId IS NULL, '入库单未审核，不可入库！', '');
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 OR dbo.Fn_Receipt_IsBooked(@BillId) = 1 RETURN;

    DECLARE @Lines TABLE (No INT IDENTITY PRIMARY KEY, Id BIGINT);
    INSERT INTO @Lines (Id) SELECT Id FROM IV_Steel_In_Line WHERE HeadId = @BillId ORDER BY SortNo, Id;

    DECLARE @No INT = 1, @Count INT = (SELECT COUNT(*) FROM @Lines), @LineId BIGINT, @IVNumber NVARCHAR(20);
    WHILE @No <= @Count
    BEGIN
        SELECT @LineId = Id FROM @Lines WHERE No = @No;
        EXEC Sp_Get_BillNo 0, '库存类', '材料编号', 'M', 0, 0, @EmpId, @IVNumber OUTPUT;
        UPDATE IV_Steel_In_Line SET IVNumber = @IVNumber WHERE Id = @LineId;
        SET @No += 1;
    END

    INSERT INTO IV_Steel_On_Hand (
        IVId, ParentId, IVNumber, SteelId, SteelCode, Thick, Width, Length, Qty, Weight, Production, Store, Stock,
        CreateId, CreateBy)
    SELECT Id, -1, IVNumber, SteelId, SteelCode, Thick, Width, Length, Qty, Weight, Production, Store, Stock,
           @EmpId, @EmpName
    FROM IV_Steel_In_Line
    WHERE HeadId = @BillId
    ORDER BY SortNo, Id;

    EXEC Sp_IV_In_Payable @BillId, @EmpId, @EmpName;
END
