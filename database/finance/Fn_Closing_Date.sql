-- The last day that a customer is billed for in the month of @Date; see Fn_GetCustMonth.
CREATE FUNCTION Fn_Closing_Date (@Date DATE, @CheckDay INT)
RETURNS DATE
AS
BEGIN
    IF @CheckDay > 0 AND @CheckDay < DAY(EOMONTH(@Date))
        RETURN DATEFROMPARTS(YEAR(@Date), MONTH(@Date), @CheckDay);
    RETURN EOMONTH(@Date);
END
