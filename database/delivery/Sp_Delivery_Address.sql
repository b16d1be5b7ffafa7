-- Addresses a note to one of its customer's delivery contacts and addresses; 0 takes the customer's default.
CREATE PROCEDURE Sp_Delivery_Address @DeliveryId BIGINT, @ContactId INT, @AddId INT
AS
BEGIN
    DECLARE @CustId INT = (SELECT CustId FROM DV_Delivery_Head WHERE Id = @DeliveryId);
    DECLARE @Name NVARCHAR(50) = '', @Tel NVARCHAR(50) = '';

    SELECT TOP 1 @Name = Name, @Tel = IIF(Mobile <> '', Mobile, Tel)
    FROM BS_Customer_Contacts
    WHERE HeadId = @CustId AND IsDelivery = 1
    ORDER BY IIF(Id = @ContactId, 0, 1), IsDeliveryDefault DESC, Id;

    UPDATE DV_Delivery_Head
    SET CustMan = @Name, CustTel = @Tel, CustAdd = dbo.Fn_Customer_Address(@CustId, @AddId)
    WHERE Id = @DeliveryId;
END
