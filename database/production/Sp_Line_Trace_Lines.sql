-- Counts again what each contract line of a list of ids has been through.
CREATE PROCEDURE Sp_Line_Trace_Lines @LineIds NVARCHAR(MAX)
AS
BEGIN
    DELETE OE_Line_Trace WHERE LineId IN (SELECT Id FROM dbo.Fn_Ids(@LineIds));
    INSERT INTO OE_Line_Trace (LineId, DeliveryNo, SupAliasName, IsOutsourced, LastProcess)
    SELECT LineId, DeliveryNo, SupAliasName, IsOutsourced, LastProcess
    FROM V_Line_Trace
    WHERE LineId IN (SELECT Id FROM dbo.Fn_Ids(@LineIds))
      AND (DeliveryNo IS NOT NULL OR IsOutsourced = 1 OR LastProcess IS NOT NULL);
END
