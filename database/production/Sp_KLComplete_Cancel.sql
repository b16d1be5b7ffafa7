-- Takes back the cutting @Id with all that was weighed together with it, or with @IsAll every cutting of the contract.
CREATE PROCEDURE Sp_KLComplete_Cancel
    @Id BIGINT, @QuoId BIGINT, @IsAll BIT, @EmpId INT, @EmpName NVARCHAR(50),
    @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @Rows TABLE (Id BIGINT PRIMARY KEY, DeliveryNo NVARCHAR(20));
    INSERT INTO @Rows
    SELECT C.Id, dbo.Fn_KL_DeliveryNo(C.LineId, C.CreateTime)
    FROM OE_KL_Complete One
    JOIN OE_KL_Complete C ON C.QuoId = One.QuoId
    WHERE One.Id = @Id AND One.QuoId = @QuoId
      AND (@IsAll = 1 OR C.Id = One.Id OR (One.IsMerge = 1 AND C.Guid = One.Guid AND C.MergeTag = One.MergeTag));

    SET @RValue = dbo.Fn_Complete_Cancel_Refusal((SELECT COUNT(*) FROM @Rows), (SELECT MAX(DeliveryNo) FROM @Rows));
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 RETURN;

    DELETE OE_KL_Complete WHERE Id IN (SELECT Id FROM @Rows);
    EXEC Sp_Quotation_Status @QuoId;
END
