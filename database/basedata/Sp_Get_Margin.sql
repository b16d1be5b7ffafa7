-- The allowances (mm) for a contract line of the ordered sizes. @RInt 1, with the reason in @RValue, says that no rule
-- fits. @MarginType, @MarginByBan and @IsOrderBy have no effect. See docs/pricing.md.
CREATE PROCEDURE Sp_Get_Margin
    @OrgId INT, @CustId INT, @SteelId INT, @Shape NVARCHAR(10), @SalesType NVARCHAR(20),
    @Thick DECIMAL(12, 2), @Width DECIMAL(12, 2), @Length DECIMAL(12, 2),
    @MarginType NVARCHAR(20) = '', @MarginByBan BIT = 0, @IsOrderBy BIT = 1,
    @ThickAdd DECIMAL(12, 2) = 0 OUTPUT, @WidthAdd DECIMAL(12, 2) = 0 OUTPUT, @LengthAdd DECIMAL(12, 2) = 0 OUTPUT,
    @RInt INT = 0 OUTPUT, @RValue NVARCHAR(500) = '' OUTPUT
AS
BEGIN
    SELECT @ThickAdd = 0, @WidthAdd = 0, @LengthAdd = 0, @RInt = 0, @RValue = '';
    IF EXISTS (SELECT 1 FROM BS_Sales_Type WHERE SalesType = @SalesType AND ParentType = '热处理')
        RETURN;

    DECLARE @SteelTypeId INT = 0, @Density FLOAT = 7.85;
    SELECT @SteelTypeId = TypeId, @Density = Density FROM BS_Steel_List WHERE Id = @SteelId;

    DECLARE @Section FLOAT = CASE @Shape WHEN '方料' THEN @Thick * @Width
                                         WHEN '圆环' THEN (@Thick * @Thick - @Width * @Width) * 3.14 / 4
                                         ELSE @Thick * @Thick * 3.14 / 4 END;
    DECLARE @PieceWt DECIMAL(12, 2) = @Section * @Length * @Density / 1000000,
            @Today VARCHAR(10) = CONVERT(VARCHAR(10), GETDATE(), 120),
            @RuleId INT;

    SELECT TOP 1 @RuleId = Id, @ThickAdd = ThickAdd, @WidthAdd = WidthAdd, @LengthAdd = LengthAdd
    FROM BS_Steel_Margin
    WHERE OrgId = @OrgId AND CustId IN (0, @CustId) AND SteelId IN (0, @SteelId) AND SteelTypeId IN (0, @SteelTypeId)
      AND SalesType IN ('All', @SalesType) AND Shape = @Shape
      AND (IsThick = 0 OR @Thick >= ThickStart AND (@Thick <= ThickEnd OR ThickEnd IN (9999, 99999)))
      AND (IsWidth = 0 OR @Width >= WidthStart AND (@Width <= WidthEnd OR WidthEnd IN (9999, 99999)))
      AND (IsLength = 0 OR @Length >= LengthStart AND (@Length <= LengthEnd OR LengthEnd IN (9999, 99999)))
      AND (IsPieceWt = 0 OR @PieceWt >= PieceWtStart AND (@PieceWt <= PieceWtEnd OR PieceWtEnd IN (9999, 99999)))
      AND (IsActiveDate = 0 OR @Today BETWEEN ActiveStart AND ActiveEnd)
    ORDER BY CustId DESC, SteelId DESC, SteelTypeId DESC, IIF(SalesType = 'All', 1, 0), IsActiveDate DESC,
             CAST(IsThick AS INT) + IsWidth + IsLength + IsPieceWt DESC, Id DESC;

    IF @RuleId IS NULL
    BEGIN
        SELECT @RInt = 1, @RValue = CONCAT('计价余量表中没有适用于“', @SalesType, ' ', @Shape, '”此规格的余量，请检查！');
        RETURN;
    END

    -- A plate thinner than the lowest thickness is charged as one of that thickness.
    DECLARE @LowThick DECIMAL(12, 2) = COALESCE(
        (SELECT NULLIF(LowThick, 0) FROM BS_Customer_List WHERE Id = @CustId),
        (SELECT TOP 1 LowThick FROM BS_Steel_LowThick WHERE SteelId IN (0, @SteelId) ORDER BY SteelId DESC));
    IF @Shape = '方料' AND @Thick + @ThickAdd < @LowThick
        SET @ThickAdd = @LowThick - @Thick;
END
