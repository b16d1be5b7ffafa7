-- Every line that is added, changed in any column, or goes is looked at again, at the saw and for finishing: its
-- pieces, its status and its weight type decide, and a change of any other column leaves it as it was.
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
