-- Monthly statements to customers, and what has been paid to suppliers.

-- The regular customers have a statement for every month that closed more than a week ago.
DECLARE @CustId INT = 1, @Number NVARCHAR(20), @Begin DATETIME, @End DATETIME, @Month NVARCHAR(7),
        @BillNo NVARCHAR(20), @RInt INT, @RValue NVARCHAR(500),
        @OrgCode NVARCHAR(20) = (SELECT OrgCode FROM BS_Org_List WHERE Id = 1);
WHILE @CustId <= 4
BEGIN
    EXEC Sp_Get_AR_CheckDate @CustId, @Begin OUTPUT, @End OUTPUT;
    IF @End > dbo.Demo_Time(7, 0)
    BEGIN
        SET @CustId += 1;
        CONTINUE;
    END

    INSERT INTO AR_Account_ChkTemp (Guid, BookId, DeliveryNo)
    SELECT 'statement', Id, DeliveryNo FROM V_Statement_Rows WHERE CustId = @CustId AND IsChk = 0 AND BookDate <= @End;

    SELECT @Number = CustNumber, @Month = CONVERT(CHAR(7), @End, 120), @BillNo = ''
    FROM BS_Customer_List
    WHERE Id = @CustId;
    EXEC Sp_AR_Make_ChkReport 'statement', @CustId, @Number, @Month, @Begin, @End, 16, '林秀英', 1, @OrgCode,
        @BillNo OUTPUT, @RInt OUTPUT, @RValue OUTPUT;
    IF @RInt <> 0 THROW 50000, @RValue, 1;
    UPDATE AR_Account_ChkReport SET CreateTime = DATEADD(HOUR, 58, @End) WHERE BillNo = @BillNo;
END
GO

-- Five days ago every supplier was paid for what was then at least a month old.
DECLARE @Date DATETIME = dbo.Demo_Time(5, 90), @Bank NVARCHAR(100) = '中国工商银行东莞长安支行', @SupId INT = 0,
        @Number NVARCHAR(20), @Amt DECIMAL(15, 2), @RInt INT, @RValue NVARCHAR(500);
WHILE 1 = 1
BEGIN
    SET @SupId = (
        SELECT MIN(SupId)
        FROM AP_Account_List
        WHERE SupId > @SupId AND nrcAmt > 0 AND BookDate <= dbo.Demo_Time(35, 0));
    IF @SupId IS NULL BREAK;

    INSERT INTO AP_Receipt_Temp (Guid, BookId, nrcAmt, rcAmt)
    SELECT 'payment', Id, nrcAmt, nrcAmt
    FROM AP_Account_List
    WHERE SupId = @SupId AND nrcAmt > 0 AND BookDate <= dbo.Demo_Time(35, 0)
    ORDER BY BookDate;

    SET @Amt = (SELECT SUM(rcAmt) FROM AP_Receipt_Temp WHERE Guid = 'payment');
    SET @Number = (SELECT SupNumber FROM BS_Supplier_List WHERE Id = @SupId);
    EXEC Sp_AP_Receipt 1, 'payment', @SupId, @Number, '货款', @Date, @Amt, @Bank, '银行', @Date, 0, '', '', 16, '林秀英',
        @RInt OUTPUT, @RValue OUTPUT;
    IF @RInt <> 0 THROW 50000, @RValue, 1;
END

-- G002 ships only when it has the money.
INSERT INTO AP_Receipt_Temp (Guid, BookId, rcAmt) VALUES ('payment', 0, -30000);
EXEC Sp_AP_Receipt 1, 'payment', 2, 'G002', '预付款', @Date, 30000, @Bank, '银行', @Date, -30000, '', '锻件订金',
    16, '林秀英', @RInt OUTPUT, @RValue OUTPUT;
IF @RInt <> 0 THROW 50000, @RValue, 1;

UPDATE AP_Receipt_Head SET CreateTime = @Date;
