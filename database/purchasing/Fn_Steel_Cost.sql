-- What a kilogram of a grade has cost: the weighted mean of all that came in, and 0 when nothing did.
CREATE FUNCTION Fn_Steel_Cost (@SteelId INT)
RETURNS DECIMAL(15, 4)
AS
BEGIN
    RETURN ISNULL((SELECT ROUND(SUM(Weight * Price) / NULLIF(SUM(Weight), 0), 4)
                   FROM V_Steel_Inflow
                   WHERE SteelId = @SteelId), 0);
END
