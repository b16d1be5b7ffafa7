-- An outsourcing order whose supplier changes, or that goes: the lines on it.
CREATE TRIGGER Tr_Line_Trace_ExProd_Head ON AP_ExProd_Head
AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    DECLARE @LineIds NVARCHAR(MAX) = (
        SELECT STRING_AGG(CAST(LineId AS NVARCHAR(20)), ',')
        FROM (SELECT DISTINCT LineId FROM AP_ExProd_Line
              WHERE HeadId IN (SELECT Id FROM inserted UNION SELECT Id FROM deleted)) Touched);
    EXEC Sp_Line_Trace_Lines @LineIds;
END
