-- Work that went to outside processors, and the payables for what came back. Order N gets the id N:
--
--     1 to 10  all pieces are back       12  approved, not printed     14  a draft
--     11       its first line is back    13  waiting for approval

DECLARE @Plan TABLE (N INT IDENTITY, QuoId BIGINT, FirstLine INT, LastLine INT, Type NVARCHAR(20), SupId INT);
INSERT INTO @Plan (QuoId, FirstLine, LastLine, Type, SupId) VALUES
    (13, 1, 6, '热处理', 4), (20, 1, 2, 'CNC', 5), (22, 1, 6, '热处理', 4), (31, 1, 6, '热处理', 4),
    (40, 1, 6, '热处理', 4), (44, 1, 2, 'CNC', 5), (49, 1, 6, '热处理', 4), (53, 1, 3, '铣磨加工', 3),
    (56, 1, 2, 'CNC', 5), (58, 1, 6, '热处理', 4),
    (71, 1, 3, 'CNC', 5), (71, 4, 6, '热处理', 4), (73, 2, 3, '铣磨加工', 3), (73, 4, 4, 'CNC', 5);

DECLARE @N INT = 1, @Age INT, @Date DATETIME, @Number NVARCHAR(20), @Approver NVARCHAR(20), @Guid NVARCHAR(50),
        @RInt INT, @RValue NVARCHAR(500);
WHILE @N <= 14
BEGIN
    SELECT @Age = DATEDIFF(DAY, Q.CreateTime, GETDATE()) - 1, @Approver = IIF(N = 13, '', '10006')
    FROM @Plan P
    JOIN OP_Quotation_Head Q ON Q.Id = P.QuoId
    WHERE N = @N;
    SET @Date = dbo.Demo_Time(@Age, @N * 23);
    EXEC Demo_Number 'FH', '外发单', @Date, @Number OUTPUT;

    INSERT INTO AP_ExProd_Head (
        BillNo, ExProdType, OrgId, OrgName, SupId, SupNumber, SupName, SupAliasName, ExProdDate, DeliveryDate, IsTax,
        DeliveryType, PaymentType, Remark, CreateId, CreateBy, CreateTime)
    SELECT @Number, P.Type, O.Id, O.OrgName, S.Id, S.SupNumber, S.SupName, S.SupAliasName, @Date,
           DATEADD(DAY, 2, @Date), IIF(S.TaxRate <> 0, 1, 0), '加工商上门取送', S.PaymentType,
           CASE P.Type WHEN '热处理' THEN '回火两次，随货附硬度报告' WHEN 'CNC' THEN '按图钻运水孔' ELSE '' END,
           14, '何文斌', @Date
    FROM @Plan P
    JOIN BS_Org_List O ON O.Id = 1
    JOIN BS_Supplier_List S ON S.Id = P.SupId
    WHERE N = @N;

    INSERT INTO AP_ExProd_Line (
        HeadId, SortNo, OrderId, OrderNo, LineId, LineNo, CustAliasName, SalesType, SteelDesc, Qty, Weight, Price, Unit,
        Hardness, Tolerance, Chamfer)
    SELECT @N, L.LineNo - P.FirstLine + 1, Q.Id, Q.QuoNumber, L.Id, L.LineNo, Q.CustAliasName, L.SalesType, L.SteelDesc,
           L.Qty, L.Weight, CASE P.Type WHEN '热处理' THEN 6.5 WHEN 'CNC' THEN 85 ELSE 1.2 END,
           IIF(P.Type = 'CNC', '件', 'Kg'), L.Hardness, L.Tolerance, L.Chamfer
    FROM @Plan P
    JOIN OP_Quotation_Head Q ON Q.Id = P.QuoId
    JOIN OP_Quotation_Line L ON L.HeadId = Q.Id AND L.LineNo BETWEEN P.FirstLine AND P.LastLine
    WHERE N = @N
    ORDER BY L.LineNo;
    UPDATE AP_ExProd_Line SET LineAmt = ROUND(Price * IIF(Unit = 'Kg', Weight, Qty), 2) WHERE HeadId = @N;

    IF @N <= 13
        EXEC Demo_Submit 'TFrm_Order_Out_Input', 'AP_ExProd_Head', 'BillNo', '外发单', @Number, @Date, @Approver, '';

    IF @N <= 11
    BEGIN
        SELECT @Guid = CAST(NEWID() AS NVARCHAR(50)), @Date = dbo.Demo_Time(@Age - 2, @N * 19);
        INSERT INTO AP_ExProd_Temp (Guid, BillNo, ExLineId, Qty, Weight)
        SELECT @Guid, @Number, Id, Qty, ROUND(Weight, 2)
        FROM AP_ExProd_Line
        WHERE HeadId = @N AND (@N <= 10 OR SortNo = 1);
        EXEC Sp_ExOrder_Return @Guid, 15, '罗春生', 1, 'H', @RInt OUTPUT, @RValue OUTPUT;
        IF @RInt <> 0 THROW 50000, @RValue, 1;
        UPDATE AP_ExProd_CompHead
        SET BillNo = STUFF(BillNo, 4, 4, CONVERT(CHAR(4), @Date, 12)), CreateTime = @Date
        WHERE Id = @N;
    END
    SET @N += 1;
END

UPDATE AP_ExProd_Head SET PrintId = CreateId, PrintBy = CreateBy, PrintTime = ApproveTime WHERE Id <= 11;

UPDATE A
SET BillNo = C.BillNo, BookDate = C.CreateTime, CreateTime = C.CreateTime
FROM AP_Account_List A
JOIN AP_ExProd_CompHead C ON C.Id = A.BillId
WHERE A.BillType = '外发回货';
