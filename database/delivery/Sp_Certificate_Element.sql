-- A certificate's composition as a table: a row for each steel, with SteelCode, 硬度, SteelId and a column for each
-- element.
CREATE PROCEDURE Sp_Certificate_Element @Id BIGINT
AS
BEGIN
    -- Users name the elements, so a name enters the statement only quoted.
    DECLARE @Elements NVARCHAR(MAX) = (
        SELECT STRING_AGG(', MAX(IIF(E.Element = ''' + REPLACE(Element, '''', '''''') + ''', E.Value, NULL)) AS '
                          + QUOTENAME(Element), '') WITHIN GROUP (ORDER BY FirstId)
        FROM (SELECT Element, MIN(Id) AS FirstId
              FROM QC_Certificate_Element
              WHERE HeadId = @Id AND Element NOT IN ('', '硬度')
              GROUP BY Element) Named);

    DECLARE @Statement NVARCHAR(MAX) = '
        SELECT S.SteelCode, MAX(IIF(E.Element = ''硬度'', E.Value, NULL)) AS [硬度], S.SteelId' + ISNULL(@Elements, '') + '
        FROM (SELECT SteelId, MIN(SteelCode) AS SteelCode, MIN(Id) AS FirstId
              FROM QC_Certificate_Line WHERE HeadId = @Id GROUP BY SteelId) S
        LEFT JOIN QC_Certificate_Element E ON E.HeadId = @Id AND E.SteelId = S.SteelId
        GROUP BY S.SteelId, S.SteelCode, S.FirstId
        ORDER BY S.FirstId';
    EXEC sp_executesql @Statement, N'@Id BIGINT', @Id;
END
