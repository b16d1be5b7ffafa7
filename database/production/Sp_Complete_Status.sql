-- Brings the status of every contract that the submission @Guid touched up to date.
CREATE PROCEDURE Sp_Complete_Status @Guid NVARCHAR(50)
AS
BEGIN
    DECLARE @QuoIds NVARCHAR(MAX) = (
        SELECT STRING_AGG(CAST(QuoId AS NVARCHAR(20)), ',')
        FROM (SELECT QuoId FROM OE_Order_Complete WHERE Guid = @Guid
              UNION
              SELECT QuoId FROM OE_KL_Complete WHERE Guid = @Guid) Touched);
    EXEC Sp_Quotation_Statuses @QuoIds;
END
