-- Each grade's weight in stock and its cost price, with who moved it last.
CREATE VIEW IV_Steel_Price
AS
SELECT S.Id, S.Id AS SteelId, S.SteelCode, B.Weight, dbo.Fn_Steel_Cost(S.Id) AS Price, B.LastBy AS UpdateBy,
       B.LastTime AS UpdateTime
FROM IV_Steel_Stock B
JOIN BS_Steel_List S ON S.Id = B.SteelId
WHERE B.Moves > 0
