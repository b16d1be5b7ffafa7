-- Books the rows handed over under @Guid as finished pieces. With @IsVerify their weights must be within tolerance.
CREATE PROCEDURE Sp_Order_Complete
    @Guid NVARCHAR(50), @EmpId INT, @EmpName NVARCHAR(50), @IsVerify BIT, @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    SET @RValue = dbo.Fn_Complete_Refusal(@Guid, 0, @IsVerify);
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0
    BEGIN
        DELETE OE_Order_Complete_Temp WHERE Guid = @Guid; -- a refused hand-over is never booked
        RETURN;
    END

    DECLARE @Now DATETIME = GETDATE(); -- one time, so that lists by time keep the lines in order
    INSERT INTO OE_Order_Complete (
        CustId, QuoId, QuoNumber, LineId, LineNo, Qty, Weight, LLWeight, IsMerge, MergeWeight, MergeTag, Source, Guid,
        CreateId, CreateBy, CreateTime)
    SELECT CustId, QuoId, QuoNumber, LineId, LineNo, Qty, Weight, Weight, IsMerge, MergeWeight, MergeTag, Source, @Guid,
           @EmpId, @EmpName, @Now
    FROM dbo.Fn_Complete_Rows(@Guid)
    ORDER BY Id;

    DELETE OE_Order_Complete_Temp WHERE Guid = @Guid;
    EXEC Sp_Complete_Status @Guid;
END
