-- The amounts of one measure by partner and month (its first day), up to the end of the month of @Date: a row for each
-- partner and month that has any. What is still open is kept by month in AR_Open_Month; the other measures add up the
-- rows of V_Report_Amounts. An empty @Number or @SalesMan is everybody.
CREATE FUNCTION Fn_Month_Amounts (@Measure NVARCHAR(20), @Number NVARCHAR(20), @SalesMan NVARCHAR(50), @Date DATE)
RETURNS TABLE
AS
RETURN
    SELECT PartnerId, BookMonth, Amt
    FROM dbo.Fn_Open_Months(@Number, @SalesMan, @Date)
    WHERE @Measure = 'open'
    UNION ALL
    SELECT Id, DATEFROMPARTS(YEAR(BookDate), MONTH(BookDate), 1), SUM(Amt)
    FROM V_Report_Amounts
    WHERE @Measure <> 'open' AND Measure = @Measure AND Amt <> 0 AND BookDate <= EOMONTH(@Date)
      AND (@Number = '' OR Number = @Number) AND (@SalesMan = '' OR CHARINDEX(@SalesMan, SalesMan) > 0)
    GROUP BY Id, DATEFROMPARTS(YEAR(BookDate), MONTH(BookDate), 1)
