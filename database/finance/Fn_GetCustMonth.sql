-- The month 'yyyy-mm' in which a customer is billed for a day: the next one when the day is after its closing day.
-- A closing day of 0 is the end of the month.
CREATE FUNCTION Fn_GetCustMonth (@Date DATETIME, @CheckDay INT)
RETURNS NVARCHAR(7)
AS
BEGIN
    RETURN CONVERT(CHAR(7), DATEADD(MONTH, IIF(@CheckDay > 0 AND DAY(@Date) > @CheckDay, 1, 0), @Date), 120);
END
