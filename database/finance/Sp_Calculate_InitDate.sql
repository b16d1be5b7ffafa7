-- A customer's ledger begins with its earliest opening entry; without one, it has no beginning.
CREATE PROCEDURE Sp_Calculate_InitDate @CustId INT
AS
BEGIN
    UPDATE BS_Customer_List
    SET InitDate = ISNULL(
        (SELECT MIN(BookDate) FROM AR_Account_List WHERE CustId = @CustId AND QuoNumber LIKE '%期初'), '1900-01-01')
    WHERE Id = @CustId;
END
