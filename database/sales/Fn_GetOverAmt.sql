-- By how much a customer's open receivables and this contract together exceed its credit limit. 0 is no limit.
CREATE FUNCTION Fn_GetOverAmt (@CustId INT, @QuoId BIGINT)
RETURNS DECIMAL(15, 2)
AS
BEGIN
    DECLARE @Limit DECIMAL(15, 2) = ISNULL((SELECT LimitAmt FROM BS_Customer_List WHERE Id = @CustId), 0);
    DECLARE @Owed DECIMAL(15, 2) =
          (SELECT ISNULL(SUM(nrcAmt), 0) FROM AR_Account_List WHERE CustId = @CustId)
        + (SELECT ISNULL(SUM(LineAmt), 0) FROM OP_Quotation_Line WHERE HeadId = @QuoId AND IsActive = 1)
        + (SELECT ISNULL(SUM(Amt), 0) FROM OP_Quotation_Line2 WHERE HeadId = @QuoId);

    RETURN IIF(@Limit > 0 AND @Owed > @Limit, @Owed - @Limit, 0);
END
