-- The shares of ledger rows that windows have handed over for a receipt, a payment or an invoice. The difference row
-- (BookId 0) that a window adds is left out: Fn_Allocation works the difference out from the amounts themselves.
CREATE VIEW V_Handed_Shares
AS
SELECT Guid, Id, BookId, nrcAmt AS OpenAmt, rcAmt AS Share FROM AR_Receipt_Temp WHERE BookId <> 0
UNION ALL
SELECT Guid, Id, BookId, nicAmt, icAmt FROM AR_Tax_Temp WHERE BookId <> 0
UNION ALL
SELECT Guid, Id, BookId, nrcAmt, rcAmt FROM AP_Receipt_Temp WHERE BookId <> 0
