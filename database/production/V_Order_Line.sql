-- Contract lines as the workshop sees them: with their size in words, and how many pieces have come how far.
CREATE VIEW V_Order_Line
AS
SELECT L.*,
       IIF(H.QuoNumber LIKE 'R%', CONCAT(L.HotType, ' ', L.Hardness),
           dbo.Fn_GetSizeStr(L.SalesType, L.IsRing, L.Thick, L.Width, L.Length, 1, 0)) AS Size,
       (SELECT ISNULL(SUM(Qty), 0) FROM OE_Order_Complete WHERE LineId = L.Id) AS comQty,
       (SELECT ISNULL(SUM(Qty), 0) FROM OE_KL_Complete WHERE LineId = L.Id) AS cutQty,
       -- Rejected pieces that are replaced are cut once more, but finished only once.
       (SELECT SUM(N.NGQty) FROM QC_NG_Line N JOIN QC_NG_Head B ON B.Id = N.HeadId
        WHERE N.LineId = L.Id AND B.NGResult = '换料') AS NGQty,
       (SELECT SUM(Qty) FROM AP_ExProd_Line WHERE LineId = L.Id) AS ExQty,
       (SELECT SUM(ISNULL(Back.Qty, 0)) FROM AP_ExProd_Line X LEFT JOIN AP_ExProd_CompLine Back ON Back.ExLineId = X.Id
        WHERE X.LineId = L.Id) AS ExComQty
FROM OP_Quotation_Line L
JOIN OP_Quotation_Head H ON H.Id = L.HeadId
