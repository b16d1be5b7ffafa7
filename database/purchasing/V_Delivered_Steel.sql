-- The delivery lines that take steel from our stock: no fees, nothing of the customer's own material, and no returned
-- goods, which come back into stock by a receipt of their own.
CREATE VIEW V_Delivered_Steel
AS
SELECT L.*
FROM DV_Delivery_Line L
JOIN DV_Delivery_Head H ON H.Id = L.HeadId
LEFT JOIN OP_Quotation_Head Q ON Q.Id = L.QuoId
WHERE L.SteelId <> 0 AND L.LineNo <> 999 AND ISNULL(Q.IsFromCust, H.IsFromCust) = 0 AND L.QuoNumber NOT LIKE 'R%'
  AND H.BillType <> '退货单'
