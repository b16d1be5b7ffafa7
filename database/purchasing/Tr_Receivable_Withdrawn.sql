-- A note's steel is back in stock, and its profit gone, for as long as it has no receivable.
CREATE TRIGGER Tr_Receivable_Withdrawn ON AR_Account_List
AFTER DELETE
AS
BEGIN
    DELETE IV_Steel_Profit WHERE DeliveryId IN (SELECT DeliveryId FROM deleted);
END
