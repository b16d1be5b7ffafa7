-- The next number of a series of customers: the prefix and the serial number after the series' highest, of at least
-- four digits. With @IsNot4 serial numbers with a 4 are passed over, as customers take them for unlucky. Nothing is
-- used up. Customers are shared by all organisations, so @OrgId makes no difference.
CREATE PROCEDURE Sp_Get_CustNumber
    @OrgId INT,
    @Prefix NVARCHAR(20),
    @IsNot4 BIT,
    @CustNumber NVARCHAR(20) OUTPUT,
    @RInt INT OUTPUT,
    @RValue NVARCHAR(200) OUTPUT
AS
BEGIN
    SET @Prefix = LTRIM(RTRIM(ISNULL(@Prefix, '')));
    DECLARE @Length INT = LEN(@Prefix);
    DECLARE @Serial VARCHAR(30);

    SELECT @Serial = CAST(ISNULL(MAX(CAST(SUBSTRING(CustNumber, @Length + 1, 18) AS BIGINT)), 0) + 1 AS VARCHAR(30))
    FROM BS_Customer_List
    WHERE LEFT(CustNumber, @Length) = @Prefix AND LEN(CustNumber) > @Length
        AND SUBSTRING(CustNumber, @Length + 1, 20) NOT LIKE '%[^0-9]%';

    -- The first 4 becomes a 5, and what follows it starts again at 0.
    DECLARE @Four INT = CHARINDEX('4', @Serial);
    IF @IsNot4 = 1 AND @Four > 0
        SET @Serial = LEFT(@Serial, @Four - 1) + '5' + REPLICATE('0', LEN(@Serial) - @Four);
    IF LEN(@Serial) < 4
        SET @Serial = RIGHT('000' + @Serial, 4);

    IF @Length + LEN(@Serial) > 20
        SELECT @CustNumber = '', @RInt = 1, @RValue = '客户编码过长，无法生成，请检查编码前缀 ...';
    ELSE
        SELECT @CustNumber = @Prefix + @Serial, @RInt = 0, @RValue = '';
END
