-- Takes a payment back, which leaves every ledger row as it would be without it. The head stays, marked inactive.
CREATE PROCEDURE Sp_AP_Receipt_Cancel
    @OrgId INT, @Id BIGINT, @empId INT, @empName NVARCHAR(50), @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @CreditId BIGINT = (SELECT CreditId FROM AP_Receipt_Head WHERE Id = @Id AND Active = 1);
    SET @RValue = CASE
        WHEN @CreditId IS NULL THEN '该付款不存在或已取消，请刷新重试 ...'
        WHEN EXISTS (SELECT 1 FROM AP_Receipt_Line WHERE BookId = @CreditId AND HeadId <> @Id)
            THEN '该付款产生的预付款已被使用，请先取消使用它的付款！'
        ELSE dbo.Fn_Cancel_Refusal('付款', @Id, @CreditId)
    END;
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 RETURN;

    UPDATE A
    SET rcAmt = A.rcAmt - L.Amt, nrcAmt = A.nrcAmt + L.Amt
    FROM AP_Account_List A
    JOIN (SELECT BookId, SUM(rcAmt) AS Amt FROM AP_Receipt_Line WHERE HeadId = @Id GROUP BY BookId) L
      ON L.BookId = A.Id;

    DELETE AP_Receipt_Line WHERE HeadId = @Id;
    DELETE AP_Account_List WHERE Id = @CreditId;
    UPDATE AP_Receipt_Head
    SET Active = 0, CreditId = 0, UpdateId = @empId, UpdateBy = @empName, UpdateTime = GETDATE()
    WHERE Id = @Id;
END
