-- Books a payment to a supplier over the shares handed over under @Guid. The difference follows from the amounts.
CREATE PROCEDURE Sp_AP_Receipt
    @OrgId INT, @Guid NVARCHAR(50), @SupId INT, @SupNumber NVARCHAR(20), @rcType NVARCHAR(10), @rcDate DATE,
    @rcAmt DECIMAL(15, 2), @rcBank NVARCHAR(100), @PaymentType NVARCHAR(50), @ValidDate DATE, @DiffAmt DECIMAL(15, 2),
    @DiffDesc NVARCHAR(50), @Remark NVARCHAR(500), @EmpId INT, @EmpName NVARCHAR(50),
    @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @StillOpen INT = (
        SELECT COUNT(*)
        FROM AP_Receipt_Temp T
        JOIN AP_Account_List A ON A.Id = T.BookId AND A.SupId = @SupId AND A.nrcAmt = T.nrcAmt
        WHERE T.Guid = @Guid);
    SET @RValue = IIF(EXISTS (SELECT 1 FROM BS_Supplier_List WHERE Id = @SupId),
                      dbo.Fn_Allocation_Refusal(@Guid, @StillOpen, @rcType, @rcAmt, @DiffDesc),
                      '供应商信息不正确，请检查 ...');
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0
    BEGIN
        DELETE AP_Receipt_Temp WHERE Guid = @Guid; -- a refused hand-over is never booked
        RETURN;
    END

    DECLARE @CreditId BIGINT = 0, @Number NVARCHAR(20);
    IF EXISTS (SELECT 1 FROM dbo.Fn_Allocation(@Guid, @rcAmt, @DiffDesc) WHERE BookId = 0)
    BEGIN
        EXEC Sp_Get_BillNo @OrgId, '财务类', '预付款', 'YF', 0, 1, @EmpId, @Number OUTPUT;
        INSERT INTO AP_Account_List (BillType, BillNo, SupId, SupNumber, OrgId, OrgName, BookDate, CreateId, CreateBy)
        VALUES ('预付款', @Number, @SupId, @SupNumber, @OrgId,
                ISNULL((SELECT OrgName FROM BS_Org_List WHERE Id = @OrgId), ''), @rcDate, @EmpId, @EmpName);
        SET @CreditId = SCOPE_IDENTITY();
    END

    INSERT INTO AP_Receipt_Head (
        OrgId, SupId, SupNumber, rcType, rcDate, rcAmt, rcBank, PaymentType, ValidDate, DiffAmt, DiffDesc, CreditId,
        Remark, CreateId, CreateBy)
    SELECT @OrgId, @SupId, @SupNumber, @rcType, @rcDate, @rcAmt, @rcBank, @PaymentType, @ValidDate,
           ISNULL(SUM(OpenAmt), 0) - @rcAmt, @DiffDesc, @CreditId, @Remark, @EmpId, @EmpName
    FROM V_Handed_Shares
    WHERE Guid = @Guid;
    DECLARE @HeadId BIGINT = SCOPE_IDENTITY();

    INSERT INTO AP_Receipt_Line (HeadId, BookId, rcAmt, DiffDesc)
    SELECT @HeadId, IIF(BookId = 0, @CreditId, BookId), Amt, DiffDesc
    FROM dbo.Fn_Allocation(@Guid, @rcAmt, @DiffDesc)
    ORDER BY SortNo;

    UPDATE A
    SET rcAmt = A.rcAmt + L.Amt, nrcAmt = A.nrcAmt - L.Amt
    FROM AP_Account_List A
    JOIN (SELECT BookId, SUM(rcAmt) AS Amt FROM AP_Receipt_Line WHERE HeadId = @HeadId GROUP BY BookId) L
      ON L.BookId = A.Id;

    DELETE AP_Receipt_Temp WHERE Guid = @Guid;
END
