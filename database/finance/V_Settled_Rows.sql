-- The ledger rows as receipts, invoices and supplier payments settle them, by the words of V_Settlement_Lines: how much
-- of a row has been received, invoiced or paid, and the most that may be.
--
-- A share takes no more than is open, and only money paid back (a negative share) raises what is open; so bookings
-- settle no more of a row than its amount, and nothing of a row whose amount is negative. A credit row has no amount,
-- but starts settled by what its bill left over onto it: no more of it may be settled than that. The payable of a steel
-- receipt or of a return follows its bill (Sp_AP_Make), also to below what has been paid: AmountFollowsBill is 1 there.
CREATE VIEW V_Settled_Rows
AS
SELECT Kind, Id, BillNo, Settled, IIF(Amt + Held > 0, Amt + Held, 0) AS MaySettle, AmountFollowsBill
FROM (SELECT '收款' AS Kind, A.Id, A.DeliveryNo AS BillNo, A.Amt, A.rcAmt AS Settled,
             (SELECT ISNULL(SUM(L.rcAmt), 0)
              FROM AR_Receipt_Line L
              JOIN AR_Receipt_Head H ON H.Id = L.HeadId AND H.CreditId = L.BookId
              WHERE L.BookId = A.Id) AS Held,
             0 AS AmountFollowsBill
      FROM AR_Account_List A
      WHERE A.QuoNumber <> '发票期初'
      UNION ALL
      SELECT '开票', A.Id, A.DeliveryNo, A.Amt, A.icAmt,
             (SELECT ISNULL(SUM(L.icAmt), 0)
              FROM AR_Tax_Line L
              JOIN AR_Tax_Head H ON H.Id = L.HeadId AND H.CreditId = L.BookId
              WHERE L.BookId = A.Id),
             0
      FROM AR_Account_List A
      WHERE A.IsTax = 1
      UNION ALL
      SELECT '付款', A.Id, A.BillNo, A.Amt, A.rcAmt,
             (SELECT ISNULL(SUM(L.rcAmt), 0)
              FROM AP_Receipt_Line L
              JOIN AP_Receipt_Head H ON H.Id = L.HeadId AND H.CreditId = L.BookId
              WHERE L.BookId = A.Id),
             IIF(A.BillType IN ('钢材入库', '外发回货'), 1, 0)
      FROM AP_Account_List A) R
