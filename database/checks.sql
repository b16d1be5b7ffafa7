-- Returns no row when the books are sound, and a row naming each breach otherwise:
--
--     quvex-server sql DIR < database/checks.sql

---------------------------------------------------------------------------------------------- Contracts and production

SELECT 'a contract line has no head' AS Breach, CONCAT(L.Id, '') AS Item
FROM OP_Quotation_Line L
WHERE NOT EXISTS (SELECT 1 FROM OP_Quotation_Head WHERE Id = L.HeadId)
UNION ALL
SELECT CONCAT(Holder, ' holds a contract line that does not exist'), CONCAT(LineId, '')
FROM (SELECT 'a fee item' AS Holder, LineId FROM OP_Quotation_Line_Item
      UNION ALL SELECT 'a completion', LineId FROM OE_Order_Complete
      UNION ALL SELECT 'a cutting', LineId FROM OE_KL_Complete
      UNION ALL SELECT 'a scan', LineId FROM WM_Process_Data
      UNION ALL SELECT 'a delivery line', LineId FROM DV_Delivery_Line
      UNION ALL SELECT 'a defect', LineId FROM QC_NG_Line
      UNION ALL SELECT 'an outsourcing line', LineId FROM AP_ExProd_Line
      UNION ALL SELECT 'a purchase line', LineId FROM Po_Purchase_Line
      UNION ALL SELECT 'a cut piece', LineId FROM IV_Steel_On_Hand) H
WHERE LineId <> 0 AND NOT EXISTS (SELECT 1 FROM OP_Quotation_Line WHERE Id = H.LineId)
UNION ALL
SELECT 'more pieces are completed than ordered', CONCAT(MIN(C.QuoNumber), '-', L.LineNo)
FROM OP_Quotation_Line L
JOIN OE_Order_Complete C ON C.LineId = L.Id
GROUP BY L.Id, L.LineNo, L.Qty
HAVING SUM(C.Qty) > L.Qty
UNION ALL
SELECT 'the shares of a merged weighing miss its reading', CONCAT(MIN(QuoNumber), ' ', MergeTag)
FROM OE_Order_Complete
WHERE IsMerge = 1
GROUP BY QuoId, MergeTag
HAVING SUM(Weight) <> MAX(MergeWeight)
UNION ALL
SELECT IIF(K.LineId IS NULL, 'a line with pieces to weigh from the saw is not listed as open',
           'a line listed as open for weighing from the saw has none left'), CONCAT(L.QuoNumber, '-', L.LineNo)
FROM (SELECT L.Id, H.QuoNumber, L.LineNo,
             IIF(L.WtType = '毛重' AND L.Qty > 0 AND L.Qty + ISNULL(L.NGQty, 0) > L.cutQty, 1, 0) AS IsOpen
      FROM V_Order_Line L JOIN OP_Quotation_Head H ON H.Id = L.HeadId) L
LEFT JOIN OE_KL_Open K ON K.LineId = L.Id
WHERE L.IsOpen = IIF(K.LineId IS NULL, 1, 0)
UNION ALL
SELECT 'a line listed as open for weighing from the saw does not exist', CONCAT(LineId, '')
FROM OE_KL_Open
WHERE LineId NOT IN (SELECT Id FROM OP_Quotation_Line)
UNION ALL
SELECT IIF(O.LineId IS NULL, 'a line with pieces to finish is not listed as open',
           'a line listed as open for finishing has none left or another contract'), CONCAT(L.QuoNumber, '-', L.LineNo)
FROM (SELECT L.Id, L.HeadId, H.QuoNumber, L.LineNo,
             IIF(L.QuoStatus IN ('', '已下单', '生产中', '暂停', '已关闭') AND L.Qty > L.comQty, 1, 0) AS IsOpen
      FROM V_Order_Line L JOIN OP_Quotation_Head H ON H.Id = L.HeadId) L
LEFT JOIN OE_Order_Open O ON O.LineId = L.Id
WHERE L.IsOpen = IIF(O.LineId IS NULL, 1, 0) OR O.HeadId <> L.HeadId
UNION ALL
SELECT 'a line listed as open for finishing does not exist', CONCAT(LineId, '')
FROM OE_Order_Open
WHERE LineId NOT IN (SELECT Id FROM OP_Quotation_Line)
UNION ALL
-- A line that was deleted may keep its row; it is listed nowhere.
SELECT 'the deliveries, outsourcing or latest scan kept for a line are not its own', CONCAT(V.LineId, '')
FROM V_Line_Trace V
LEFT JOIN OE_Line_Trace K ON K.LineId = V.LineId
WHERE IIF(V.DeliveryNo IS NULL AND V.IsOutsourced = 0 AND V.LastProcess IS NULL, 0, 1) <> IIF(K.LineId IS NULL, 0, 1)
   OR ISNULL(K.DeliveryNo, '-') <> ISNULL(V.DeliveryNo, '-') OR ISNULL(K.SupAliasName, '-') <> ISNULL(V.SupAliasName, '-')
   OR K.IsOutsourced <> V.IsOutsourced OR ISNULL(K.LastProcess, '-') <> ISNULL(V.LastProcess, '-')
UNION ALL
SELECT 'the lines counted for a grade are not those that name it', CONCAT(ISNULL(L.SteelCode, U.SteelCode), '')
FROM (SELECT SteelId, SteelCode, COUNT(*) AS Lines FROM OP_Quotation_Line GROUP BY SteelId, SteelCode) L
FULL JOIN OP_Steel_Use U ON U.SteelId = L.SteelId AND U.SteelCode = L.SteelCode
WHERE ISNULL(L.Lines, 0) <> ISNULL(U.Lines, 0);

------------------------------------------------------------------------------------------------------- Delivery notes

SELECT 'a completion and its delivery line disagree' AS Breach, CONCAT(C.QuoNumber, '-', C.LineNo) AS Item
FROM OE_Order_Complete C
LEFT JOIN DV_Delivery_Line L ON L.CompleteId = C.Id
LEFT JOIN DV_Delivery_Head H ON H.Id = L.HeadId
WHERE C.DeliveryNo <> ISNULL(H.DeliveryNo, '') OR C.IsDelivery <> IIF(L.Id IS NULL, 0, 1) OR C.Qty <> L.Qty
UNION ALL
SELECT 'a completion is delivered twice', CONCAT(CompleteId, '')
FROM DV_Delivery_Line
WHERE CompleteId <> 0
GROUP BY CompleteId
HAVING COUNT(*) > 1
UNION ALL
SELECT 'a delivery line has lost its head or its completion', CONCAT(L.Id, '')
FROM DV_Delivery_Line L
WHERE NOT EXISTS (SELECT 1 FROM DV_Delivery_Head WHERE Id = L.HeadId)
   OR (L.CompleteId <> 0 AND NOT EXISTS (SELECT 1 FROM OE_Order_Complete WHERE Id = L.CompleteId))
UNION ALL
SELECT 'a heat treatment was split from a line that is gone', CONCAT(L.Id, '')
FROM DV_Delivery_Line L
WHERE L.HeatOfId <> 0 AND NOT EXISTS (SELECT 1 FROM DV_Delivery_Line WHERE Id = L.HeatOfId)
UNION ALL
SELECT 'the lines of a merged weighing miss its reading or its amount', CONCAT(HeadId, ' ', MergeTag)
FROM DV_Delivery_Line
WHERE IsMerge = 1
GROUP BY HeadId, MergeTag
HAVING SUM(Weight) <> MAX(MergeWeight) OR SUM(LineAmt) <> MAX(MergeAmt)
UNION ALL
SELECT 'the amount of a merged weighing stands on several of its lines', CONCAT(HeadId, ' ', MergeTag)
FROM DV_Delivery_Line
WHERE IsMerge = 1
GROUP BY HeadId, MergeTag
HAVING COUNT(IIF(LineAmt <> 0, 1, NULL)) > 1
UNION ALL
-- The fees are rounded to the customer's decimals when they join the line.
SELECT 'a delivery line charges more than its material and fees', CONCAT(HeadId, '-', SortNo)
FROM DV_Delivery_Line
WHERE IsMerge = 0 AND LineAmt - MAmt - PAmt - HAmt > OtherAmt
  AND LineAmt - MAmt - PAmt - HAmt NOT IN (ROUND(OtherAmt, 0), ROUND(OtherAmt, 1))
UNION ALL
SELECT 'a note has several ledger rows', MIN(DeliveryNo)
FROM AR_Account_List
WHERE DeliveryId <> 0
GROUP BY DeliveryId
HAVING COUNT(*) > 1
UNION ALL
SELECT 'a ledger row has no printed note', A.DeliveryNo
FROM AR_Account_List A
WHERE A.DeliveryId <> 0 AND NOT EXISTS (SELECT 1 FROM DV_Delivery_Head WHERE Id = A.DeliveryId AND PrintBy <> '')
UNION ALL
SELECT 'a ledger row is of a void note or of one being edited', A.DeliveryNo
FROM AR_Account_List A
JOIN DV_Delivery_Head H ON H.Id = A.DeliveryId
WHERE H.IsActive = 0 OR H.IsEdit = 1
UNION ALL
-- Only the adjustment (SortNo 0) may change a note once money, an invoice or a statement rests on its row.
SELECT 'a note has changed since money, an invoice or a statement rested on its row', H.DeliveryNo
FROM DV_Delivery_Head H
JOIN AR_Account_List A ON A.DeliveryId = H.Id
WHERE H.IsBooked = 0 AND dbo.Fn_AR_InUse(H.Id) <> ''
  AND NOT EXISTS (SELECT 1 FROM DV_Delivery_Line WHERE HeadId = H.Id AND SortNo = 0)
UNION ALL
-- A note that is not IsBooked is waiting for the next Sp_AR_Make.
SELECT 'a booked note and its ledger row differ', H.DeliveryNo
FROM DV_Delivery_Head H
LEFT JOIN AR_Account_List A ON A.DeliveryId = H.Id
LEFT JOIN (SELECT HeadId, SUM(LineAmt) AS Amt, SUM(Qty) AS Qty, SUM(Weight) AS Weight
           FROM DV_Delivery_Line
           GROUP BY HeadId) S ON S.HeadId = H.Id
WHERE H.IsBooked = 1
  AND (A.Id IS NULL OR A.CustId <> H.CustId OR A.CustNumber <> H.CustNumber OR A.IsTax <> H.IsTax
       OR A.DeliveryNo <> H.DeliveryNo OR A.OrgName <> H.OrgName
       OR A.Amt <> ISNULL(S.Amt, 0) OR A.Qty <> ISNULL(S.Qty, 0) OR A.Weight <> ISNULL(S.Weight, 0));

------------------------------------------------------------------------------------------------ Hand bills and quality

SELECT 'a hand bill has a note without being approved' AS Breach, BillNo AS Item
FROM DV_Delivery_Hand_Head
WHERE HasNote = 1 AND ApproveStatus <> '已审核'
UNION ALL
SELECT 'the deductions for a defect are not its approved loss', CONCAT(D.HeadId, '')
FROM QC_NG_Deduction D
LEFT JOIN QC_NG_Head H ON H.Id = D.HeadId AND H.ApproveStatus = '已审核'
GROUP BY D.HeadId
HAVING SUM(D.Amt) <> ISNULL(MAX(H.LostMoney), 0)
UNION ALL
SELECT 'a scan''s deduction is not the sum of its shares', CONCAT(S.Id, '')
FROM WM_Process_Data S
JOIN QC_NG_Deduction D ON D.ScanId = S.Id
GROUP BY S.Id, S.QCSalary
HAVING SUM(D.Amt) <> S.QCSalary;

---------------------------------------------------------------------------------------------------------- Receivables

SELECT 'amount is not received plus open' AS Breach, DeliveryNo AS Item
FROM AR_Account_List
WHERE Amt <> rcAmt + nrcAmt AND QuoNumber <> '发票期初'
UNION ALL
SELECT 'an invoice opening has a received or an open amount', DeliveryNo
FROM AR_Account_List
WHERE QuoNumber = '发票期初' AND (rcAmt <> 0 OR nrcAmt <> 0)
UNION ALL
SELECT 'amount is not invoiced plus not invoiced', DeliveryNo
FROM AR_Account_List
WHERE IsTax = 1 AND Amt <> icAmt + nicAmt
UNION ALL
SELECT 'an untaxed row has an invoiced or a not invoiced amount', DeliveryNo
FROM AR_Account_List
WHERE IsTax = 0 AND (icAmt <> 0 OR nicAmt <> 0)
UNION ALL
SELECT 'received or invoiced is not the sum of its lines', A.DeliveryNo
FROM AR_Account_List A
WHERE A.rcAmt <> (SELECT ISNULL(SUM(rcAmt), 0) FROM AR_Receipt_Line WHERE BookId = A.Id)
   OR A.icAmt <> (SELECT ISNULL(SUM(icAmt), 0) FROM AR_Tax_Line WHERE BookId = A.Id)
UNION ALL
SELECT 'a receipt is not the sum of its lines', CONCAT(H.Id, '')
FROM AR_Receipt_Head H
WHERE IIF(H.Active = 1, H.rcAmt + IIF(H.DiffDesc = '', 0, H.DiffAmt), 0)
    <> (SELECT ISNULL(SUM(rcAmt), 0) FROM AR_Receipt_Line WHERE HeadId = H.Id)
UNION ALL
SELECT 'an invoice is not the sum of its lines', CONCAT(H.Id, '')
FROM AR_Tax_Head H
WHERE IIF(H.Active = 1, H.icAmt + IIF(H.DiffDesc = '', 0, H.DiffAmt), 0)
    <> (SELECT ISNULL(SUM(icAmt), 0) FROM AR_Tax_Line WHERE HeadId = H.Id)
UNION ALL
SELECT 'a receipt or an invoice settles a row that is not its customer''s', CONCAT(S.BookId, '')
FROM (SELECT L.BookId, H.CustId FROM AR_Receipt_Line L LEFT JOIN AR_Receipt_Head H ON H.Id = L.HeadId
      UNION ALL
      SELECT L.BookId, H.CustId FROM AR_Tax_Line L LEFT JOIN AR_Tax_Head H ON H.Id = L.HeadId) S
WHERE NOT EXISTS (SELECT 1 FROM AR_Account_List WHERE Id = S.BookId AND CustId = S.CustId)
UNION ALL
SELECT CONCAT('a line of ', S.Kind, ' has no active head'), CONCAT(S.Id, '')
FROM (SELECT 'a receipt' AS Kind, L.Id, H.Active FROM AR_Receipt_Line L LEFT JOIN AR_Receipt_Head H ON H.Id = L.HeadId
      UNION ALL
      SELECT 'an invoice', L.Id, H.Active FROM AR_Tax_Line L LEFT JOIN AR_Tax_Head H ON H.Id = L.HeadId
      UNION ALL
      SELECT 'a payment', L.Id, H.Active FROM AP_Receipt_Line L LEFT JOIN AP_Receipt_Head H ON H.Id = L.HeadId) S
WHERE ISNULL(S.Active, 0) = 0
UNION ALL
SELECT 'an opening entry is not of its type', DeliveryNo
FROM AR_Account_List
WHERE DeliveryId = 0 AND QuoNumber LIKE '%期初'
  AND (QuoNumber NOT IN ('货款期初', '发票期初')
       OR IsTax <> IIF(QuoNumber = '发票期初', 1, 0)
       OR DeliveryNo NOT LIKE IIF(QuoNumber = '发票期初', '%期初票(%', '%期初款(%'))
UNION ALL
SELECT 'a customer has two opening entries of one type, month and company', MIN(DeliveryNo)
FROM AR_Account_List
WHERE DeliveryId = 0 AND QuoNumber LIKE '%期初'
GROUP BY CustId, IsTax, DeliveryNo, OrgName
HAVING COUNT(*) > 1
UNION ALL
-- Only goods openings begin a customer's ledger; an invoice opening settles nothing that is older.
SELECT 'a customer''s ledger does not begin at its earliest goods opening', C.CustNumber
FROM BS_Customer_List C
WHERE C.InitDate <> ISNULL((SELECT MIN(BookDate) FROM AR_Account_List WHERE CustId = C.Id AND QuoNumber = '货款期初'),
                           '1900-01-01')
UNION ALL
SELECT 'the open amounts kept by month are not those of the ledger',
       CONCAT(MAX(C.CustNumber), ' ', CONVERT(CHAR(7), K.BookMonth, 120))
FROM (SELECT CustId, BookMonth, nrcAmt, Lines FROM AR_Open_Month
      UNION ALL
      SELECT Id, DATEFROMPARTS(YEAR(BookDate), MONTH(BookDate), 1), -SUM(Amt), -COUNT(*)
      FROM V_Report_Amounts
      WHERE Measure = 'open' AND Amt <> 0
      GROUP BY Id, DATEFROMPARTS(YEAR(BookDate), MONTH(BookDate), 1)) K
LEFT JOIN BS_Customer_List C ON C.Id = K.CustId
GROUP BY K.CustId, K.BookMonth
HAVING COUNT(*) <> 2 OR SUM(K.nrcAmt) <> 0 OR SUM(K.Lines) <> 0
UNION ALL
SELECT 'open months wait to be counted again', CONCAT(COUNT(*), '')
FROM AR_Open_Month_Stale
HAVING COUNT(*) > 0;

------------------------------------------------------------------------------------------- Purchasing and outsourcing

SELECT 'a purchase line has no head' AS Breach, CONCAT(L.Id, '') AS Item
FROM Po_Purchase_Line L
WHERE NOT EXISTS (SELECT 1 FROM Po_Purchase_Head WHERE Id = L.HeadId)
UNION ALL
SELECT 'an outsourcing line has no head', CONCAT(L.Id, '')
FROM AP_ExProd_Line L
WHERE NOT EXISTS (SELECT 1 FROM AP_ExProd_Head WHERE Id = L.HeadId)
UNION ALL
SELECT 'more pieces came back than were sent out', CONCAT(OrderNo, '-', LineNo)
FROM V_ExProd_Line
WHERE ComQty > Qty OR ComQty < 0
UNION ALL
SELECT 'a return line brings back no piece', CONCAT(R.Id, '')
FROM AP_ExProd_CompLine R
WHERE R.Qty <= 0 OR R.Weight < 0
UNION ALL
SELECT 'a return line has no approved order of its supplier', CONCAT(R.Id, '')
FROM AP_ExProd_CompLine R
WHERE NOT EXISTS (
    SELECT 1
    FROM AP_ExProd_Line L
    JOIN AP_ExProd_Head H ON H.Id = L.HeadId AND H.ApproveStatus = '已审核'
    JOIN AP_ExProd_CompHead C ON C.Id = R.HeadId AND C.SupId = H.SupId
    WHERE L.Id = R.ExLineId)
UNION ALL
SELECT 'a return and its payable differ', C.BillNo
FROM AP_ExProd_CompHead C
WHERE 1 <> (SELECT COUNT(*) FROM AP_Account_List WHERE BillType = '外发回货' AND BillId = C.Id)
   OR NOT EXISTS (
       SELECT 1 FROM AP_Account_List
       WHERE BillType = '外发回货' AND BillId = C.Id AND SupId = C.SupId
         -- Returns booked before they were charged exactly have each line rounded to the cent.
         AND Amt IN ((SELECT ROUND(SUM(Amt), 2) FROM V_ExProd_Return WHERE HeadId = C.Id),
                     (SELECT SUM(ROUND(Amt, 2)) FROM V_ExProd_Return WHERE HeadId = C.Id)))
UNION ALL
SELECT 'a payable has lost its return', A.BillNo
FROM AP_Account_List A
WHERE A.BillType = '外发回货' AND NOT EXISTS (SELECT 1 FROM AP_ExProd_CompHead WHERE Id = A.BillId);

----------------------------------------------------------------------------------------------------------- Statements

SELECT 'a ledger row and its statement disagree' AS Breach, A.DeliveryNo AS Item
FROM AR_Account_List A
LEFT JOIN AR_Account_ChkReport R ON R.Id = A.ChkId AND R.CustId = A.CustId
WHERE A.IsChk <> IIF(R.Id IS NULL, 0, 1) OR (A.ChkId <> 0 AND R.Id IS NULL)
UNION ALL
SELECT 'a row that is not a delivery note is on a statement', A.DeliveryNo
FROM AR_Account_List A
WHERE A.ChkId <> 0 AND (A.DeliveryId = 0 OR A.DeliveryNo NOT LIKE '[DH]%')
UNION ALL
SELECT 'a statement has no rows', R.BillNo
FROM AR_Account_ChkReport R
WHERE NOT EXISTS (SELECT 1 FROM AR_Account_List WHERE ChkId = R.Id);

------------------------------------------------------------------------------------------------- Payments and credits

SELECT 'a payable is not paid plus open' AS Breach, BillNo AS Item
FROM AP_Account_List
WHERE Amt <> rcAmt + nrcAmt
UNION ALL
SELECT 'a payable is not invoiced plus not invoiced', BillNo
FROM AP_Account_List
WHERE IIF(IsTax = 1, Amt, 0) <> icAmt + nicAmt OR (IsTax = 0 AND (icAmt <> 0 OR nicAmt <> 0))
UNION ALL
SELECT 'a bill has several payables', MIN(BillNo)
FROM AP_Account_List
WHERE BillType IN ('钢材入库', '外发回货')
GROUP BY BillType, BillId
HAVING COUNT(*) > 1
UNION ALL
SELECT 'paid is not the sum of its lines', A.BillNo
FROM AP_Account_List A
WHERE A.rcAmt <> (SELECT ISNULL(SUM(rcAmt), 0) FROM AP_Receipt_Line WHERE BookId = A.Id)
UNION ALL
SELECT 'a payment is not the sum of its lines', CONCAT(H.Id, '')
FROM AP_Receipt_Head H
WHERE IIF(H.Active = 1, H.rcAmt + IIF(H.DiffDesc = '', 0, H.DiffAmt), 0)
    <> (SELECT ISNULL(SUM(rcAmt), 0) FROM AP_Receipt_Line WHERE HeadId = H.Id)
UNION ALL
SELECT 'a payment settles a row that is not its supplier''s', CONCAT(L.BookId, '')
FROM AP_Receipt_Line L
LEFT JOIN AP_Receipt_Head H ON H.Id = L.HeadId
WHERE NOT EXISTS (SELECT 1 FROM AP_Account_List WHERE Id = L.BookId AND SupId = H.SupId)
UNION ALL
SELECT CONCAT(CASE Kind WHEN '收款' THEN 'a receipt' WHEN '开票' THEN 'an invoice' ELSE 'a payment' END,
              ' settles a row twice'), CONCAT(HeadId, ' ', BookId)
FROM V_Settlement_Lines
GROUP BY Kind, HeadId, BookId, IIF(DiffDesc = '', 0, 1)
HAVING COUNT(*) > 1
UNION ALL
SELECT CONCAT(CASE Kind WHEN '收款' THEN 'a receipt' WHEN '开票' THEN 'an invoice' ELSE 'a payment' END,
              ' writes off without its reason'), CONCAT(HeadId, ' ', BookId)
FROM V_Settlement_Lines
WHERE DiffDesc <> '' AND DiffDesc <> Reason
UNION ALL
SELECT CONCAT('a row is ', CASE Kind WHEN '收款' THEN 'received' WHEN '开票' THEN 'invoiced' ELSE 'paid' END,
              ' beyond its amount or its credit'), BillNo
FROM V_Settled_Rows
WHERE Settled > MaySettle AND AmountFollowsBill = 0
UNION ALL
SELECT 'a bill keeps what it left over on a row that is no credit', CONCAT(C.Kind, ' ', C.HeadId)
FROM (SELECT '收款' AS Kind, H.Id AS HeadId, A.QuoNumber AS Type, '预收款' AS Credit
      FROM AR_Receipt_Head H LEFT JOIN AR_Account_List A ON A.Id = H.CreditId AND A.DeliveryId = 0
      WHERE H.CreditId <> 0
      UNION ALL
      SELECT '开票', H.Id, A.QuoNumber, '预开票'
      FROM AR_Tax_Head H LEFT JOIN AR_Account_List A ON A.Id = H.CreditId AND A.DeliveryId = 0
      WHERE H.CreditId <> 0
      UNION ALL
      SELECT '付款', H.Id, A.BillType, '预付款'
      FROM AP_Receipt_Head H LEFT JOIN AP_Account_List A ON A.Id = H.CreditId
      WHERE H.CreditId <> 0) C
WHERE ISNULL(C.Type, '') <> C.Credit
UNION ALL
SELECT 'a customer''s credit has no receipt or invoice behind it', DeliveryNo
FROM AR_Account_List
WHERE DeliveryId = 0 AND QuoNumber IN ('预收款', '预开票')
  AND Id NOT IN (SELECT CreditId FROM AR_Receipt_Head WHERE Active = 1
                 UNION SELECT CreditId FROM AR_Tax_Head WHERE Active = 1)
UNION ALL
SELECT 'an advance to a supplier has no payment behind it', BillNo
FROM AP_Account_List
WHERE BillType = '预付款' AND Id NOT IN (SELECT CreditId FROM AP_Receipt_Head WHERE Active = 1);

----------------------------------------------------------------------------------------------------------- Steel stock

SELECT 'a receipt line has no head' AS Breach, CONCAT(L.Id, '') AS Item
FROM IV_Steel_In_Line L
WHERE NOT EXISTS (SELECT 1 FROM IV_Steel_In_Head WHERE Id = L.HeadId)
UNION ALL
SELECT 'a receipt line holds no purchase line of an approved contract', CONCAT(L.Id, '')
FROM IV_Steel_In_Line L
WHERE L.PoLineId <> 0
  AND NOT EXISTS (SELECT 1
                  FROM Po_Purchase_Line P
                  JOIN Po_Purchase_Head C ON C.Id = P.HeadId AND C.ApproveStatus = '已审核'
                  WHERE P.Id = L.PoLineId)
UNION ALL
-- The client saves a line with the number 00000000; the booking gives it its own and makes its piece.
SELECT 'a receipt line is booked without its number, its piece or its approval', CONCAT(H.BillNo, '-', L.SortNo)
FROM IV_Steel_In_Line L
JOIN IV_Steel_In_Head H ON H.Id = L.HeadId
LEFT JOIN (SELECT IVId, COUNT(*) AS Roots, MIN(IVNumber) AS First, MAX(IVNumber) AS Last
           FROM IV_Steel_On_Hand
           WHERE ParentId = -1
           GROUP BY IVId) P ON P.IVId = L.Id
WHERE IIF(L.IVNumber = '00000000', 0, 1) <> IIF(P.IVId IS NULL, 0, 1)
   OR P.Roots > 1 OR P.First <> L.IVNumber OR P.Last <> L.IVNumber
   OR (P.IVId IS NOT NULL AND H.ApproveStatus <> '已审核')
   OR IIF(P.IVId IS NULL, 0, 1) <> dbo.Fn_Receipt_IsBooked(H.Id)
UNION ALL
SELECT 'a material number is given twice', IVNumber
FROM IV_Steel_In_Line
WHERE IVNumber <> '00000000'
GROUP BY IVNumber
HAVING COUNT(*) > 1
UNION ALL
SELECT 'a piece as received differs from its receipt line', P.IVNumber
FROM IV_Steel_On_Hand P
JOIN IV_Steel_In_Line L ON L.Id = P.IVId
WHERE P.ParentId = -1
  AND NOT EXISTS (SELECT 1 FROM IV_Steel_On_Hand WHERE IVId = P.IVId AND Id <> P.Id)
  AND (P.SteelId <> L.SteelId OR P.SteelCode <> L.SteelCode OR P.Thick <> L.Thick OR P.Width <> L.Width
       OR P.Length <> L.Length OR P.Qty <> L.Qty OR P.Weight <> L.Weight OR P.Production <> L.Production
       OR P.Store <> L.Store OR P.Stock <> L.Stock)
UNION ALL
SELECT 'a cut piece does not carry the receipt line of its parent', CONCAT(P.Id, '')
FROM IV_Steel_On_Hand P
WHERE P.ParentId <> -1
  AND NOT EXISTS (SELECT 1 FROM IV_Steel_On_Hand WHERE Id = P.ParentId AND IVId = P.IVId)
UNION ALL
SELECT 'the pieces of a receipt line miss its weight', MAX(P.IVNumber)
FROM IV_Steel_On_Hand P
LEFT JOIN IV_Steel_In_Line L ON L.Id = P.IVId
GROUP BY P.IVId
HAVING SUM(P.Weight) <> ISNULL(MAX(L.Weight), -1)
UNION ALL
-- The pieces up to LastPieceId were in the register when a count began. One that has not changed since then was then as it
-- is now; one that changed may have been either. The saws date their cuts themselves, so only the ids tell what was
-- there. Pieces that were cut for an order and taken back are gone.
SELECT 'a count does not list the pieces that were on hand when it began', CONCAT(H.Id, ' ', P.IVNumber)
FROM IV_Count_Head H
JOIN IV_Steel_On_Hand P ON P.Id <= H.LastPieceId AND ISNULL(P.UpdateTime, P.CreateTime) < H.CreateTime
LEFT JOIN IV_Count_Line C ON C.HeadId = H.Id AND C.PieceId = P.Id
WHERE IIF(C.Id IS NULL, 0, 1) <> P.IsActive
UNION ALL
SELECT 'a count lists a piece twice or one made after it began', CONCAT(C.HeadId, ' ', C.IVNumber)
FROM IV_Count_Line C
JOIN IV_Count_Head H ON H.Id = C.HeadId
LEFT JOIN IV_Steel_On_Hand P ON P.Id = C.PieceId
WHERE C.PieceId > H.LastPieceId OR (P.Id IS NOT NULL AND P.IVId <> C.IVId)
UNION ALL
SELECT 'a count lists a piece twice or one made after it began', CONCAT(HeadId, ' ', MIN(IVNumber))
FROM IV_Count_Line
WHERE PieceId <> 0 -- a line of a count older than the pieces' ids whose piece is gone
GROUP BY HeadId, PieceId
HAVING COUNT(*) > 1
UNION ALL
SELECT 'a receipt line is cancelled although its steel was cut', CONCAT(L.Id, '')
FROM IV_Steel_In_Line L
WHERE L.IsCancelled = 1 AND EXISTS (SELECT 1 FROM IV_Steel_On_Hand WHERE IVId = L.Id AND ParentId <> -1)
UNION ALL
SELECT 'a piece is of another grade than its receipt line', P.IVNumber
FROM IV_Steel_On_Hand P
JOIN IV_Steel_In_Line L ON L.Id = P.IVId
WHERE P.SteelId <> L.SteelId OR P.SteelCode <> L.SteelCode
UNION ALL
SELECT 'a piece weighs less than nothing', P.IVNumber
FROM IV_Steel_On_Hand P
WHERE P.Weight < 0
UNION ALL
SELECT 'a cancelled piece is on hand', P.IVNumber
FROM IV_Steel_On_Hand P
JOIN IV_Steel_In_Line L ON L.Id = P.IVId
WHERE L.IsCancelled = 1 AND P.IsActive = 1
UNION ALL
SELECT 'a purchase receipt and its payable differ', H.BillNo
FROM IV_Steel_In_Head H
LEFT JOIN AP_Account_List A ON A.BillType = '钢材入库' AND A.BillId = H.Id
LEFT JOIN (SELECT HeadId, SUM(ROUND(Weight * Price, 2)) AS Amt, SUM(Weight) AS Weight, SUM(Qty) AS Qty
           FROM IV_Steel_In_Line
           WHERE IsCancelled = 0
           GROUP BY HeadId) L ON L.HeadId = H.Id
WHERE H.InType = '采购入库' AND dbo.Fn_Receipt_IsBooked(H.Id) = 1
  AND (A.Id IS NULL OR A.SupId <> H.SupId OR A.Amt <> ISNULL(L.Amt, 0) OR A.Weight <> ISNULL(L.Weight, 0)
       OR A.Qty <> ISNULL(L.Qty, 0)
       -- Company and tax are those of the receipt's first purchase contract.
       OR A.IsTax <> ISNULL((SELECT TOP 1 C.IsTax
                             FROM IV_Steel_In_Line R
                             JOIN Po_Purchase_Line P ON P.Id = R.PoLineId
                             JOIN Po_Purchase_Head C ON C.Id = P.HeadId
                             WHERE R.HeadId = H.Id
                             ORDER BY R.SortNo), A.IsTax))
UNION ALL
SELECT 'a payable is of no booked purchase receipt', A.BillNo
FROM AP_Account_List A
WHERE A.BillType = '钢材入库'
  AND NOT EXISTS (SELECT 1 FROM IV_Steel_In_Head WHERE Id = A.BillId AND InType = '采购入库'
                                                   AND dbo.Fn_Receipt_IsBooked(Id) = 1)
UNION ALL
SELECT 'a profit row has no receivable', CONCAT(P.Id, '')
FROM IV_Steel_Profit P
WHERE NOT EXISTS (SELECT 1 FROM AR_Account_List WHERE DeliveryId = P.DeliveryId)
UNION ALL
SELECT 'a booked steel line has not exactly one profit row', CONCAT(H.DeliveryNo, '-', L.SortNo)
FROM V_Delivered_Steel L
JOIN DV_Delivery_Head H ON H.Id = L.HeadId AND H.IsBooked = 1
WHERE 1 <> (SELECT COUNT(*) FROM IV_Steel_Profit WHERE LineId = L.Id)
UNION ALL
SELECT 'a profit row is of no booked steel line of its note', CONCAT(P.Id, '')
FROM IV_Steel_Profit P
WHERE NOT EXISTS (SELECT 1
                  FROM V_Delivered_Steel L
                  JOIN DV_Delivery_Head H ON H.Id = L.HeadId
                  WHERE L.Id = P.LineId AND L.HeadId = P.DeliveryId AND L.SteelId = P.SteelId)
UNION ALL
-- The base weight is the one the loss rule names: the note's, the theoretical or the net theoretical.
SELECT 'the out weight, cost or profit of a steel line is not its own', CONCAT(H.DeliveryNo, '-', L.SortNo)
FROM IV_Steel_Profit P
JOIN DV_Delivery_Line L ON L.Id = P.LineId
JOIN DV_Delivery_Head H ON H.Id = L.HeadId AND H.IsBooked = 1
WHERE P.OutWeight NOT IN (ROUND(L.Weight * (1 + P.Loss), 3),
                          ROUND(ISNULL(NULLIF(L.LLWeight, 0), L.Weight) * (1 + P.Loss), 3),
                          ROUND(ISNULL(NULLIF(L.NetWeight, 0), L.Weight) * (1 + P.Loss), 3))
   OR P.CostAmt <> ROUND(P.OutWeight * P.CostPrice, 2)
   OR P.Profit <> L.LineAmt - P.CostAmt
UNION ALL
SELECT 'the stock kept of a grade is not the sum of its moves', ISNULL(S.SteelCode, CONCAT(B.SteelId, ''))
FROM IV_Steel_Stock B
LEFT JOIN BS_Steel_List S ON S.Id = B.SteelId
LEFT JOIN (SELECT SteelId, COUNT(*) AS Moves, SUM(Weight) AS Weight, SUM(InWeight) AS InWeight,
                  SUM(InAmount) AS InAmount, MAX(MadeTime) AS LastTime
           FROM V_Steel_Moves GROUP BY SteelId) M ON M.SteelId = B.SteelId
WHERE B.Moves <> ISNULL(M.Moves, 0) OR B.Weight <> ISNULL(M.Weight, 0) OR B.InWeight <> ISNULL(M.InWeight, 0)
   OR B.InAmount <> ISNULL(M.InAmount, 0) OR ISNULL(B.LastTime, 0) <> ISNULL(M.LastTime, 0)
UNION ALL
SELECT 'a grade has moves but no stock kept', CONCAT(SteelId, '')
FROM V_Steel_Moves
WHERE SteelId NOT IN (SELECT SteelId FROM IV_Steel_Stock)
GROUP BY SteelId
UNION ALL
SELECT 'moves wait to be counted into the stock', CONCAT(COUNT(*), '')
FROM IV_Steel_Stock_Delta
HAVING COUNT(*) > 0;

-- A count line is its piece as it was when the count began. Whatever the program changes in a piece it stamps, so a piece
-- that is not stamped since then is as it was, but for the weight that the saws, which may not stamp it, have cut off
-- it since: that is what its cuts made after the count began weigh, with what was cut off them in turn.
WITH Cut (LineId, IVId, PieceId, Weight) AS (
    SELECT C.Id, X.IVId, X.Id, X.Weight
    FROM IV_Count_Line C
    JOIN IV_Count_Head H ON H.Id = C.HeadId
    JOIN IV_Steel_On_Hand P ON P.Id = C.PieceId AND ISNULL(P.UpdateTime, P.CreateTime) < H.CreateTime
    JOIN IV_Steel_On_Hand X ON X.IVId = P.IVId AND X.ParentId = P.Id AND X.Id > H.LastPieceId
    WHERE P.Weight <> C.Weight
    UNION ALL
    SELECT Cut.LineId, X.IVId, X.Id, X.Weight
    FROM Cut
    JOIN IV_Steel_On_Hand X ON X.IVId = Cut.IVId AND X.ParentId = Cut.PieceId
)
SELECT 'a count line is not its piece as it was' AS Breach, CONCAT(C.HeadId, ' ', C.IVNumber) AS Item
FROM IV_Count_Line C
JOIN IV_Count_Head H ON H.Id = C.HeadId
JOIN IV_Steel_On_Hand P ON P.Id = C.PieceId AND ISNULL(P.UpdateTime, P.CreateTime) < H.CreateTime
LEFT JOIN (SELECT LineId, SUM(Weight) AS Weight FROM Cut GROUP BY LineId) T ON T.LineId = C.Id
WHERE P.ParentId <> C.ParentId OR P.IVNumber <> C.IVNumber OR P.SteelId <> C.SteelId OR P.SteelCode <> C.SteelCode
   OR P.Thick <> C.Thick OR P.Width <> C.Width OR P.Length <> C.Length OR P.Qty <> C.Qty
   OR P.Weight + ISNULL(T.Weight, 0) <> C.Weight
   OR P.Production <> C.Production OR P.Store <> C.Store OR P.Stock <> C.Stock;
