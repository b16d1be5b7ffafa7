-- Books money received from a customer over the shares handed over under @Guid.
-- Money paid back arrives as @rcAmt 0 with a negative @DiffAmt. So does offsetting a larger credit against smaller
-- debts without any money, which the caller tells apart by @IsRefund 0.
CREATE PROCEDURE Sp_AR_Receipt
    @OrgId INT, @Guid NVARCHAR(50), @CustId INT, @CustNumber NVARCHAR(20), @rcType NVARCHAR(10), @rcDate DATE,
    @rcAmt DECIMAL(15, 2), @DiffAmt DECIMAL(15, 2), @rcBank NVARCHAR(100), @PaymentType NVARCHAR(50), @ValidDate DATE,
    @DiffDesc NVARCHAR(50), @Remark NVARCHAR(500), @EmpId INT, @EmpName NVARCHAR(50),
    @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT, @IsRefund BIT = NULL
AS
BEGIN
    IF @rcAmt = 0 AND @DiffAmt < 0 AND @rcType <> '平账' AND ISNULL(@IsRefund, 1) = 1
        SET @rcAmt = @DiffAmt;

    DECLARE @StillOpen INT = (
        SELECT COUNT(*)
        FROM AR_Receipt_Temp T
        JOIN AR_Account_List A ON A.Id = T.BookId AND A.CustId = @CustId AND A.nrcAmt = T.nrcAmt
        WHERE T.Guid = @Guid);
    SET @RValue = IIF(EXISTS (SELECT 1 FROM BS_Customer_List WHERE Id = @CustId),
                      dbo.Fn_Allocation_Refusal(@Guid, @StillOpen, @rcType, @rcAmt, @DiffDesc),
                      '客户信息不正确，请检查 ...');
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0
    BEGIN
        DELETE AR_Receipt_Temp WHERE Guid = @Guid; -- a refused hand-over is never booked
        RETURN;
    END

    DECLARE @CreditId BIGINT = 0;
    IF EXISTS (SELECT 1 FROM dbo.Fn_Allocation(@Guid, @rcAmt, @DiffDesc) WHERE BookId = 0)
        EXEC Sp_AR_Credit @OrgId, @CustId, '预收款', @rcDate, @Remark, @EmpId, @EmpName, @CreditId OUTPUT;

    INSERT INTO AR_Receipt_Head (
        OrgId, CustId, CustNumber, rcType, rcDate, rcAmt, rcBank, PaymentType, ValidDate, DiffAmt, DiffDesc, CreditId,
        Remark, CreateId, CreateBy)
    SELECT @OrgId, @CustId, @CustNumber, @rcType, @rcDate, @rcAmt, @rcBank, @PaymentType, @ValidDate,
           ISNULL(SUM(OpenAmt), 0) - @rcAmt, @DiffDesc, @CreditId, @Remark, @EmpId, @EmpName
    FROM V_Handed_Shares
    WHERE Guid = @Guid;
    DECLARE @HeadId BIGINT = SCOPE_IDENTITY();

    INSERT INTO AR_Receipt_Line (HeadId, BookId, rcAmt, DiffDesc)
    SELECT @HeadId, IIF(BookId = 0, @CreditId, BookId), Amt, DiffDesc
    FROM dbo.Fn_Allocation(@Guid, @rcAmt, @DiffDesc)
    ORDER BY SortNo;

    UPDATE A
    SET rcAmt = A.rcAmt + L.Amt, nrcAmt = A.nrcAmt - L.Amt
    FROM AR_Account_List A
    JOIN (SELECT BookId, SUM(rcAmt) AS Amt FROM AR_Receipt_Line WHERE HeadId = @HeadId GROUP BY BookId) L
      ON L.BookId = A.Id;

    DELETE AR_Receipt_Temp WHERE Guid = @Guid;
END
