-- What a customer still owes on receivables that are older than its terms of payment allow.
CREATE FUNCTION Fn_GetOverAmt2 (@CustId INT)
RETURNS DECIMAL(15, 2)
AS
BEGIN
    DECLARE @Days INT = (
        SELECT ISNULL(MAX(P.Days), 0)
        FROM BS_Customer_List C JOIN BS_Payment_List P ON P.Payment = C.PaymentType
        WHERE C.Id = @CustId);
    DECLARE @Overdue DECIMAL(15, 2) = (
        SELECT ISNULL(SUM(nrcAmt), 0)
        FROM AR_Account_List
        WHERE CustId = @CustId AND DATEDIFF(DAY, BookDate, GETDATE()) > @Days);

    RETURN IIF(@Overdue > 0, @Overdue, 0);
END
