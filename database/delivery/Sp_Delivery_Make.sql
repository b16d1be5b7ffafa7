-- Makes one note from a customer's ticked completions, or with @DVBy 'byOrder' from those of one contract.
-- @BillByDay puts the day into the note's number. @QcByBook, @WtReturn and @PcsRound switch nothing here.
CREATE PROCEDURE Sp_Delivery_Make
    @OrgId INT, @OrgCode NVARCHAR(20), @CustId INT, @DVBy NVARCHAR(20), @QuoId BIGINT, @ContactId INT, @AddId INT,
    @EmpId INT, @EmpName NVARCHAR(50), @BillByDay BIT, @QcByBook INT, @WtReturn INT, @PcsRound INT,
    @DNumber NVARCHAR(20) OUTPUT, @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    IF @DVBy <> 'byOrder' SET @QuoId = 0;

    DECLARE @Contracts TABLE (Id BIGINT);
    INSERT INTO @Contracts (Id)
    SELECT DISTINCT QuoId
    FROM OE_Order_Complete
    WHERE IsDelivery = 0 AND CustId = @CustId AND IsSelect = 1 AND @QuoId IN (0, QuoId);

    DECLARE @NotReleased NVARCHAR(20), @TaxCases INT, @Companies INT, @FirstId BIGINT,
            @IsFromCust INT, @IsQc INT, @IsLabel INT;
    SELECT @NotReleased = MIN(IIF(H.ApproveStatus = '已审核' AND H.BookBy <> '', NULL, H.QuoNumber)),
           @TaxCases = COUNT(DISTINCT H.IsTax), @Companies = COUNT(DISTINCT H.OrgName), @FirstId = MIN(H.Id),
           @IsFromCust = MIN(CAST(H.IsFromCust AS INT)), @IsQc = MAX(CAST(H.IsQc AS INT)),
           @IsLabel = MAX(CAST(H.IsLabel AS INT))
    FROM @Contracts C
    JOIN OP_Quotation_Head H ON H.Id = C.Id;

    SET @RValue = CASE
        WHEN @FirstId IS NULL THEN '未选择任何数据，请检查 ...'
        WHEN @NotReleased IS NOT NULL THEN '合同【' + @NotReleased + '】尚未审核下单，不可发运！'
        WHEN @TaxCases > 1 THEN '含税情况不同，不能同时发运！'
        WHEN @Companies > 1 THEN '所属公司不同，不能同时发运！'
        WHEN EXISTS (
            SELECT 1 FROM OE_Order_Complete
            WHERE QuoId IN (SELECT Id FROM @Contracts) AND IsMerge = 1 AND DeliveryNo = ''
            GROUP BY QuoId, MergeTag
            HAVING COUNT(DISTINCT IsSelect) > 1) THEN '合磅项目必须一起发运！'
        WHEN EXISTS (SELECT 1 FROM BS_Customer_List WHERE Id = @CustId AND IsAll = 1) AND EXISTS (
            SELECT 1 FROM OP_Quotation_Line L
            WHERE L.HeadId IN (SELECT Id FROM @Contracts) AND L.IsActive = 1
              AND L.Qty > (SELECT ISNULL(SUM(Qty), 0) FROM OE_Order_Complete WHERE LineId = L.Id))
            THEN '此客要求整单发运，有未完工项。'
        ELSE ''
    END;
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 RETURN;

    DECLARE @Prefix NVARCHAR(30) = 'D' + @OrgCode;
    EXEC Sp_Get_BillNo @OrgId, '销售类', '送货单', @Prefix, @BillByDay, 1, @EmpId, @DNumber OUTPUT;

    INSERT INTO DV_Delivery_Head (
        DeliveryNo, BillType, OrgId, OrgName, CustId, CustNumber, CustName, CustAliasName, DeliveryType, Route,
        DeliveryDate, SalesMan, PaymentType, IsTax, IsFromCust, DeliveryRemark, CreateId, CreateBy)
    SELECT @DNumber, '送货单', @OrgId, OrgName, CustId, CustNumber, CustName, CustAliasName, DeliveryType, DeliveryRoute,
           GETDATE(), SalesMan, PaymentType, IsTax, @IsFromCust,
           LTRIM(DeliveryRemark + IIF(@IsQc = 1, ' 附质量证明书', '') + IIF(@IsLabel = 1, ' 附送货贴纸', '')),
           @EmpId, @EmpName
    FROM OP_Quotation_Head
    WHERE Id = @FirstId;
    DECLARE @DeliveryId BIGINT = SCOPE_IDENTITY();

    UPDATE OE_Order_Complete
    SET IsDelivery = 1, DeliveryNo = @DNumber, IsSelect = 0
    WHERE QuoId IN (SELECT Id FROM @Contracts) AND DeliveryNo = '' AND IsSelect = 1;

    EXEC Sp_Delivery_AddSteel @DeliveryId, @DNumber;
    EXEC Sp_Delivery_AddFees @DeliveryId;
    EXEC Sp_Delivery_Price @DeliveryId;
    EXEC Sp_Delivery_References @DeliveryId;
    EXEC Sp_Delivery_Address @DeliveryId, @ContactId, @AddId;

    DECLARE @QuoIds NVARCHAR(MAX) = (SELECT STRING_AGG(CAST(Id AS NVARCHAR(20)), ',') FROM @Contracts);
    EXEC Sp_Quotation_Statuses @QuoIds;
END
