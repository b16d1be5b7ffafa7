-- The Id of the heat-treatment fee rule that prices a line on @Today ('yyyy-MM-dd'), or NULL. See docs/pricing.md.
CREATE FUNCTION Fn_Hot_Price_Rule (
    @Today VARCHAR(10), @IsTax BIT, @CustId INT, @CustType NVARCHAR(50), @SteelId INT, @SalesType NVARCHAR(20),
    @HotType NVARCHAR(50), @PieceWt DECIMAL(12, 2))
RETURNS INT
AS
BEGIN
    RETURN (
        SELECT TOP 1 Id
        FROM BS_Hot_Price
        WHERE @SalesType <> '批发'
          AND CustId IN (0, @CustId) AND CustType IN ('All', @CustType) AND SteelId IN (0, @SteelId)
          AND HotType = @HotType
          AND (IsPieceWt = 0 OR @PieceWt >= PieceWtStart AND (@PieceWt <= PieceWtEnd OR PieceWtEnd IN (9999, 99999)))
          AND (IsActiveDate = 0 OR @Today BETWEEN ActiveStart AND ActiveEnd)
          AND IIF(@IsTax = 1, PriceTax, Price) > 0
        ORDER BY CustId DESC, IIF(CustType = 'All', 1, 0), SteelId DESC, IsActiveDate DESC, IsPieceWt DESC, Id DESC);
END
