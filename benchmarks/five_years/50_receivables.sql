-- The ledger. A customer's notes of one month go onto one statement and one invoice ten days after its end, and are
-- paid together fifty days after it. One customer in a hundred stopped paying two years ago.

CREATE TABLE Past_Month (
    Id INT IDENTITY(1001, 1) PRIMARY KEY, CustId INT, Ends DATE, Billed DATE, Paid DATE, UNIQUE (CustId, Ends));
WITH Months AS (
    SELECT CustId, Ends, DATEADD(DAY, 10, Ends) AS Billed, DATEADD(DAY, 35 + CustId % 30, Ends) AS Paid
    FROM (SELECT DISTINCT CustId, EOMONTH(Sent) AS Ends FROM Past_Contract WHERE Stage = 7) D
)
INSERT INTO Past_Month (CustId, Ends, Billed, Paid)
SELECT CustId, Ends, IIF(Billed < GETDATE(), Billed, NULL),
       IIF(Paid < DATEADD(YEAR, IIF(CustId % 100 = 0, -2, 0), GETDATE()), Paid, NULL)
FROM Months
ORDER BY Ends, CustId;
GO

SET IDENTITY_INSERT AR_Account_List ON;
INSERT INTO AR_Account_List (
    Id, DeliveryId, DeliveryNo, QuoNumber, CustId, CustNumber, OrgId, OrgName, BookDate, Qty, Weight, IsTax, Amt,
    rcAmt, nrcAmt, icAmt, nicAmt, IsChk, ChkId, CreateId, CreateBy, CreateTime)
SELECT H.Id, H.Id, DeliveryNo, QuoNumber, H.CustId, CustNumber, OrgId, OrgName, PrintTime, Qty, Weight, IsTax, Amt,
       IIF(Paid IS NULL, 0, Amt), IIF(Paid IS NULL, Amt, 0),
       IIF(IsTax = 1 AND Billed IS NOT NULL, Amt, 0), IIF(IsTax = 1 AND Billed IS NULL, Amt, 0),
       IIF(Billed IS NULL, 0, 1), IIF(Billed IS NULL, 0, M.Id), PrintId, PrintBy, PrintTime
FROM (SELECT HeadId, SUM(Qty) AS Qty, SUM(Weight) AS Weight, SUM(LineAmt) AS Amt
      FROM DV_Delivery_Line
      WHERE HeadId > 1000
      GROUP BY HeadId) L
JOIN DV_Delivery_Head H ON H.Id = L.HeadId
JOIN Past_Month M ON M.CustId = H.CustId AND M.Ends = EOMONTH(PrintTime)
ORDER BY H.Id;
SET IDENTITY_INSERT AR_Account_List OFF;
GO

SET IDENTITY_INSERT AR_Account_ChkReport ON;
INSERT INTO AR_Account_ChkReport (
    Id, BillNo, OrgId, CustId, CustNumber, ChkMonth, BeginDate, EndDate, CreateId, CreateBy, CreateTime)
SELECT M.Id, dbo.Past_BillNo('ARH', Billed, M.Id), 1, C.Id, CustNumber, CONVERT(CHAR(7), Ends, 120),
       DATEFROMPARTS(YEAR(Ends), MONTH(Ends), 1), Ends, 16, '林秀英', Billed
FROM Past_Month M
JOIN BS_Customer_List C ON C.Id = M.CustId
WHERE Billed IS NOT NULL
ORDER BY M.Id;
SET IDENTITY_INSERT AR_Account_ChkReport OFF;

SET IDENTITY_INSERT AR_Receipt_Head ON;
INSERT INTO AR_Receipt_Head (
    Id, OrgId, CustId, CustNumber, rcType, rcDate, rcAmt, rcBank, PaymentType, ValidDate, CreateId, CreateBy, CreateTime)
SELECT M.Id, 1, M.CustId, MIN(CustNumber), '货款', Paid, SUM(Amt), '中国工商银行东莞长安支行', '银行转账', Paid,
       16, '林秀英', Paid
FROM Past_Month M
JOIN AR_Account_List A ON A.ChkId = M.Id
WHERE Paid IS NOT NULL
GROUP BY M.Id, M.CustId, Paid;
SET IDENTITY_INSERT AR_Receipt_Head OFF;

INSERT INTO AR_Receipt_Line (HeadId, BookId, rcAmt)
SELECT ChkId, Id, rcAmt FROM AR_Account_List WHERE ChkId > 1000 AND rcAmt <> 0;

SET IDENTITY_INSERT AR_Tax_Head ON;
INSERT INTO AR_Tax_Head (Id, OrgId, CustId, CustNumber, icType, icDate, icAmt, TaxCode, CreateId, CreateBy, CreateTime)
SELECT M.Id, 1, M.CustId, MIN(CustNumber), '货款', Billed, SUM(Amt), CONCAT(27000000 + M.Id, ''), 16, '林秀英', Billed
FROM Past_Month M
JOIN AR_Account_List A ON A.ChkId = M.Id
WHERE IsTax = 1
GROUP BY M.Id, M.CustId, Billed;
SET IDENTITY_INSERT AR_Tax_Head OFF;

INSERT INTO AR_Tax_Line (HeadId, BookId, icAmt)
SELECT ChkId, Id, icAmt FROM AR_Account_List WHERE ChkId > 1000 AND icAmt <> 0;
