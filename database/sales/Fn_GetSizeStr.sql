-- A size as the trade writes it: '20*100*200' for a block, 'Φ40*100' for a round bar, 'Φ100*Φ60*50' for a ring.
-- Callers also name the sales type and two switches for lists and printouts; all of them get the same text.
CREATE FUNCTION Fn_GetSizeStr (
    @SalesType NVARCHAR(50), @IsRing BIT, @Thick DECIMAL(12, 2), @Width DECIMAL(12, 2), @Length DECIMAL(12, 2),
    @IsForList INT, @IsDetailed INT)
RETURNS NVARCHAR(30)
AS
BEGIN
    RETURN LEFT(CASE
        WHEN ISNULL(@Thick, 0) = 0 THEN ''
        WHEN ISNULL(@Width, 0) = 0 THEN 'Φ' + dbo.Fn_NumberText(@Thick) + '*' + dbo.Fn_NumberText(@Length)
        WHEN @IsRing = 1
            THEN 'Φ' + dbo.Fn_NumberText(@Thick) + '*Φ' + dbo.Fn_NumberText(@Width) + '*' + dbo.Fn_NumberText(@Length)
        ELSE dbo.Fn_NumberText(@Thick) + '*' + dbo.Fn_NumberText(@Width) + '*' + dbo.Fn_NumberText(@Length)
    END, 30);
END
