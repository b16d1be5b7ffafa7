-- Books an invoice to a customer over the shares handed over under @Guid. The difference follows from the amounts.
CREATE PROCEDURE Sp_AR_Tax
    @OrgId INT, @Guid NVARCHAR(50), @CustId INT, @CustNumber NVARCHAR(20), @icType NVARCHAR(10), @icDate DATE,
    @taxCode NVARCHAR(200), @icAmt DECIMAL(15, 2), @DiffAmt DECIMAL(15, 2), @DiffDesc NVARCHAR(50),
    @Remark NVARCHAR(500), @EmpId INT, @EmpName NVARCHAR(50), @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @StillOpen INT = (
        SELECT COUNT(*)
        FROM AR_Tax_Temp T
        JOIN AR_Account_List A ON A.Id = T.BookId AND A.CustId = @CustId AND A.IsTax = 1 AND A.nicAmt = T.nicAmt
        WHERE T.Guid = @Guid);
    SET @RValue = IIF(EXISTS (SELECT 1 FROM BS_Customer_List WHERE Id = @CustId),
                      dbo.Fn_Allocation_Refusal(@Guid, @StillOpen, @icType, @icAmt, @DiffDesc),
                      '客户信息不正确，请检查 ...');
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0
    BEGIN
        DELETE AR_Tax_Temp WHERE Guid = @Guid; -- a refused hand-over is never booked
        RETURN;
    END

    DECLARE @CreditId BIGINT = 0;
    IF EXISTS (SELECT 1 FROM dbo.Fn_Allocation(@Guid, @icAmt, @DiffDesc) WHERE BookId = 0)
        EXEC Sp_AR_Credit @OrgId, @CustId, '预开票', @icDate, @Remark, @EmpId, @EmpName, @CreditId OUTPUT;

    INSERT INTO AR_Tax_Head (
        OrgId, CustId, CustNumber, icType, icDate, icAmt, TaxCode, DiffAmt, DiffDesc, CreditId, Remark,
        CreateId, CreateBy)
    SELECT @OrgId, @CustId, @CustNumber, @icType, @icDate, @icAmt, @taxCode, ISNULL(SUM(OpenAmt), 0) - @icAmt,
           @DiffDesc, @CreditId, @Remark, @EmpId, @EmpName
    FROM V_Handed_Shares
    WHERE Guid = @Guid;
    DECLARE @HeadId BIGINT = SCOPE_IDENTITY();

    INSERT INTO AR_Tax_Line (HeadId, BookId, icAmt, DiffDesc)
    SELECT @HeadId, IIF(BookId = 0, @CreditId, BookId), Amt, DiffDesc
    FROM dbo.Fn_Allocation(@Guid, @icAmt, @DiffDesc)
    ORDER BY SortNo;

    UPDATE A
    SET icAmt = A.icAmt + L.Amt, nicAmt = A.nicAmt - L.Amt
    FROM AR_Account_List A
    JOIN (SELECT BookId, SUM(icAmt) AS Amt FROM AR_Tax_Line WHERE HeadId = @HeadId GROUP BY BookId) L
      ON L.BookId = A.Id;

    DELETE AR_Tax_Temp WHERE Guid = @Guid;
END
