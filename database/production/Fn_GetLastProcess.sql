-- The work step that was scanned last for a contract line; empty before the first.
CREATE FUNCTION Fn_GetLastProcess (@LineId BIGINT)
RETURNS NVARCHAR(50)
AS
BEGIN
    RETURN ISNULL(
        (SELECT TOP 1 ProcessName FROM WM_Process_Data WHERE LineId = @LineId ORDER BY ScanTime DESC, Id DESC), '');
END
