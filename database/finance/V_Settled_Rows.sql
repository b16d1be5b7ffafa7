-- The ledger rows as receipts, invoices and supplier payments settle them, by the words of V_Settlement_Lines: how much
-- of a row has been received, invoiced or paid, and the most that may be.
--
-- A share takes no more than is open, and only money paid back (a negative share) raises what is open; so bookings
-- settle no more of a row than its amount, and nothing of a row whose amount is negative. A credit row has no amount,
-- but starts settled by what its bill left over onto it: no more of it may be settled than that. What the customer
-- disputed may come off a note after it was paid (its line SortNo 0), so the most is its amount without that. The payable
-- of a steel receipt or of a return follows its bill (Sp_AP_Make), also to below what has been paid: AmountFollowsBill is
-- 1 there.
CREATE VIEW V_Settled_Rows
AS
SELECT R.Kind, R.Id, R.BillNo, R.Settled, R.AmountFollowsBill,
       IIF(R.Amt - R.Disputed + R.Held > 0, R.Amt - R.Disputed + R.Held, 0) AS MaySettle
FROM (SELECT R.*,
             (SELECT ISNULL(SUM(Amt), 0) FROM V_Settlement_Lines
              WHERE Kind = R.Kind AND BookId = R.Id AND Opens = 1) AS Held,
             (SELECT ISNULL(SUM(LineAmt), 0) FROM DV_Delivery_Line
              WHERE HeadId = R.DeliveryId AND SortNo = 0 AND LineAmt < 0 AND R.DeliveryId <> 0) AS Disputed
      FROM (SELECT '收款' AS Kind, Id, DeliveryNo AS BillNo, DeliveryId, Amt, rcAmt AS Settled, 0 AS AmountFollowsBill
            FROM AR_Account_List
            WHERE QuoNumber <> '发票期初'
            UNION ALL
            SELECT '开票', Id, DeliveryNo, DeliveryId, Amt, icAmt, 0 FROM AR_Account_List WHERE IsTax = 1
            UNION ALL
            SELECT '付款', Id, BillNo, 0, Amt, rcAmt, IIF(BillType IN ('钢材入库', '外发回货'), 1, 0)
            FROM AP_Account_List) R) R
