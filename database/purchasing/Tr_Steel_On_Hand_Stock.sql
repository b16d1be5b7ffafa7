-- A piece as it was received brings its receipt line's steel in; a piece issued without an order takes its weight out.
-- Both count only while the line is not cancelled.
CREATE TRIGGER Tr_Steel_On_Hand_Stock ON IV_Steel_On_Hand
AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    INSERT INTO IV_Steel_Stock_Delta (SteelId, Sign, Weight, InWeight, InAmount, MadeBy, MadeTime)
    SELECT Moved.SteelId, Moved.Sign, Moved.Weight, Moved.InWeight, Moved.InAmount, Moved.MadeBy, Moved.MadeTime
    FROM (
        SELECT L.SteelId, Pieces.Sign, L.Weight, L.Weight AS InWeight, dbo.Fn_Steel_In_Amount(L.Weight, L.Price) AS InAmount,
               Pieces.CreateBy AS MadeBy, Pieces.CreateTime AS MadeTime
        FROM (SELECT 1 AS Sign, * FROM inserted UNION ALL SELECT -1, * FROM deleted) Pieces
        JOIN IV_Steel_In_Line L ON L.Id = Pieces.IVId
        WHERE Pieces.ParentId = -1 AND L.IsCancelled = 0
        UNION ALL
        SELECT Pieces.SteelId, Pieces.Sign, -Pieces.Weight, 0, 0, Pieces.UpdateBy, Pieces.UpdateTime
        FROM (SELECT 1 AS Sign, * FROM inserted UNION ALL SELECT -1, * FROM deleted) Pieces
        JOIN IV_Steel_In_Line L ON L.Id = Pieces.IVId
        WHERE Pieces.IsActive = 0 AND Pieces.IsOrder = 0 AND L.IsCancelled = 0) Moved;
    EXEC Sp_Steel_Stock_Apply;
END
