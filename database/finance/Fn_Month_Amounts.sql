-- The amounts of one measure of V_Report_Amounts by partner and book month, up to the end of the month of @Date.
-- An empty @Number or @SalesMan is everybody.
CREATE FUNCTION Fn_Month_Amounts (@Measure NVARCHAR(20), @Number NVARCHAR(20), @SalesMan NVARCHAR(50), @Date DATE)
RETURNS TABLE
AS
RETURN
    SELECT Id AS PartnerId, CONVERT(CHAR(7), BookDate, 120) AS BookMonth, SUM(Amt) AS Amt
    FROM V_Report_Amounts
    WHERE Measure = @Measure AND Amt <> 0 AND BookDate <= EOMONTH(@Date)
      AND (@Number = '' OR Number = @Number) AND (@SalesMan = '' OR CHARINDEX(@SalesMan, SalesMan) > 0)
    GROUP BY Id, CONVERT(CHAR(7), BookDate, 120)
