-- Makes a statement of exactly the rows handed over under @Guid: a new one, or anew the one that @BillNo names.
CREATE PROCEDURE Sp_AR_Make_ChkReport
    @Guid NVARCHAR(50), @CustId INT, @CustNumber NVARCHAR(20), @ChkMonth NVARCHAR(7), @BeginDate DATE, @EndDate DATE,
    @EmpId INT, @EmpName NVARCHAR(50), @OrgId INT, @OrgCode NVARCHAR(20),
    @BillNo NVARCHAR(20) OUTPUT, @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @ChkId INT = ISNULL((SELECT Id FROM AR_Account_ChkReport WHERE BillNo = @BillNo AND CustId = @CustId), 0);
    DECLARE @Rival NVARCHAR(20) = (
        SELECT BillNo FROM AR_Account_ChkReport WHERE CustId = @CustId AND ChkMonth = @ChkMonth AND Id <> @ChkId);
    DECLARE @Taken NVARCHAR(50) = (
        SELECT MIN(T.DeliveryNo)
        FROM AR_Account_ChkTemp T
        WHERE T.Guid = @Guid
          AND NOT EXISTS (
              SELECT 1 FROM V_Statement_Rows WHERE Id = T.BookId AND CustId = @CustId AND ChkId IN (0, @ChkId)));

    SET @RValue = CASE
        WHEN NOT EXISTS (SELECT 1 FROM AR_Account_ChkTemp WHERE Guid = @Guid) THEN '未选择任何数据，请检查 ...'
        WHEN @BillNo <> '' AND @ChkId = 0 THEN '对账单【' + @BillNo + '】不存在，请刷新重试 ...'
        WHEN ISDATE(@ChkMonth + '-01') = 0 OR @BeginDate > @EndDate THEN '对账期间不正确，请检查 ...'
        WHEN @Rival IS NOT NULL THEN @ChkMonth + '已有对账单【' + @Rival + '】，请修改该对账单或选择其它月份！'
        WHEN @Taken IS NOT NULL THEN '【' + @Taken + '】已对账或已改变，请刷新重试 ...'
        ELSE ''
    END;
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0
    BEGIN
        DELETE AR_Account_ChkTemp WHERE Guid = @Guid; -- a refused hand-over is never booked
        RETURN;
    END

    IF @ChkId = 0
    BEGIN
        DECLARE @Prefix NVARCHAR(50) = 'AR' + @OrgCode;
        EXEC Sp_Get_BillNo @OrgId, '财务类', '对账单', @Prefix, 0, 1, @EmpId, @BillNo OUTPUT;
        INSERT INTO AR_Account_ChkReport (
            BillNo, OrgId, CustId, CustNumber, ChkMonth, BeginDate, EndDate, CreateId, CreateBy)
        VALUES (@BillNo, @OrgId, @CustId, @CustNumber, @ChkMonth, @BeginDate, @EndDate, @EmpId, @EmpName);
        SET @ChkId = SCOPE_IDENTITY();
    END
    ELSE
    BEGIN
        UPDATE AR_Account_ChkReport
        SET ChkMonth = @ChkMonth, BeginDate = @BeginDate, EndDate = @EndDate,
            UpdateId = @EmpId, UpdateBy = @EmpName, UpdateTime = GETDATE()
        WHERE Id = @ChkId;
        UPDATE AR_Account_List SET IsChk = 0, ChkId = 0 WHERE ChkId = @ChkId;
    END

    UPDATE AR_Account_List
    SET IsChk = 1, ChkId = @ChkId
    WHERE Id IN (SELECT BookId FROM AR_Account_ChkTemp WHERE Guid = @Guid);
    DELETE AR_Account_ChkTemp WHERE Guid = @Guid;
END
