-- Takes a certificate's composition from the base data. Per steel and element, the value for the origin @Production
-- wins (when that is empty, for the origin in the contract), then the one for any origin.
CREATE PROCEDURE Sp_QC_Certificate_Element
    @Id BIGINT, @Production NVARCHAR(200), @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    SET @RValue = IIF(EXISTS (SELECT 1 FROM QC_Certificate_Head WHERE Id = @Id), '', '材质证明书不存在，请刷新重试 ...');
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 RETURN;

    DELETE QC_Certificate_Element WHERE HeadId = @Id;

    WITH Steels AS (
        SELECT C.SteelId, IIF(@Production <> '', @Production, ISNULL(MAX(L.Production), '')) AS Production
        FROM QC_Certificate_Line C
        LEFT JOIN OP_Quotation_Line L ON L.Id = C.LineId
        WHERE C.HeadId = @Id
        GROUP BY C.SteelId
    ), Ranked AS (
        SELECT E.Id, E.SteelId, E.Element, E.Value,
               ROW_NUMBER() OVER (PARTITION BY E.SteelId, E.Element ORDER BY E.Production DESC, E.Id DESC) AS Place
        FROM Steels S
        JOIN BS_Steel_Element E ON E.SteelId = S.SteelId AND E.Production IN ('', S.Production)
    )
    INSERT INTO QC_Certificate_Element (HeadId, SteelId, Element, Value)
    SELECT @Id, SteelId, Element, Value FROM Ranked WHERE Place = 1 ORDER BY Id;
END
