-- The booked contracts go through the workshop and onto delivery notes:
--
--     1 to 62  delivered, and the note printed     65, 66  finished     69 to 73  not begun
--     63, 64   the note is made, but not printed   67, 68  partly finished

INSERT INTO OE_Order_Difference (
    SalesType, SteelId, SteelCode, PieceBegin, PieceEnd, RangBegin, RangEnd, CreateId, CreateBy)
VALUES ('粗料', 0, 'All', 0, 20, -10, 15, 1, '管理员'), ('粗料', 0, 'All', 20.01, 99999, -5, 10, 1, '管理员');

DECLARE @N INT = 1, @CustId INT, @Age INT, @Guid NVARCHAR(50), @Done DATETIME, @Sent DATETIME,
        @Number NVARCHAR(20), @Dated NVARCHAR(20), @RInt INT, @RValue NVARCHAR(500);
WHILE @N <= 68
BEGIN
    SELECT @CustId = CustId, @Age = DATEDIFF(DAY, CreateTime, GETDATE()) FROM OP_Quotation_Head WHERE Id = @N;
    SELECT @Done = dbo.Demo_Time(@Age - 4, @N * 53), @Sent = dbo.Demo_Time(@Age - IIF(@N > 60, 8, 5), @N * 29);

    SET @Guid = CAST(NEWID() AS NVARCHAR(50));
    INSERT INTO OE_Order_Complete_Temp (QuoId, LineId, Qty, Weight, Source, Guid)
    SELECT HeadId, Id, Qty, ROUND(Weight * 1.03, 1), 'PC', @Guid
    FROM OP_Quotation_Line
    WHERE HeadId = @N AND WtType = '毛重';
    IF @@ROWCOUNT > 0
    BEGIN
        EXEC Sp_KL_Complete @Guid, 8, '赵大勇', 1, @RInt OUTPUT, @RValue OUTPUT;
        IF @RInt <> 0 THROW 50000, @RValue, 1;
        UPDATE OE_KL_Complete SET CreateTime = DATEADD(DAY, -1, @Done) WHERE Guid = @Guid;
    END

    -- What is sold by actual weight goes onto the scale together.
    SET @Guid = CAST(NEWID() AS NVARCHAR(50));
    INSERT INTO OE_Order_Complete_Temp (QuoId, LineId, Qty, Weight, IsMerge, MergeTag, MergeWeight, Source, Guid)
    SELECT HeadId, Id, Qty, Weight, IIF(WtType = '实重', 1, 0), CONCAT('H', 100 + @N, 'Y01'),
           (SELECT ISNULL(ROUND(SUM(Weight) * 1.02, 1), 0) FROM OP_Quotation_Line WHERE HeadId = @N AND WtType = '实重'),
           'PC', @Guid
    FROM OP_Quotation_Line
    WHERE HeadId = @N AND (@N <= 66 OR LineNo <= 2)
    ORDER BY LineNo;
    EXEC Sp_Order_Complete @Guid, 7, '刘建国', 1, @RInt OUTPUT, @RValue OUTPUT;
    IF @RInt <> 0 THROW 50000, @RValue, 1;
    UPDATE OE_Order_Complete SET CreateTime = @Done, IsSelect = IIF(@N <= 64, 1, 0) WHERE Guid = @Guid;

    IF @N <= 64
    BEGIN
        EXEC Sp_Delivery_Make 1, 'H', @CustId, 'byOrder', @N, 0, 0, 6, '黄丽华', 0, 1, 0, 0,
            @Number OUTPUT, @RInt OUTPUT, @RValue OUTPUT;
        IF @RInt <> 0 THROW 50000, @RValue, 1;

        SET @Dated = STUFF(@Number, 3, 4, SUBSTRING(CONVERT(CHAR(8), @Sent, 112), 3, 4));
        UPDATE OE_Order_Complete SET DeliveryNo = @Dated WHERE DeliveryNo = @Number;
        UPDATE DV_Delivery_Head
        SET DeliveryNo = @Dated, CreateTime = @Sent, DeliveryDate = @Sent,
            Driver = IIF(DeliveryType = '送货', IIF(@N % 2 = 0, '吴国平', '郑小龙'), '')
        WHERE DeliveryNo = @Number;
    END
    SET @N += 1;
END

-- The notes have the ids of their contracts. The signed copies of all but the last few are back.
UPDATE DV_Delivery_Head SET PrintId = CreateId, PrintBy = CreateBy, PrintTime = CreateTime WHERE Id <= 62;
UPDATE DV_Delivery_Head SET ReceiveBy = '林秀英', ReceiveTime = DATEADD(DAY, 1, PrintTime) WHERE Id <= 58;

EXEC Sp_AR_Make 6, '黄丽华', 1, @RInt OUTPUT, @RValue OUTPUT;
UPDATE A SET CreateTime = H.PrintTime FROM AR_Account_List A JOIN DV_Delivery_Head H ON H.Id = A.DeliveryId;
