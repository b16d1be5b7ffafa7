-- What is still open of each customer by month (its first day), up to the end of the month of @Date, as AR_Open_Month
-- keeps it. An empty @Number or @SalesMan is everybody.
CREATE FUNCTION Fn_Open_Months (@Number NVARCHAR(20), @SalesMan NVARCHAR(50), @Date DATE)
RETURNS TABLE
AS
RETURN
    SELECT K.CustId AS PartnerId, K.BookMonth, K.nrcAmt AS Amt
    FROM AR_Open_Month K
    JOIN BS_Customer_List C ON C.Id = K.CustId
    WHERE K.BookMonth <= EOMONTH(@Date)
      AND (@Number = '' OR C.CustNumber = @Number) AND (@SalesMan = '' OR CHARINDEX(@SalesMan, C.SalesMan) > 0)
