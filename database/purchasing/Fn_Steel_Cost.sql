-- What a kilogram of a grade has cost: the weighted mean of all that came in, and 0 when nothing did.
CREATE FUNCTION Fn_Steel_Cost (@SteelId INT)
RETURNS DECIMAL(15, 4)
AS
BEGIN
    RETURN ISNULL((SELECT ROUND(InAmount / 1e7 / NULLIF(InWeight, 0), 4) FROM IV_Steel_Stock WHERE SteelId = @SteelId), 0);
END
