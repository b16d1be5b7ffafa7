-- The return lines with what the processor earns by each, at the price of the line that was sent out. The amounts are
-- exact; the payable of a return rounds their sum once, to the cent.
CREATE VIEW V_ExProd_Return
AS
SELECT R.*, L.Price * IIF(L.Unit = 'Kg', R.Weight, R.Qty) AS Amt
FROM AP_ExProd_CompLine R
JOIN AP_ExProd_Line L ON L.Id = R.ExLineId
