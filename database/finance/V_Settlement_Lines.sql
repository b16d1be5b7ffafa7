-- The lines of receipts, invoices and supplier payments, by the word that names the kind of bill in its messages, with
-- the reason that their bill gives for its difference. Opens is 1 on the line that puts what a bill left over onto its
-- own credit row.
CREATE VIEW V_Settlement_Lines
AS
SELECT '收款' AS Kind, L.HeadId, L.BookId, L.rcAmt AS Amt, L.DiffDesc, H.DiffDesc AS Reason,
       IIF(L.BookId = H.CreditId, 1, 0) AS Opens
FROM AR_Receipt_Line L
JOIN AR_Receipt_Head H ON H.Id = L.HeadId
UNION ALL
SELECT '开票', L.HeadId, L.BookId, L.icAmt, L.DiffDesc, H.DiffDesc, IIF(L.BookId = H.CreditId, 1, 0)
FROM AR_Tax_Line L
JOIN AR_Tax_Head H ON H.Id = L.HeadId
UNION ALL
SELECT '付款', L.HeadId, L.BookId, L.rcAmt, L.DiffDesc, H.DiffDesc, IIF(L.BookId = H.CreditId, 1, 0)
FROM AP_Receipt_Line L
JOIN AP_Receipt_Head H ON H.Id = L.HeadId
