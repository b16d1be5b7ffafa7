-- Each grade's weight in stock and its cost price, with who moved it last. A cut for an order leaves the stock when it
-- is delivered, so of the register only the pieces issued without an order count.
CREATE VIEW IV_Steel_Price
AS
WITH Moves AS (
    SELECT SteelId, Weight, MadeBy, MadeTime FROM V_Steel_Inflow
    UNION ALL
    SELECT P.SteelId, -P.Weight, P.UpdateBy, P.UpdateTime
    FROM IV_Steel_On_Hand P
    JOIN IV_Steel_In_Line L ON L.Id = P.IVId
    WHERE P.IsActive = 0 AND P.IsOrder = 0 AND L.IsCancelled = 0
    UNION ALL
    SELECT D.SteelId, -D.Weight, P.CreateBy, P.CreateTime
    FROM (SELECT SteelId, SUM(OutWeight) AS Weight, MAX(Id) AS LastId FROM IV_Steel_Profit GROUP BY SteelId) D
    JOIN IV_Steel_Profit P ON P.Id = D.LastId
), Summed AS (
    SELECT SteelId, MadeBy, MadeTime, SUM(Weight) OVER (PARTITION BY SteelId) AS Weight,
           ROW_NUMBER() OVER (PARTITION BY SteelId ORDER BY MadeTime DESC) AS Age
    FROM Moves
)
SELECT S.Id, S.Id AS SteelId, S.SteelCode, M.Weight, dbo.Fn_Steel_Cost(S.Id) AS Price,
       M.MadeBy AS UpdateBy, M.MadeTime AS UpdateTime
FROM Summed M
JOIN BS_Steel_List S ON S.Id = M.SteelId
WHERE M.Age = 1
