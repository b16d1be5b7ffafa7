-- What tells a customer's name from others: the name without brackets, place names and trade words. Of
-- '东莞市锐锋精密模具有限公司' it is '锐锋'. A name of which less than two characters would be left is its own key word.
CREATE FUNCTION Fn_CustKeyword (@Name NVARCHAR(100))
RETURNS NVARCHAR(100)
AS
BEGIN
    SET @Name = LTRIM(RTRIM(ISNULL(@Name, '')));
    DECLARE @Key NVARCHAR(100) = REPLACE(REPLACE(@Name, '（', '('), '）', ')');

    DECLARE @Open INT = CHARINDEX('(', @Key);
    WHILE @Open > 0
    BEGIN
        SET @Key = LEFT(@Key, @Open - 1) + SUBSTRING(@Key, CHARINDEX(')', @Key + ')', @Open) + 1, 100);
        SET @Open = CHARINDEX('(', @Key);
    END

    -- Places lead the name, with or without their '省' or '市'.
    DECLARE @Place INT = 0;
    WHILE @Place IS NOT NULL
    BEGIN
        SET @Key = SUBSTRING(@Key, @Place + 1, 100);
        SELECT @Place = MAX(LEN(Place))
        FROM (SELECT Name AS Place FROM BS_Area_List
              UNION ALL
              SELECT LEFT(Name, LEN(Name) - 1) FROM BS_Area_List WHERE LEN(Name) > 2 AND RIGHT(Name, 1) IN ('省', '市')) P
        WHERE LEFT(@Key, LEN(Place)) = Place;
    END

    -- The key word is looked for in other names, so it must be of one piece: it ends at the first trade word.
    DECLARE @Trade TABLE (Word NVARCHAR(10));
    INSERT INTO @Trade (Word) VALUES
        ('有限'), ('股份'), ('集团'), ('公司'), ('实业'), ('工业'), ('科技'), ('技术'), ('贸易'), ('工贸'), ('商行'),
        ('经营部'), ('精密'), ('模具'), ('模胚'), ('模架'), ('五金'), ('塑胶'), ('塑料'), ('注塑'), ('压铸'), ('冲压'),
        ('机械'), ('电子'), ('电器'), ('汽车'), ('金属'), ('钢材'), ('材料'), ('制品'), ('制造'), ('加工'), ('厂'), ('店');
    DECLARE @End INT = (SELECT MIN(CHARINDEX(Word, @Key)) FROM @Trade WHERE CHARINDEX(Word, @Key) > 0);
    IF @End IS NOT NULL
        SET @Key = LEFT(@Key, @End - 1);

    SET @Key = LTRIM(RTRIM(@Key));
    RETURN CASE WHEN LEN(@Key) < 2 THEN @Name ELSE @Key END;
END
