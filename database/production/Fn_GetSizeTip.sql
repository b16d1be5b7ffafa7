-- Which other machined lines of a contract can be clamped together with this one: those of the same steel and of the
-- same thickness (@Side 0), width (1) or whole size (2). '同厚:2,5' names up to eight of them; empty when there is none.
CREATE FUNCTION Fn_GetSizeTip (@QuoId BIGINT, @LineNo INT, @Side INT)
RETURNS NVARCHAR(50)
AS
BEGIN
    DECLARE @Lines NVARCHAR(40) = (
        SELECT STRING_AGG(CAST(LineNo AS NVARCHAR(3)), ',')
        FROM (SELECT TOP 8 Other.LineNo
              FROM OP_Quotation_Line L
              JOIN OP_Quotation_Line Other ON Other.HeadId = L.HeadId AND Other.Id <> L.Id AND Other.IsActive = 1
              WHERE L.HeadId = @QuoId AND L.LineNo = @LineNo
                AND Other.SteelId = L.SteelId AND Other.SalesType = L.SalesType
                AND SIGN(Other.Width) = SIGN(L.Width) AND Other.IsRing = L.IsRing
                AND (@Side = 1 OR Other.Thick = L.Thick)
                AND (@Side = 0 OR Other.Width = L.Width)
                AND (@Side <> 1 OR L.Width > 0)
                AND (@Side <> 2 OR Other.Length = L.Length)
              ORDER BY Other.LineNo) Alike);
    RETURN ISNULL(CASE @Side WHEN 0 THEN '同厚:' WHEN 1 THEN '同宽:' ELSE '同尺寸:' END + @Lines, '');
END
