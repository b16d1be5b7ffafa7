-- 1 for a contract line of small pieces (小件), else 0.
CREATE FUNCTION Fn_Order_Attribute1 (@LineId BIGINT)
RETURNS INT
AS
BEGIN
    RETURN (SELECT COUNT(*) FROM OP_Quotation_Line WHERE Id = @LineId AND dbo.Fn_Size_Flag(Weight, Qty) = '小件');
END
