-- What steel that came in cost, in whole ten-millionths of a yuan: its grams times its price in ten-thousandths of a
-- yuan. The kept stock adds these up over the years, and whole numbers add up without rounding.
CREATE FUNCTION Fn_Steel_In_Amount (@Weight DECIMAL(15, 3), @Price DECIMAL(15, 4))
RETURNS BIGINT
AS
BEGIN
    RETURN CAST(@Weight * 1000 AS BIGINT) * CAST(@Price * 10000 AS BIGINT);
END
