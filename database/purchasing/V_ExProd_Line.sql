-- The outsourcing lines with the pieces that have come back, and the steel and size of their contract lines.
CREATE VIEW V_ExProd_Line
AS
SELECT L.*, Q.SteelCode, Q.Thick, Q.Width, Q.Length, Q.IsRing,
       dbo.Fn_GetSizeStr(Q.SalesType, Q.IsRing, Q.Thick, Q.Width, Q.Length, 1, 0) AS Size,
       (SELECT ISNULL(SUM(Qty), 0) FROM AP_ExProd_CompLine WHERE ExLineId = L.Id) AS ComQty
FROM AP_ExProd_Line L
LEFT JOIN OP_Quotation_Line Q ON Q.Id = L.LineId
