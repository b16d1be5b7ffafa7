-- A customer's ledger of receivables begins with its earliest opening entry of goods; without one, it has no beginning.
-- An opening of invoices says only what is still to be invoiced, so it moves nothing out of the ledger.
CREATE PROCEDURE Sp_Calculate_InitDate @CustId INT
AS
BEGIN
    UPDATE BS_Customer_List
    SET InitDate = ISNULL(
        (SELECT MIN(BookDate) FROM AR_Account_List WHERE CustId = @CustId AND QuoNumber = '货款期初'), '1900-01-01')
    WHERE Id = @CustId;
END
