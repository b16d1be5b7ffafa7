-- What the customers owed when the books were opened, and what has been invoiced and paid since.

INSERT INTO AR_Account_List (
    DeliveryNo, QuoNumber, BookDate, CustId, CustNumber, OrgId, OrgName, IsTax, Amt, nrcAmt, nicAmt, rcDesc,
    CreateId, CreateBy, CreateTime)
SELECT CONCAT(CONVERT(CHAR(6), dbo.Demo_Time(190, 0), 112), IIF(O.IsTax = 1, '期初票(', '期初款('), C.Id, '-1)'),
       IIF(O.IsTax = 1, '发票期初', '货款期初'), dbo.Demo_Time(190, 0), C.Id, C.CustNumber, 1, C.OrgName, O.IsTax,
       O.Amt, IIF(O.IsTax = 1, 0, O.Amt), IIF(O.IsTax = 1, O.Amt, 0), '启用系统前结转',
       16, '林秀英', dbo.Demo_Time(185, 0)
FROM (VALUES (1, 0, 36850.00), (1, 1, 12400.00), (2, 0, 58216.40), (4, 0, 21930.50)) O (CustId, IsTax, Amt)
JOIN BS_Customer_List C ON C.Id = O.CustId;

EXEC Sp_Calculate_InitDate 1;
EXEC Sp_Calculate_InitDate 2;
EXEC Sp_Calculate_InitDate 4;
GO

-- @Age days ago a customer paid for all that was booked at least @Wait days before, less @Short.
CREATE PROCEDURE Demo_Receipt @CustId INT, @Age INT, @Wait INT, @Short DECIMAL(15, 2), @Reason NVARCHAR(50)
AS
BEGIN
    DECLARE @Guid NVARCHAR(50) = CAST(NEWID() AS NVARCHAR(50)), @Date DATETIME = dbo.Demo_Time(@Age, @CustId * 31);
    INSERT INTO AR_Receipt_Temp (Guid, BookId, nrcAmt, rcAmt)
    SELECT @Guid, Id, nrcAmt, nrcAmt
    FROM AR_Account_List
    WHERE CustId = @CustId AND nrcAmt > 0 AND DATEDIFF(DAY, BookDate, @Date) >= @Wait
    ORDER BY BookDate;
    IF @@ROWCOUNT = 0 RETURN;
    UPDATE AR_Receipt_Temp SET rcAmt = rcAmt - @Short
    WHERE Id = (SELECT MAX(Id) FROM AR_Receipt_Temp) AND rcAmt > @Short;

    DECLARE @Amt DECIMAL(15, 2) = (SELECT SUM(rcAmt) FROM AR_Receipt_Temp WHERE Guid = @Guid);
    DECLARE @Number NVARCHAR(20), @Bank NVARCHAR(100), @Way NVARCHAR(50), @RInt INT, @RValue NVARCHAR(500);
    SELECT @Number = CustNumber, @Way = IIF(PaymentType = '现金', '现金', '银行转账'),
           @Bank = IIF(PaymentType = '现金', '库存现金', '中国工商银行东莞长安支行')
    FROM BS_Customer_List
    WHERE Id = @CustId;

    EXEC Sp_AR_Receipt 1, @Guid, @CustId, @Number, '货款', @Date, @Amt, @Short, @Bank, @Way, @Date, @Reason, '',
        16, '林秀英', @RInt OUTPUT, @RValue OUTPUT;
    IF @RInt <> 0 THROW 50000, @RValue, 1;
    UPDATE AR_Receipt_Head SET CreateTime = @Date WHERE Id = (SELECT MAX(Id) FROM AR_Receipt_Head);
END
GO

-- @Age days ago a customer was invoiced for all that was booked at least ten days before.
CREATE PROCEDURE Demo_Invoice @CustId INT, @Age INT
AS
BEGIN
    DECLARE @Guid NVARCHAR(50) = CAST(NEWID() AS NVARCHAR(50)), @Date DATETIME = dbo.Demo_Time(@Age, @CustId * 17);
    INSERT INTO AR_Tax_Temp (Guid, BookId, nicAmt, icAmt)
    SELECT @Guid, Id, nicAmt, nicAmt
    FROM AR_Account_List
    WHERE CustId = @CustId AND nicAmt > 0 AND DATEDIFF(DAY, BookDate, @Date) >= 10
    ORDER BY BookDate;
    IF @@ROWCOUNT = 0 RETURN;

    DECLARE @Amt DECIMAL(15, 2) = (SELECT SUM(icAmt) FROM AR_Tax_Temp WHERE Guid = @Guid);
    DECLARE @Number NVARCHAR(20) = (SELECT CustNumber FROM BS_Customer_List WHERE Id = @CustId);
    DECLARE @TaxCode NVARCHAR(20) = (SELECT CONCAT(26410801 + COUNT(*), '') FROM AR_Tax_Head);
    DECLARE @RInt INT, @RValue NVARCHAR(500);

    EXEC Sp_AR_Tax 1, @Guid, @CustId, @Number, '货款', @Date, @TaxCode, @Amt, 0, '', '', 16, '林秀英',
        @RInt OUTPUT, @RValue OUTPUT;
    IF @RInt <> 0 THROW 50000, @RValue, 1;
    UPDATE AR_Tax_Head SET CreateTime = @Date WHERE Id = (SELECT MAX(Id) FROM AR_Tax_Head);
END
GO

-- Once a month everybody is invoiced, and pays what its terms make due. K0003 pays short, K0009 has stopped paying,
-- and the bank keeps a fee of what K0011 sends.
DECLARE @Age INT = 153, @CustId INT, @Wait INT;
WHILE @Age > 0
BEGIN
    SET @CustId = 1;
    WHILE @CustId <= 12
    BEGIN
        SELECT @Wait = P.Days + 10 FROM BS_Customer_List C JOIN BS_Payment_List P ON P.Payment = C.PaymentType
        WHERE C.Id = @CustId;

        IF @Age > 3 OR @CustId % 2 = 0
            EXEC Demo_Invoice @CustId, @Age;
        IF @CustId = 3
            EXEC Demo_Receipt @CustId, @Age, @Wait, 500, '';
        ELSE IF @CustId = 11
            EXEC Demo_Receipt @CustId, @Age, @Wait, 15, '手续费';
        ELSE IF @CustId <> 9
            EXEC Demo_Receipt @CustId, @Age, @Wait, 0, '';
        SET @CustId += 1;
    END
    SET @Age -= 30;
END

-- K0010 pays in advance.
DECLARE @Date DATETIME = dbo.Demo_Time(1, 60), @RInt INT, @RValue NVARCHAR(500);
INSERT INTO AR_Receipt_Temp (Guid, BookId, rcAmt) VALUES ('advance', 0, -20000);
EXEC Sp_AR_Receipt 1, 'advance', 10, 'K0010', '预收款', @Date, 20000, -20000, '中国工商银行东莞长安支行', '银行转账',
    @Date, '', '下月备料款', 16, '林秀英', @RInt OUTPUT, @RValue OUTPUT;
IF @RInt <> 0 THROW 50000, @RValue, 1;
