-- Receives in full the rows handed over under @Guid: one receipt for each of their customers, for all of them or none.
CREATE PROCEDURE Sp_AR_Receipt2
    @OrgId INT, @Guid NVARCHAR(50), @rcDate DATE, @rcBank NVARCHAR(100), @PaymentType NVARCHAR(50), @ValidDate DATE,
    @Remark NVARCHAR(500), @EmpId INT, @EmpName NVARCHAR(50), @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    SELECT @RInt = 1, @RValue = '没有可登记的数据，请刷新重试 ...';
    DECLARE @CustId INT = (SELECT MIN(CustId) FROM AR_Receipt_Temp WHERE Guid = @Guid);
    DECLARE @CustNumber NVARCHAR(20), @Part NVARCHAR(50), @Amt DECIMAL(15, 2);

    BEGIN TRANSACTION;
    WHILE @CustId IS NOT NULL
    BEGIN
        SET @Part = CAST(NEWID() AS NVARCHAR(50));
        UPDATE AR_Receipt_Temp SET Guid = @Part, rcAmt = nrcAmt WHERE Guid = @Guid AND CustId = @CustId;
        SET @Amt = (SELECT SUM(rcAmt) FROM AR_Receipt_Temp WHERE Guid = @Part);
        SET @CustNumber = (SELECT CustNumber FROM BS_Customer_List WHERE Id = @CustId);

        EXEC Sp_AR_Receipt @OrgId, @Part, @CustId, @CustNumber, '货款', @rcDate, @Amt, 0, @rcBank, @PaymentType,
            @ValidDate, '', @Remark, @EmpId, @EmpName, @RInt OUTPUT, @RValue OUTPUT;
        IF @RInt <> 0
        BEGIN
            ROLLBACK TRANSACTION;
            DELETE AR_Receipt_Temp WHERE Guid = @Guid; -- a refused hand-over is never booked
            SET @RValue = CONCAT('【', @CustNumber, '】', @RValue);
            RETURN;
        END
        SET @CustId = (SELECT MIN(CustId) FROM AR_Receipt_Temp WHERE Guid = @Guid);
    END
    COMMIT TRANSACTION;
END
