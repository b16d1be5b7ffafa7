-- The Id of the machining fee rule that prices a line on @Today ('yyyy-MM-dd'), or NULL. With @CumulativeUnit only
-- the cumulative rules of that unit are looked at. See docs/pricing.md.
CREATE FUNCTION Fn_Prod_Price_Rule (
    @Today VARCHAR(10), @IsTax BIT, @CustId INT, @CustType NVARCHAR(50), @IsFromCust BIT, @SteelId INT,
    @SalesType NVARCHAR(20), @ProdType NVARCHAR(50), @Shape NVARCHAR(10),
    @Thick DECIMAL(12, 2), @Width DECIMAL(12, 2), @Length DECIMAL(12, 2), @PieceWt DECIMAL(12, 2),
    @CumulativeUnit NVARCHAR(10))
RETURNS INT
AS
BEGIN
    RETURN (
        SELECT TOP 1 Id
        FROM BS_Prod_Price
        WHERE @SalesType <> '批发'
          AND CustId IN (0, @CustId) AND CustType IN ('All', @CustType) AND IsFromCust IN (0, @IsFromCust)
          AND SteelId IN (0, @SteelId) AND SteelTypeId IN (0, (SELECT TypeId FROM BS_Steel_List WHERE Id = @SteelId))
          AND SalesType IN ('All', @SalesType) AND ProdType IN ('All', @ProdType) AND Shape IN ('All', @Shape)
          AND (IsThick = 0 OR @Thick >= ThickStart AND (@Thick <= ThickEnd OR ThickEnd IN (9999, 99999)))
          AND (IsWidth = 0 OR @Width >= WidthStart AND (@Width <= WidthEnd OR WidthEnd IN (9999, 99999)))
          AND (IsLength = 0 OR @Length >= LengthStart AND (@Length <= LengthEnd OR LengthEnd IN (9999, 99999)))
          AND (IsPieceWt = 0 OR @PieceWt >= PieceWtStart AND (@PieceWt <= PieceWtEnd OR PieceWtEnd IN (9999, 99999)))
          AND (IsSizeThan = 0
               OR @Shape = '方料' AND (@Length >= SizeThan * @Width OR @Width >= SizeThan * @Length)
               OR @Shape <> '方料' AND @Length >= SizeThan * @Thick)
          AND (IsActiveDate = 0 OR @Today BETWEEN ActiveStart AND ActiveEnd)
          AND IIF(@IsTax = 1, PriceTax, Price) > 0
          AND (@CumulativeUnit IS NULL OR IsExpand = 1 AND Unit = @CumulativeUnit)
        ORDER BY CustId DESC, IIF(CustType = 'All', 1, 0), IsFromCust DESC, SteelId DESC, SteelTypeId DESC,
                 IIF(SalesType = 'All', 1, 0), IIF(ProdType = 'All', 1, 0), IIF(Shape = 'All', 1, 0), IsActiveDate DESC,
                 CAST(IsThick AS INT) + IsWidth + IsLength + IsPieceWt + IsSizeThan DESC, Id DESC);
END
