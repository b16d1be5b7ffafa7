-- A customer's address as one text: the one with this id, else its default, else its first.
CREATE FUNCTION Fn_Customer_Address (@CustId INT, @AddId INT)
RETURNS NVARCHAR(500)
AS
BEGIN
    RETURN ISNULL((
        SELECT TOP 1 Province + City + County + Town + Detail
        FROM BS_Customer_Address
        WHERE HeadId = @CustId
        ORDER BY IIF(Id = @AddId, 0, 1), IsDefault DESC, Id), '');
END
