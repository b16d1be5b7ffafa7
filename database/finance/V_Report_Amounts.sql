-- What the month reports add up. Each takes the rows that its settling window offers, so that the two always agree.
CREATE VIEW V_Report_Amounts
AS
SELECT 'open' AS Measure, C.Id, C.CustNumber AS Number, C.SalesMan, A.BookDate, A.nrcAmt AS Amt
FROM AR_Account_List A JOIN BS_Customer_List C ON C.Id = A.CustId
WHERE A.BookDate >= C.InitDate
UNION ALL
SELECT 'booked', C.Id, C.CustNumber, C.SalesMan, A.BookDate, A.rcAmt + A.nrcAmt
FROM AR_Account_List A JOIN BS_Customer_List C ON C.Id = A.CustId
WHERE A.BookDate >= C.InitDate
UNION ALL
SELECT 'to invoice', C.Id, C.CustNumber, C.SalesMan, A.BookDate, A.nicAmt
FROM AR_Account_List A JOIN BS_Customer_List C ON C.Id = A.CustId
UNION ALL
SELECT 'to pay', S.Id, S.SupNumber, '', A.BookDate, A.nrcAmt
FROM AP_Account_List A JOIN BS_Supplier_List S ON S.Id = A.SupId
