-- Whether a line's price breaks the limits @Low and @High (0: none). Where the limits are in another unit than the
-- price, the amount is spread over the line's pieces or weight, and that price is as exact as a line's own.
CREATE FUNCTION Fn_Price_Outside (
    @Price DECIMAL(15, 4), @Unit NVARCHAR(10), @Amt DECIMAL(15, 2), @Qty INT, @Weight DECIMAL(15, 3),
    @Low DECIMAL(12, 2), @High DECIMAL(12, 2), @LimitUnit NVARCHAR(10))
RETURNS BIT
AS
BEGIN
    SET @LimitUnit = REPLACE(@LimitUnit, 'Pcs', '件');
    IF @LimitUnit NOT IN ('', @Unit)
        SET @Price = ROUND(@Amt / NULLIF(IIF(@LimitUnit = 'Kg', @Weight, @Qty), 0), 4);
    RETURN IIF(@Low > 0 AND @Price < @Low OR @High > 0 AND @Price > @High, 1, 0);
END
