-- Keeps a contract's prices before they are corrected.
CREATE PROCEDURE Sp_Quotation_Backup2 @QuoId BIGINT, @QuoNumber NVARCHAR(20), @EmpId INT, @EmpName NVARCHAR(50)
AS
BEGIN
    BEGIN TRANSACTION;
    EXEC Sp_Quotation_Log @QuoId, 'Price', @EmpId, @EmpName;
    COMMIT TRANSACTION;
END
