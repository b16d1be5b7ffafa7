-- A line that is sent out, or whose outsourcing line changes or goes.
CREATE TRIGGER Tr_Line_Trace_ExProd ON AP_ExProd_Line
AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    DECLARE @LineIds NVARCHAR(MAX) = (
        SELECT STRING_AGG(CAST(LineId AS NVARCHAR(20)), ',')
        FROM (SELECT LineId FROM inserted UNION SELECT LineId FROM deleted) Touched);
    EXEC Sp_Line_Trace_Lines @LineIds;
END
