-- The item number @Index (from 1) of a list whose items are joined by @Separator; empty when there is none.
CREATE FUNCTION Fn_GetStrArrayStrOfIndex (@Text NVARCHAR(MAX), @Separator NVARCHAR(10), @Index INT)
RETURNS NVARCHAR(1000)
AS
BEGIN
    DECLARE @Rest NVARCHAR(MAX) = @Text + @Separator;
    DECLARE @End INT = CHARINDEX(@Separator, @Rest);
    DECLARE @Position INT = 1;

    WHILE @Position < @Index AND @End > 0
    BEGIN
        SET @Rest = SUBSTRING(@Rest, @End + LEN(@Separator), LEN(@Rest));
        SET @End = CHARINDEX(@Separator, @Rest);
        SET @Position = @Position + 1;
    END
    RETURN CASE WHEN @Position = @Index AND @End > 0 THEN LEFT(@Rest, @End - 1) ELSE '' END;
END
