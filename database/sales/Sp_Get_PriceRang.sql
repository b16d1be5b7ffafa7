-- @RInt is the number of a contract's lines with a price outside the limits of the rule that prices them, and @RValue
-- names them. See docs/pricing.md.
CREATE PROCEDURE Sp_Get_PriceRang
    @QuoId BIGINT, @IsNetSize BIT = 0, @IsNetWt BIT = 1, @RInt INT = 0 OUTPUT, @RValue NVARCHAR(500) = '' OUTPUT
AS
BEGIN
    DECLARE @Today VARCHAR(10) = CONVERT(VARCHAR(10), GETDATE(), 120),
            @CustId INT, @CustType NVARCHAR(50), @IsTax BIT, @IsFromCust BIT;
    SELECT @CustId = H.CustId, @CustType = C.CustType, @IsTax = H.IsTax, @IsFromCust = H.IsFromCust
    FROM OP_Quotation_Head H LEFT JOIN BS_Customer_List C ON C.Id = H.CustId
    WHERE H.Id = @QuoId;

    DECLARE @Rules TABLE (LineId BIGINT, Weight DECIMAL(15, 3), SteelRule INT, ProdRule INT, HotRule INT);
    INSERT INTO @Rules
    SELECT Id, Weight,
           dbo.Fn_Steel_Price_Rule(@Today, @IsTax, @CustId, @CustType, SteelId, SalesType, ProdType, Production, Shape,
                                   Thick, Width, Length, Weight / Qty),
           dbo.Fn_Prod_Price_Rule(@Today, @IsTax, @CustId, @CustType, @IsFromCust, SteelId, SalesType, ProdType, Shape,
                                  Thick, Width, Length, Weight / Qty, NULL),
           dbo.Fn_Hot_Price_Rule(@Today, @IsTax, @CustId, @CustType, SteelId, SalesType, HotType, Weight / Qty)
    FROM (SELECT Id, SteelId, SalesType, ProdType, HotType, Production, Qty,
                 CASE WHEN IsRing = 1 THEN '圆环' WHEN Width <> 0 THEN '方料' ELSE '圆料' END AS Shape,
                 Thick + IIF(@IsNetSize = 1, 0, ThickAdd) AS Thick,
                 Width + IIF(@IsNetSize = 1 OR Width = 0, 0, WidthAdd) AS Width,
                 Length + IIF(@IsNetSize = 1, 0, LengthAdd) AS Length,
                 IIF(@IsNetWt = 1, NetWeight, Weight) AS Weight
          FROM OP_Quotation_Line
          WHERE HeadId = @QuoId AND IsActive = 1 AND Qty <> 0) L;

    DECLARE @Outside TABLE (LineNo INT);
    INSERT INTO @Outside
    SELECT L.LineNo
    FROM @Rules R
    JOIN OP_Quotation_Line L ON L.Id = R.LineId
    LEFT JOIN BS_Steel_Price M ON M.Id = R.SteelRule AND @IsFromCust = 0
    LEFT JOIN BS_Prod_Price P ON P.Id = R.ProdRule
    LEFT JOIN BS_Hot_Price H ON H.Id = R.HotRule
    WHERE dbo.Fn_Price_Outside(L.MPrice, L.MUnit, L.MAmt, L.Qty, R.Weight, IIF(@IsTax = 1, M.MinPriceTax, M.MinPrice),
                               IIF(@IsTax = 1, M.MaxPriceTax, M.MaxPrice), M.RangUnit) = 1
       OR dbo.Fn_Price_Outside(L.PPrice, L.PUnit, L.PAmt, L.Qty, R.Weight, IIF(@IsTax = 1, P.LowPriceTax, P.LowPrice),
                               0, P.LowUnit) = 1
       OR dbo.Fn_Price_Outside(L.HPrice, L.HUnit, L.HAmt, L.Qty, R.Weight, IIF(@IsTax = 1, H.LowPriceTax, H.LowPrice),
                               0, H.LowUnit) = 1;

    SELECT @RInt = COUNT(*) FROM @Outside;
    SET @RValue = ISNULL(LEFT('单价超出范围的行：'
        + STUFF((SELECT CONCAT('、', LineNo) FROM @Outside ORDER BY LineNo FOR XML PATH('')), 1, 1, ''), 500), '');
END
