-- A line that is added, names another grade, or goes.
CREATE TRIGGER Tr_Steel_Use ON OP_Quotation_Line
AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    DECLARE @Moves TABLE (SteelId INT, SteelCode NVARCHAR(50), Lines INT);
    INSERT INTO @Moves (SteelId, SteelCode, Lines)
    SELECT SteelId, SteelCode, SUM(Lines)
    FROM (SELECT SteelId, SteelCode, 1 AS Lines FROM inserted
          UNION ALL
          SELECT SteelId, SteelCode, -1 FROM deleted) Touched
    GROUP BY SteelId, SteelCode
    HAVING SUM(Lines) <> 0;
    IF @@ROWCOUNT = 0
        RETURN;

    UPDATE U
    SET Lines = U.Lines + M.Lines
    FROM OP_Steel_Use U
    JOIN @Moves M ON M.SteelId = U.SteelId AND M.SteelCode = U.SteelCode;
    INSERT INTO OP_Steel_Use (SteelId, SteelCode, Lines)
    SELECT SteelId, SteelCode, Lines
    FROM @Moves M
    WHERE NOT EXISTS (SELECT 1 FROM OP_Steel_Use U WHERE U.SteelId = M.SteelId AND U.SteelCode = M.SteelCode);
    DELETE OP_Steel_Use WHERE Lines = 0;
END
