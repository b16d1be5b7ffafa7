-- Rejected pieces that are replaced are cut once more.
CREATE TRIGGER Tr_KL_Open_Defect ON QC_NG_Line
AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    DECLARE @LineIds NVARCHAR(MAX) = (
        SELECT STRING_AGG(CAST(LineId AS NVARCHAR(20)), ',')
        FROM (SELECT LineId FROM inserted UNION SELECT LineId FROM deleted) Touched);
    EXEC Sp_KL_Open_Lines @LineIds;
END
