-- A number of up to two decimals without trailing zeros; NULL reads as 0.
CREATE FUNCTION Fn_NumberText (@Value DECIMAL(15, 2))
RETURNS NVARCHAR(20)
AS
BEGIN
    RETURN CASE
        WHEN @Value IS NULL THEN '0'
        WHEN @Value = ROUND(@Value, 0) THEN CAST(CAST(@Value AS BIGINT) AS NVARCHAR(20))
        WHEN @Value = ROUND(@Value, 1) THEN CAST(CAST(@Value AS DECIMAL(15, 1)) AS NVARCHAR(20))
        ELSE CAST(@Value AS NVARCHAR(20))
    END;
END
