-- What was booked from @DateBegin to @DateEnd: a row for each salesman and customer, the best salesman first.
CREATE PROCEDURE Sp_Sales_Report @DateBegin DATE, @DateEnd DATE
AS
BEGIN
    WITH Booked AS (
        SELECT H.SalesMan, H.CustNumber, MAX(H.CustName) AS CustName, MAX(H.CustAliasName) AS CustAliasName,
               COUNT(DISTINCT H.Id) AS ContractCount, SUM(L.Qty) AS Qty, SUM(L.Weight) AS Weight, SUM(L.MAmt) AS MAmt,
               SUM(L.PAmt) AS PAmt, SUM(L.HAmt) AS HAmt, SUM(L.OtherAmt) AS OtherAmt, SUM(L.LineAmt) AS LineAmt
        FROM OP_Quotation_Head H
        JOIN OP_Quotation_Line L ON L.HeadId = H.Id
        WHERE H.ApproveStatus = '已审核' AND H.BookBy <> '' AND L.QuoStatus <> '已取消'
          AND H.BookTime >= @DateBegin AND H.BookTime < DATEADD(DAY, 1, @DateEnd)
        GROUP BY H.SalesMan, H.CustNumber
    )
    SELECT B.*
    FROM Booked B
    ORDER BY (SELECT SUM(LineAmt) FROM Booked WHERE SalesMan = B.SalesMan) DESC, B.SalesMan, B.LineAmt DESC;
END
