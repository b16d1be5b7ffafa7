-- 1 for a contract line of small pieces (小件), else 0. A piece is small up to 15 kg: one worker lifts it by hand.
CREATE FUNCTION Fn_Order_Attribute1 (@LineId BIGINT)
RETURNS INT
AS
BEGIN
    RETURN (SELECT COUNT(*) FROM OP_Quotation_Line WHERE Id = @LineId AND Weight <= 15 * Qty);
END
