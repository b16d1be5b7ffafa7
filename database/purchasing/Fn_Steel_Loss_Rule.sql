-- The Id of the most specific loss rule that fits a delivered line, or NULL. A grade counts for more than a steel type,
-- then come the sales type, the shape and the number of ranges; among equals the newest holds.
CREATE FUNCTION Fn_Steel_Loss_Rule (
    @SteelId INT, @SteelTypeId INT, @SalesType NVARCHAR(50), @Shape NVARCHAR(10),
    @Thick DECIMAL(12, 2), @Width DECIMAL(12, 2), @Length DECIMAL(12, 2), @PieceWt DECIMAL(12, 2))
RETURNS INT
AS
BEGIN
    RETURN (
        SELECT TOP 1 Id
        FROM IV_Steel_Loss
        WHERE SteelId IN (0, @SteelId) AND SteelTypeId IN (0, @SteelTypeId)
          AND SalesType IN ('All', @SalesType) AND Shape IN ('All', @Shape)
          AND (IsThick = 0 OR @Thick BETWEEN ThickStart AND ThickEnd)
          AND (IsWidth = 0 OR @Width BETWEEN WidthStart AND WidthEnd)
          AND (IsLength = 0 OR @Length BETWEEN LengthStart AND LengthEnd)
          AND (IsPieceWt = 0 OR @PieceWt BETWEEN PieceWtStart AND PieceWtEnd)
        ORDER BY SteelId DESC, SteelTypeId DESC, IIF(SalesType = 'All', 1, 0), IIF(Shape = 'All', 1, 0),
                 CAST(IsThick AS INT) + IsWidth + IsLength + IsPieceWt DESC, Id DESC);
END
