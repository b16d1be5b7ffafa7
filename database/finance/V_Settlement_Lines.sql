-- The lines of receipts, invoices and supplier payments, by the word that names the kind of bill in its messages.
CREATE VIEW V_Settlement_Lines
AS
SELECT '收款' AS Kind, HeadId, BookId, rcAmt AS Amt FROM AR_Receipt_Line
UNION ALL
SELECT '开票', HeadId, BookId, icAmt FROM AR_Tax_Line
UNION ALL
SELECT '付款', HeadId, BookId, rcAmt FROM AP_Receipt_Line
