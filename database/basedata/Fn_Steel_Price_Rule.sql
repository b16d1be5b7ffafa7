-- The Id of the material price rule that prices a line on @Today ('yyyy-MM-dd'), or NULL. See docs/pricing.md.
CREATE FUNCTION Fn_Steel_Price_Rule (
    @Today VARCHAR(10), @IsTax BIT, @CustId INT, @CustType NVARCHAR(50), @SteelId INT, @SalesType NVARCHAR(20),
    @ProdType NVARCHAR(50), @Production NVARCHAR(50), @Shape NVARCHAR(10),
    @Thick DECIMAL(12, 2), @Width DECIMAL(12, 2), @Length DECIMAL(12, 2), @PieceWt DECIMAL(12, 2))
RETURNS INT
AS
BEGIN
    RETURN (
        SELECT TOP 1 Id
        FROM BS_Steel_Price
        WHERE CustId IN (0, @CustId) AND CustType IN ('All', @CustType) AND SteelId IN (0, @SteelId)
          AND SalesType IN ('All', @SalesType) AND ProdType IN ('All', @ProdType)
          AND Production IN ('All', @Production) AND Shape IN ('All', @Shape)
          AND (IsThick = 0 OR @Thick >= ThickStart AND (@Thick <= ThickEnd OR ThickEnd IN (9999, 99999)))
          AND (IsWidth = 0 OR @Width >= WidthStart AND (@Width <= WidthEnd OR WidthEnd IN (9999, 99999)))
          AND (IsLength = 0 OR @Length >= LengthStart AND (@Length <= LengthEnd OR LengthEnd IN (9999, 99999)))
          AND (IsPieceWt = 0 OR @PieceWt >= PieceWtStart AND (@PieceWt <= PieceWtEnd OR PieceWtEnd IN (9999, 99999)))
          AND (IsActiveDate = 0 OR @Today BETWEEN ActiveStart AND ActiveEnd)
          AND IIF(@IsTax = 1, PriceTax, Price) > 0
        ORDER BY CustId DESC, IIF(CustType = 'All', 1, 0), SteelId DESC, IIF(SalesType = 'All', 1, 0),
                 IIF(ProdType = 'All', 1, 0), IIF(Production = 'All', 1, 0), IIF(Shape = 'All', 1, 0),
                 IsActiveDate DESC, CAST(IsThick AS INT) + IsWidth + IsLength + IsPieceWt DESC, Id DESC);
END
