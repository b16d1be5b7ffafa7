-- How often @Part occurs in @Text.
CREATE FUNCTION Fn_GetStrCount (@Text NVARCHAR(MAX), @Part NVARCHAR(50))
RETURNS INT
AS
BEGIN
    IF @Part = ''
        RETURN 0;
    -- The 'x' keeps LEN from dropping trailing blanks.
    RETURN (LEN(@Text + 'x') - LEN(REPLACE(@Text, @Part, '') + 'x')) / LEN(@Part);
END
