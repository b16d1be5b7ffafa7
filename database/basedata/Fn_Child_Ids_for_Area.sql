-- The ids of an area and of all below it; 0 gives every area. None is visited twice, so a cycle ends.
CREATE FUNCTION Fn_Child_Ids_for_Area (@Id INT)
RETURNS @Ids TABLE (Id INT)
AS
BEGIN
    INSERT INTO @Ids (Id) SELECT Id FROM BS_Area_List WHERE Id = @Id OR @Id = 0;

    DECLARE @Added INT = @@ROWCOUNT;
    WHILE @Added > 0
    BEGIN
        INSERT INTO @Ids (Id)
        SELECT Id FROM BS_Area_List WHERE ParentId IN (SELECT Id FROM @Ids) AND Id NOT IN (SELECT Id FROM @Ids);
        SET @Added = @@ROWCOUNT;
    END
    RETURN;
END
