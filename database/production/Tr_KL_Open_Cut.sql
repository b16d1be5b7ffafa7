-- Pieces weighed from the saw, or such a weighing taken back.
CREATE TRIGGER Tr_KL_Open_Cut ON OE_KL_Complete
AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    DECLARE @LineIds NVARCHAR(MAX) = (
        SELECT STRING_AGG(CAST(LineId AS NVARCHAR(20)), ',')
        FROM (SELECT LineId FROM inserted UNION SELECT LineId FROM deleted) Touched);
    EXEC Sp_KL_Open_Lines @LineIds;
END
