-- Finished pieces, or such a completion taken back.
CREATE TRIGGER Tr_Order_Open_Complete ON OE_Order_Complete
AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    DECLARE @LineIds NVARCHAR(MAX) = (
        SELECT STRING_AGG(CAST(LineId AS NVARCHAR(20)), ',')
        FROM (SELECT LineId FROM inserted UNION SELECT LineId FROM deleted) Touched);
    EXEC Sp_Order_Open_Lines @LineIds;
END
