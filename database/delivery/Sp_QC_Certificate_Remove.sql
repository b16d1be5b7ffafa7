-- Deletes the certificates that were made for a contract (or else a note) or split from those, except @KeepId.
CREATE PROCEDURE Sp_QC_Certificate_Remove @QuoId BIGINT, @KeepId BIGINT = NULL, @DeliveryId BIGINT = NULL
AS
BEGIN
    DECLARE @Gone TABLE (Id BIGINT);
    INSERT INTO @Gone (Id)
    SELECT Id FROM QC_Certificate_Head WHERE (QuoId = @QuoId OR DeliveryId = @DeliveryId) AND Id <> ISNULL(@KeepId, 0);

    DELETE QC_Certificate_Element WHERE HeadId IN (SELECT Id FROM @Gone);
    DELETE QC_Certificate_Line WHERE HeadId IN (SELECT Id FROM @Gone);
    DELETE QC_Certificate_Head WHERE Id IN (SELECT Id FROM @Gone);
END
