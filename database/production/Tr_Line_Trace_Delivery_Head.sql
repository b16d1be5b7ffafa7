-- A delivery note that is added, changed in any column, or goes: the lines on it are counted again. Only its number
-- is kept of it, so a change of any other column leaves them as they were.
CREATE TRIGGER Tr_Line_Trace_Delivery_Head ON DV_Delivery_Head
AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    DECLARE @LineIds NVARCHAR(MAX) = (
        SELECT STRING_AGG(CAST(LineId AS NVARCHAR(20)), ',')
        FROM (SELECT DISTINCT LineId FROM DV_Delivery_Line
              WHERE HeadId IN (SELECT Id FROM inserted UNION SELECT Id FROM deleted)) Touched);
    EXEC Sp_Line_Trace_Lines @LineIds;
END
