-- Counts the moves in IV_Steel_Stock_Delta into IV_Steel_Stock, and empties it. Writers take their turns, so the delta
-- holds only the moves of the statement whose trigger calls this.
CREATE PROCEDURE Sp_Steel_Stock_Apply
AS
BEGIN
    INSERT INTO IV_Steel_Stock (SteelId)
    SELECT DISTINCT SteelId FROM IV_Steel_Stock_Delta
    WHERE SteelId NOT IN (SELECT SteelId FROM IV_Steel_Stock);

    UPDATE IV_Steel_Stock
    SET Moves = Moves + (SELECT SUM(Sign) FROM IV_Steel_Stock_Delta D WHERE D.SteelId = IV_Steel_Stock.SteelId),
        Weight = Weight + (SELECT SUM(Sign * Weight) FROM IV_Steel_Stock_Delta D
                           WHERE D.SteelId = IV_Steel_Stock.SteelId),
        InWeight = InWeight + (SELECT SUM(Sign * InWeight) FROM IV_Steel_Stock_Delta D
                               WHERE D.SteelId = IV_Steel_Stock.SteelId),
        InAmount = InAmount + (SELECT SUM(Sign * InAmount) FROM IV_Steel_Stock_Delta D
                               WHERE D.SteelId = IV_Steel_Stock.SteelId),
        -- A newer move names who made it.
        LastBy = ISNULL((SELECT TOP 1 MadeBy FROM IV_Steel_Stock_Delta D
                         WHERE D.SteelId = IV_Steel_Stock.SteelId AND D.Sign = 1
                               AND D.MadeTime >= ISNULL(IV_Steel_Stock.LastTime, D.MadeTime)
                         ORDER BY D.MadeTime DESC), LastBy),
        LastTime = ISNULL((SELECT MAX(MadeTime) FROM IV_Steel_Stock_Delta D
                           WHERE D.SteelId = IV_Steel_Stock.SteelId AND D.Sign = 1
                                 AND D.MadeTime >= ISNULL(IV_Steel_Stock.LastTime, D.MadeTime)), LastTime)
    WHERE SteelId IN (SELECT SteelId FROM IV_Steel_Stock_Delta);

    -- When the latest move is taken back, the grade's moves are looked at again. A row that a statement wrote without
    -- changing its move takes it back and adds it again, and that changes nothing.
    UPDATE IV_Steel_Stock
    SET LastBy = (SELECT TOP 1 MadeBy FROM V_Steel_Moves M WHERE M.SteelId = IV_Steel_Stock.SteelId
                  ORDER BY M.MadeTime DESC),
        LastTime = (SELECT MAX(MadeTime) FROM V_Steel_Moves M WHERE M.SteelId = IV_Steel_Stock.SteelId)
    WHERE SteelId IN (SELECT D.SteelId FROM IV_Steel_Stock_Delta D
                      WHERE D.Sign = -1 AND (D.MadeTime IS NULL OR D.MadeTime >= IV_Steel_Stock.LastTime)
                            AND NOT EXISTS (SELECT 1 FROM IV_Steel_Stock_Delta A
                                            WHERE A.Sign = 1 AND A.SteelId = D.SteelId AND A.Weight = D.Weight
                                                  AND A.InAmount = D.InAmount AND A.MadeTime = D.MadeTime
                                                  AND ISNULL(A.MadeBy, '') = ISNULL(D.MadeBy, '')));

    DELETE IV_Steel_Stock_Delta;
END
