-- Takes an invoice back, which leaves every ledger row as it would be without it. The head stays, marked inactive.
CREATE PROCEDURE Sp_AR_Tax_Cancel
    @OrgId INT, @Id BIGINT, @empId INT, @empName NVARCHAR(50), @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @CreditId BIGINT = (SELECT CreditId FROM AR_Tax_Head WHERE Id = @Id AND Active = 1);
    SET @RValue = CASE
        WHEN @CreditId IS NULL THEN '该开票不存在或已取消，请刷新重试 ...'
        WHEN EXISTS (SELECT 1 FROM AR_Tax_Line WHERE BookId = @CreditId AND HeadId <> @Id)
            THEN '该开票产生的预开票已被使用，请先取消使用它的开票！'
        ELSE dbo.Fn_Cancel_Refusal('开票', @Id, @CreditId)
    END;
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 RETURN;

    UPDATE A
    SET icAmt = A.icAmt - L.Amt, nicAmt = A.nicAmt + L.Amt
    FROM AR_Account_List A
    JOIN (SELECT BookId, SUM(icAmt) AS Amt FROM AR_Tax_Line WHERE HeadId = @Id GROUP BY BookId) L ON L.BookId = A.Id;

    DELETE AR_Tax_Line WHERE HeadId = @Id;
    DELETE AR_Account_List WHERE Id = @CreditId;
    UPDATE AR_Tax_Head
    SET Active = 0, CreditId = 0, UpdateId = @empId, UpdateBy = @empName, UpdateTime = GETDATE()
    WHERE Id = @Id;
END
