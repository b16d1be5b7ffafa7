-- What a contract line has been through: the numbers of its delivery notes, the suppliers it was sent out to, each once,
-- whether it was sent out at all, and the step of its latest scan (as dbo.Fn_GetLastProcess tells it). NULL where none.
CREATE VIEW V_Line_Trace
AS
SELECT L.Id AS LineId,
       (SELECT STRING_AGG(DeliveryNo, '/') FROM DV_Delivery_Head
        WHERE Id IN (SELECT HeadId FROM DV_Delivery_Line WHERE LineId = L.Id)) AS DeliveryNo,
       (SELECT STRING_AGG(SupAliasName, '/')
        FROM (SELECT DISTINCT X.SupAliasName
              FROM AP_ExProd_Line XL JOIN AP_ExProd_Head X ON X.Id = XL.HeadId
              WHERE XL.LineId = L.Id) Suppliers) AS SupAliasName,
       IIF(EXISTS (SELECT 1 FROM AP_ExProd_Line WHERE LineId = L.Id), 1, 0) AS IsOutsourced,
       (SELECT TOP 1 ProcessName FROM WM_Process_Data WHERE LineId = L.Id ORDER BY ScanTime DESC, Id DESC) AS LastProcess
FROM OP_Quotation_Line L
