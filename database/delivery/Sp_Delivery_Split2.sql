-- Moves the heat-treatment charges of a note into a new note. There they are fee lines; the pieces and their weight
-- stay where they are.
CREATE PROCEDURE Sp_Delivery_Split2
    @OrgId INT, @OrgCode NVARCHAR(20), @DeliveryId BIGINT, @DeliveryNo NVARCHAR(20), @BillByDay BIT,
    @EmpId INT, @EmpName NVARCHAR(50), @NewNo NVARCHAR(20) OUTPUT, @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @Treated TABLE (Id BIGINT, MergeTag NVARCHAR(10), HAmt DECIMAL(15, 2), HeatQty DECIMAL(15, 3));
    INSERT INTO @Treated (Id, MergeTag, HAmt, HeatQty)
    SELECT L.Id, L.MergeTag, L.HAmt,
           dbo.Fn_Charged_Quantity(L.HUnit, C.HWtType, L.Qty, L.Weight, L.LLWeight, L.NetWeight)
    FROM DV_Delivery_Line L
    JOIN DV_Delivery_Head H ON H.Id = L.HeadId
    LEFT JOIN BS_Customer_List C ON C.Id = H.CustId
    WHERE L.HeadId = @DeliveryId AND L.HAmt <> 0 AND L.HeatOfId = 0;

    DECLARE @Locked NVARCHAR(500) = dbo.Fn_Delivery_Locked(@DeliveryId);
    SET @RValue = CASE
        WHEN @Locked <> '' THEN @Locked
        WHEN NOT EXISTS (SELECT 1 FROM @Treated) THEN '此单没有可拆分的热处理费用！'
        WHEN (SELECT SUM(LineAmt - HAmt) FROM DV_Delivery_Line WHERE HeadId = @DeliveryId) = 0
            THEN '此单只有热处理费用，无需拆分！'
        ELSE ''
    END;
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 RETURN;

    DECLARE @NewId BIGINT;
    EXEC Sp_Delivery_Log @DeliveryId, '拆分热处理', @EmpId, @EmpName;
    EXEC Sp_Delivery_Offshoot @OrgId, @OrgCode, @DeliveryId, @BillByDay, @EmpId, @EmpName, @NewId OUTPUT, @NewNo OUTPUT;

    INSERT INTO DV_Delivery_Line (
        HeadId, HeatOfId, HeatQty, LineNo, SalesType, MUnit, PUnit, HPrice, HUnit, HAmt, LineAmt, Remark,
        SortNo, HotType, Hardness, SteelId, SteelCode, SteelDesc, IsRing, Thick, Width, Length, MouldNo,
        CustPo, QuoNumber, QuoId, BookTime,
        Attribute1, Attribute2, Attribute3, Attribute4, Attribute5, Attribute6, Attribute7)
    SELECT @NewId, L.Id, T.HeatQty, 999, '热处理', '件', '件', HPrice, HUnit, L.HAmt, L.HAmt,
           CONCAT('按', CAST(T.HeatQty AS FLOAT), HUnit, '计'),
           SortNo, HotType, Hardness, SteelId, SteelCode, SteelDesc, IsRing, Thick, Width, Length, MouldNo,
           CustPo, QuoNumber, QuoId, BookTime,
           Attribute1, Attribute2, Attribute3, Attribute4, Attribute5, Attribute6, Attribute7
    FROM @Treated T
    JOIN DV_Delivery_Line L ON L.Id = T.Id
    ORDER BY SortNo;

    UPDATE DV_Delivery_Line
    SET HPrice = 0, HAmt = 0, LineAmt = IIF(IsMerge = 1, LineAmt, LineAmt - HAmt)
    WHERE Id IN (SELECT Id FROM @Treated);

    -- Of lines weighed together, the one that carries their amount gives up the charges of them all.
    UPDATE L
    SET LineAmt = IIF(L.LineAmt = 0, 0, L.LineAmt - Batch.HAmt), MergeAmt = L.MergeAmt - Batch.HAmt
    FROM DV_Delivery_Line L
    JOIN (SELECT MergeTag, SUM(HAmt) AS HAmt FROM @Treated GROUP BY MergeTag) Batch ON Batch.MergeTag = L.MergeTag
    WHERE L.HeadId = @DeliveryId AND L.IsMerge = 1;

    EXEC Sp_Delivery_Tidy @NewId;
    EXEC Sp_AR_Make @EmpId, @EmpName, 1, @RInt OUTPUT, @RValue OUTPUT;
END
