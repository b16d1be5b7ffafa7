-- The purchase lines with what has been received against them. A receipt counts from the moment it is saved.
CREATE VIEW V_Purchase_Line
AS
SELECT L.*,
       (SELECT ISNULL(SUM(Qty), 0) FROM IV_Steel_In_Line WHERE PoLineId = L.Id) AS comQty,
       (SELECT ISNULL(SUM(Weight), 0) FROM IV_Steel_In_Line WHERE PoLineId = L.Id) AS comWeight
FROM Po_Purchase_Line L
