-- A defect's result decides whether its pieces are cut once more.
CREATE TRIGGER Tr_KL_Open_Defect_Result ON QC_NG_Head
AFTER UPDATE, DELETE
AS
BEGIN
    DECLARE @LineIds NVARCHAR(MAX) = (
        SELECT STRING_AGG(CAST(LineId AS NVARCHAR(20)), ',')
        FROM QC_NG_Line
        WHERE HeadId IN (SELECT Id FROM inserted UNION SELECT Id FROM deleted));
    EXEC Sp_KL_Open_Lines @LineIds;
END
