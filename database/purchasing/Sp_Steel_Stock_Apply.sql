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

    -- When the latest move is taken back, the grade's moves are looked at again: the latest of each kind, by its index.
    -- A row that a statement wrote without changing its move takes it back and adds it again, and that changes nothing.
    DECLARE @Stale TABLE (SteelId INT NOT NULL);
    INSERT INTO @Stale (SteelId)
    SELECT DISTINCT D.SteelId
    FROM IV_Steel_Stock_Delta D
    WHERE D.Sign = -1
      AND NOT EXISTS (SELECT 1 FROM IV_Steel_Stock_Delta A
                      WHERE A.Sign = 1 AND A.SteelId = D.SteelId AND A.Weight = D.Weight AND A.InAmount = D.InAmount
                            AND A.MadeTime = D.MadeTime AND ISNULL(A.MadeBy, '') = ISNULL(D.MadeBy, ''))
      AND (D.MadeTime IS NULL OR D.MadeTime >= (SELECT LastTime FROM IV_Steel_Stock WHERE SteelId = D.SteelId));
    DECLARE @SteelId INT = (SELECT MIN(SteelId) FROM @Stale);
    DECLARE @LastBy NVARCHAR(50), @LastTime DATETIME;
    WHILE @SteelId IS NOT NULL
    BEGIN
        SELECT @LastBy = NULL, @LastTime = NULL;
        SELECT TOP 1 @LastBy = MadeBy, @LastTime = MadeTime
        FROM (SELECT * FROM (SELECT TOP 1 ISNULL(UpdateBy, CreateBy) AS MadeBy,
                                          ISNULL(UpdateTime, CreateTime) AS MadeTime
                             FROM IV_Steel_Init WHERE SteelId = @SteelId AND IsActive = 1
                             ORDER BY ISNULL(UpdateTime, CreateTime) DESC) Opening
              UNION ALL
              SELECT * FROM (SELECT TOP 1 P.CreateBy, P.CreateTime
                             FROM IV_Steel_In_Line L JOIN IV_Steel_On_Hand P ON P.IVId = L.Id AND P.ParentId = -1
                             WHERE L.SteelId = @SteelId AND L.IsCancelled = 0
                             ORDER BY P.CreateTime DESC) Received
              UNION ALL
              SELECT * FROM (SELECT TOP 1 P.UpdateBy, P.UpdateTime
                             FROM IV_Steel_On_Hand P JOIN IV_Steel_In_Line L ON L.Id = P.IVId
                             WHERE P.SteelId = @SteelId AND P.IsActive = 0 AND P.IsOrder = 0 AND L.IsCancelled = 0
                             ORDER BY P.UpdateTime DESC) Issued
              UNION ALL
              SELECT * FROM (SELECT TOP 1 CreateBy, CreateTime FROM IV_Steel_Profit WHERE SteelId = @SteelId
                             ORDER BY CreateTime DESC) Delivered) Moves
        ORDER BY MadeTime DESC;
        UPDATE IV_Steel_Stock SET LastBy = @LastBy, LastTime = @LastTime WHERE SteelId = @SteelId;
        SET @SteelId = (SELECT MIN(SteelId) FROM @Stale WHERE SteelId > @SteelId);
    END

    DELETE IV_Steel_Stock_Delta;
END
