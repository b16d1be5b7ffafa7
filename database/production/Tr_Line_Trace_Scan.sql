-- A scan of a line's step, or one that is changed or taken back.
CREATE TRIGGER Tr_Line_Trace_Scan ON WM_Process_Data
AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    DECLARE @LineIds NVARCHAR(MAX) = (
        SELECT STRING_AGG(CAST(LineId AS NVARCHAR(20)), ',')
        FROM (SELECT LineId FROM inserted UNION SELECT LineId FROM deleted) Touched);
    EXEC Sp_Line_Trace_Lines @LineIds;
END
