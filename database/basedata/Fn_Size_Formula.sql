-- What a typed formula over the sizes T, W and L (mm) measures on one piece: square metres for the unit '平方', else
-- metres. NULL when the formula is not arithmetic, or gives less than nothing. The trade takes PI as 3.14.
CREATE FUNCTION Fn_Size_Formula (
    @Formula NVARCHAR(500), @Unit NVARCHAR(10), @Thick DECIMAL(12, 2), @Width DECIMAL(12, 2), @Length DECIMAL(12, 2))
RETURNS FLOAT
AS
BEGIN
    DECLARE @Value FLOAT = dbo.Fn_Arithmetic(@Formula, CONCAT('PI=3.14;T=', @Thick, ';W=', @Width, ';L=', @Length));
    RETURN CASE WHEN @Value >= 0 THEN @Value / CASE @Unit WHEN '平方' THEN 1000000 ELSE 1000 END END;
END
