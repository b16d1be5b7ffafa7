-- A line that is added, changes its pieces, its status or its weight type, or goes: it may open or close at the saw
-- and for finishing.
CREATE TRIGGER Tr_Open_Line ON OP_Quotation_Line
AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    DECLARE @LineIds NVARCHAR(MAX) = (
        SELECT STRING_AGG(CAST(Id AS NVARCHAR(20)), ',')
        FROM (SELECT Id FROM inserted UNION SELECT Id FROM deleted) Touched);
    EXEC Sp_KL_Open_Lines @LineIds;
    EXEC Sp_Order_Open_Lines @LineIds;
END
