-- The theoretical kilograms of one piece of a grade. A round piece has its diameter in @Thick. @Basis names the
-- formula, and '标准' is the only one.
CREATE FUNCTION Fn_GetWeight (
    @SteelId INT, @Shape NVARCHAR(10), @Thick DECIMAL(12, 2), @Width DECIMAL(12, 2), @Length DECIMAL(12, 2),
    @Basis NVARCHAR(10))
RETURNS DECIMAL(15, 3)
AS
BEGIN
    DECLARE @Section FLOAT = IIF(@Shape = '圆料', PI() * @Thick * @Thick / 4, @Thick * @Width);
    RETURN ISNULL((SELECT ROUND(@Section * @Length * Density / 1000000, 2) FROM BS_Steel_List WHERE Id = @SteelId), 0);
END
