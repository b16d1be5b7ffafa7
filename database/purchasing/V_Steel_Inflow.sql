-- The steel that has come into stock: the opening stock, and the lines of booked receipts that were not cancelled.
CREATE VIEW V_Steel_Inflow
AS
SELECT SteelId, Weight, Price, ISNULL(UpdateBy, CreateBy) AS MadeBy, ISNULL(UpdateTime, CreateTime) AS MadeTime
FROM IV_Steel_Init
WHERE IsActive = 1
UNION ALL
SELECT L.SteelId, L.Weight, L.Price, P.CreateBy, P.CreateTime
FROM IV_Steel_In_Line L
JOIN IV_Steel_On_Hand P ON P.IVId = L.Id AND P.ParentId = -1
WHERE L.IsCancelled = 0
