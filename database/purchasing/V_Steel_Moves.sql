-- Every move of steel into and out of stock: what came in, the pieces issued without an order, and what was delivered.
-- A cut for an order leaves the stock when it is delivered, so of the register only the pieces issued without an order
-- count. IV_Steel_Stock holds their sums.
CREATE VIEW V_Steel_Moves
AS
SELECT SteelId, Weight, Weight AS InWeight, dbo.Fn_Steel_In_Amount(Weight, Price) AS InAmount, MadeBy, MadeTime
FROM V_Steel_Inflow
UNION ALL
SELECT P.SteelId, -P.Weight, 0, CAST(0 AS BIGINT), P.UpdateBy, P.UpdateTime
FROM IV_Steel_On_Hand P
JOIN IV_Steel_In_Line L ON L.Id = P.IVId
WHERE P.IsActive = 0 AND P.IsOrder = 0 AND L.IsCancelled = 0
UNION ALL
SELECT SteelId, -OutWeight, 0, CAST(0 AS BIGINT), CreateBy, CreateTime
FROM IV_Steel_Profit
