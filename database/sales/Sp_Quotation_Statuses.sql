-- Sp_Quotation_Status for each contract of a list of ids.
CREATE PROCEDURE Sp_Quotation_Statuses @QuoIds NVARCHAR(MAX)
AS
BEGIN
    DECLARE @QuoId BIGINT = (SELECT MIN(Id) FROM dbo.Fn_Ids(@QuoIds));
    WHILE @QuoId IS NOT NULL
    BEGIN
        EXEC Sp_Quotation_Status @QuoId;
        SET @QuoId = (SELECT MIN(Id) FROM dbo.Fn_Ids(@QuoIds) WHERE Id > @QuoId);
    END
END
