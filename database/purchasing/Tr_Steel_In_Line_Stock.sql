-- A receipt line's pieces move with it: cancelling the line takes its steel back out, and so on.
CREATE TRIGGER Tr_Steel_In_Line_Stock ON IV_Steel_In_Line
AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    INSERT INTO IV_Steel_Stock_Delta (SteelId, Sign, Weight, InWeight, InAmount, MadeBy, MadeTime)
    SELECT Moved.SteelId, Moved.Sign, Moved.Weight, Moved.InWeight, Moved.InAmount, Moved.MadeBy, Moved.MadeTime
    FROM (
        SELECT Lines.SteelId, Lines.Sign, Lines.Weight, Lines.Weight AS InWeight,
               dbo.Fn_Steel_In_Amount(Lines.Weight, Lines.Price) AS InAmount, P.CreateBy AS MadeBy, P.CreateTime AS MadeTime
        FROM (SELECT 1 AS Sign, * FROM inserted UNION ALL SELECT -1, * FROM deleted) Lines
        JOIN IV_Steel_On_Hand P ON P.IVId = Lines.Id AND P.ParentId = -1
        WHERE Lines.IsCancelled = 0
        UNION ALL
        SELECT P.SteelId, Lines.Sign, -P.Weight, 0, 0, P.UpdateBy, P.UpdateTime
        FROM (SELECT 1 AS Sign, * FROM inserted UNION ALL SELECT -1, * FROM deleted) Lines
        JOIN IV_Steel_On_Hand P ON P.IVId = Lines.Id
        WHERE P.IsActive = 0 AND P.IsOrder = 0 AND Lines.IsCancelled = 0) Moved;
    EXEC Sp_Steel_Stock_Apply;
END
