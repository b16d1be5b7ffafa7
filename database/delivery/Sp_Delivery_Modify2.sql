-- Gives a merged weighing of a note another reading and another price. The reading is shared out as at the scale: by
-- theoretical weight (by pieces where there is none), the remainder on the last line.
CREATE PROCEDURE Sp_Delivery_Modify2
    @OrgId INT, @DeliveryId BIGINT, @DeliveryNo NVARCHAR(20), @MergeTag NVARCHAR(20), @MergeWeight DECIMAL(15, 3),
    @Price DECIMAL(15, 4), @EmpId INT, @EmpName NVARCHAR(50), @AmtDigit INT,
    @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @Theoretical FLOAT, @Qty INT, @LastId BIGINT;
    SELECT @Theoretical = SUM(LLWeight), @Qty = SUM(Qty), @LastId = MAX(Id)
    FROM DV_Delivery_Line
    WHERE HeadId = @DeliveryId AND IsMerge = 1 AND MergeTag = @MergeTag;

    DECLARE @Locked NVARCHAR(500) = dbo.Fn_Delivery_Locked(@DeliveryId);
    SET @RValue = CASE
        WHEN @Locked <> '' THEN @Locked
        WHEN @LastId IS NULL THEN '此单无合磅重量！'
        WHEN ISNULL(@MergeWeight, 0) <= 0 THEN '合磅重量错误，请检查 ...'
        WHEN ISNULL(@Price, -1) < 0 THEN '材料单价不正确，请检查 ...'
        ELSE ''
    END;
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 RETURN;

    EXEC Sp_Delivery_Log @DeliveryId, '合磅修改', @EmpId, @EmpName;

    UPDATE DV_Delivery_Line
    SET MergeWeight = @MergeWeight, MPrice = @Price,
        Weight = ROUND(IIF(@Theoretical > 0, @MergeWeight * LLWeight / @Theoretical, @MergeWeight * Qty / @Qty), 3)
    WHERE HeadId = @DeliveryId AND IsMerge = 1 AND MergeTag = @MergeTag;

    DECLARE @Shared DECIMAL(15, 3) = (
        SELECT SUM(Weight) FROM DV_Delivery_Line WHERE HeadId = @DeliveryId AND IsMerge = 1 AND MergeTag = @MergeTag);
    UPDATE DV_Delivery_Line SET Weight = Weight + @MergeWeight - @Shared WHERE Id = @LastId;

    EXEC Sp_Delivery_Price @DeliveryId, @MergeTag, @AmtDigit;
    -- The window withdrew the receivable before the correction. Booked again now, the note never drops out of the
    -- customer's receivables until some other window happens to book notes.
    EXEC Sp_AR_Make @EmpId, @EmpName, 1, @RInt OUTPUT, @RValue OUTPUT;
END
