-- What a price of processing or heat treatment is multiplied by: the pieces, or the weight that the customer's
-- @WtType names.
CREATE FUNCTION Fn_Charged_Quantity (
    @Unit NVARCHAR(10), @WtType NVARCHAR(10), @Qty INT, @Weight DECIMAL(15, 3), @LLWeight DECIMAL(15, 3),
    @NetWeight DECIMAL(15, 3))
RETURNS DECIMAL(15, 3)
AS
BEGIN
    RETURN CASE
        WHEN @Unit <> 'Kg' THEN @Qty
        WHEN @WtType = '净理论' AND @NetWeight <> 0 THEN @NetWeight
        WHEN @WtType IN ('净理论', '理论') THEN @LLWeight
        ELSE @Weight
    END;
END
