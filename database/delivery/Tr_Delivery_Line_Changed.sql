-- Windows write a note's lines directly, so this is what tells Sp_AR_Make that the note's ledger row is out of date.
CREATE TRIGGER Tr_Delivery_Line_Changed ON DV_Delivery_Line
AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    UPDATE DV_Delivery_Head
    SET IsBooked = 0
    WHERE Id IN (SELECT HeadId FROM inserted UNION SELECT HeadId FROM deleted);
END
