-- The size class of a contract line of @Qty pieces that weigh @Weight together. A piece is small (小件) up to 15 kg: one
-- worker lifts it by hand.
CREATE FUNCTION Fn_Size_Flag (@Weight DECIMAL(15, 3), @Qty INT)
RETURNS NVARCHAR(10)
AS
BEGIN
    RETURN IIF(@Weight <= 15 * @Qty, '小件', '大件');
END
