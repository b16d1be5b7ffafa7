-- The three unit prices of a contract line. @Weight and @PArea are for all its pieces. A price that no rule gives is 0
-- per 'Kg'. @RInt 1, with the reason in @RValue, says that a machining fee's formula cannot be worked out. Price lists
-- are shared by all organisations, so @OrgId has no effect. A price is handed on as precisely as a line keeps it: the
-- sum of a cumulative fee has more decimals than either rule. See docs/pricing.md.
CREATE PROCEDURE Sp_Get_Prices
    @OrgId INT = 0, @CustId INT, @IsTax BIT = 0, @SteelId INT, @Shape NVARCHAR(10), @Production NVARCHAR(50) = '',
    @Thick DECIMAL(12, 2), @Width DECIMAL(12, 2) = 0, @Length DECIMAL(12, 2) = 0,
    @ThickAdd DECIMAL(12, 2) = 0, @WidthAdd DECIMAL(12, 2) = 0, @LengthAdd DECIMAL(12, 2) = 0,
    @Qty INT, @Weight DECIMAL(15, 4), @SalesType NVARCHAR(20), @ProdType NVARCHAR(50) = '', @HotType NVARCHAR(50) = '',
    @IsNetSize BIT = 0, @IsFromCust BIT = 0,
    @MPrice DECIMAL(15, 4) = 0 OUTPUT, @MUnit NVARCHAR(10) = '' OUTPUT,
    @MRemark NVARCHAR(500) = '' OUTPUT, @KLRemark NVARCHAR(500) = '' OUTPUT,
    @PPrice DECIMAL(15, 4) = 0 OUTPUT, @PArea DECIMAL(15, 4) = 0 OUTPUT, @PUnit NVARCHAR(10) = '' OUTPUT,
    @HPrice DECIMAL(15, 4) = 0 OUTPUT, @HUnit NVARCHAR(10) = '' OUTPUT,
    @RInt INT = 0 OUTPUT, @RValue NVARCHAR(500) = '' OUTPUT
AS
BEGIN
    SELECT @MPrice = 0, @MUnit = 'Kg', @MRemark = '', @KLRemark = '', @PPrice = 0, @PArea = 0, @PUnit = 'Kg',
           @HPrice = 0, @HUnit = 'Kg', @RInt = 0, @RValue = '';

    IF @IsNetSize = 0
        SELECT @Thick = @Thick + @ThickAdd, @Width = IIF(@Shape = '圆料', 0, @Width + @WidthAdd),
               @Length = @Length + @LengthAdd;

    DECLARE @Today VARCHAR(10) = CONVERT(VARCHAR(10), GETDATE(), 120),
            @CustType NVARCHAR(50) = (SELECT CustType FROM BS_Customer_List WHERE Id = @CustId),
            @PieceWt DECIMAL(12, 2) = ISNULL(@Weight / NULLIF(@Qty, 0), 0),
            @RuleId INT;

    SET @RuleId = dbo.Fn_Steel_Price_Rule(@Today, @IsTax, @CustId, @CustType, @SteelId, @SalesType, @ProdType,
                                          @Production, @Shape, @Thick, @Width, @Length, @PieceWt);
    SELECT @MPrice = IIF(@IsTax = 1, PriceTax, Price), @MUnit = IIF(Unit = '件', '件', 'Kg'), @MRemark = Remark,
           @KLRemark = KLRemark
    FROM BS_Steel_Price WHERE Id = @RuleId;

    IF @HotType <> ''
    BEGIN
        SET @RuleId = dbo.Fn_Hot_Price_Rule(@Today, @IsTax, @CustId, @CustType, @SteelId, @SalesType, @HotType,
                                            @PieceWt);
        SELECT @HPrice = IIF(@IsTax = 1, PriceTax, Price), @HUnit = IIF(Unit = '件', '件', 'Kg')
        FROM BS_Hot_Price WHERE Id = @RuleId;
    END

    DECLARE @Formula NVARCHAR(500), @IsCumulative BIT;
    SET @RuleId = dbo.Fn_Prod_Price_Rule(@Today, @IsTax, @CustId, @CustType, @IsFromCust, @SteelId, @SalesType,
                                         @ProdType, @Shape, @Thick, @Width, @Length, @PieceWt, NULL);
    SELECT @PPrice = IIF(@IsTax = 1, PriceTax, Price), @PUnit = IIF(Unit IN ('Kg', '平方', '米'), Unit, '件'),
           @Formula = AreaExp, @IsCumulative = IsExpand
    FROM BS_Prod_Price WHERE Id = @RuleId;
    IF @PUnit NOT IN ('平方', '米')
        RETURN;

    DECLARE @Measure FLOAT = dbo.Fn_Size_Formula(@Formula, @PUnit, @Thick, @Width, @Length);

    -- A fee by area and one by length have no unit in common but the piece.
    IF @IsCumulative = 1 AND @Measure IS NOT NULL
    BEGIN
        DECLARE @OtherUnit NVARCHAR(10) = IIF(@PUnit = '平方', '米', '平方'), @OtherPrice DECIMAL(12, 2);
        SET @RuleId = dbo.Fn_Prod_Price_Rule(@Today, @IsTax, @CustId, @CustType, @IsFromCust, @SteelId, @SalesType,
                                             @ProdType, @Shape, @Thick, @Width, @Length, @PieceWt, @OtherUnit);
        SELECT @OtherPrice = IIF(@IsTax = 1, PriceTax, Price), @Formula = AreaExp FROM BS_Prod_Price WHERE Id = @RuleId;

        DECLARE @Sum FLOAT = @PPrice * @Measure
                             + @OtherPrice * dbo.Fn_Size_Formula(@Formula, @OtherUnit, @Thick, @Width, @Length);
        IF @Sum IS NOT NULL
        BEGIN
            SELECT @PPrice = @Sum, @PUnit = '件';
            RETURN;
        END
        IF @RuleId IS NOT NULL
            SET @Measure = NULL;
    END

    IF @Measure IS NULL
        SELECT @RInt = 1, @RValue = LEFT(CONCAT('加工费价目表中的表达式无法计算，请检查：', @Formula), 500);
    ELSE
        SET @PArea = @Measure * @Qty;
END
