-- What has left the house was labelled. Of contract 66 only the first line is; the others wait for their labels.

UPDATE C
SET LabelCount = C.Qty, LabelPrintId = C.CreateId, LabelPrintBy = C.CreateBy, LabelPrintTime = C.CreateTime
FROM OE_Order_Complete C
JOIN OP_Quotation_Head H ON H.Id = C.QuoId
WHERE H.IsLabel = 1 AND (C.IsDelivery = 1 OR (H.Id = 66 AND C.LineNo = 1));
