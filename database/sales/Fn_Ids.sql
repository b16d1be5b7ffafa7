-- The whole numbers in a list separated by ',' or ';'. Anything else in it, such as a separator at its end, is ignored.
CREATE FUNCTION Fn_Ids (@List NVARCHAR(MAX))
RETURNS TABLE
AS
RETURN
    SELECT DISTINCT TRY_CAST(value AS BIGINT) AS Id
    FROM STRING_SPLIT(REPLACE(@List, ';', ','), ',')
    WHERE TRY_CAST(value AS BIGINT) > 0
