-- Steel receipts, and what became of their pieces. Receipt N gets the id N:
--
--     1 to 6  purchase contract N, all of it         8  a stocktaking gain     10  a draft
--     7       the two plates of purchase contract 7  9  waiting for approval

UPDATE P SET CreateTime = H.PrintTime FROM IV_Steel_Profit P JOIN DV_Delivery_Head H ON H.Id = P.DeliveryId;

DECLARE @N INT = 1, @Date DATETIME, @Number NVARCHAR(20), @Approver NVARCHAR(20), @RInt INT, @RValue NVARCHAR(500);
WHILE @N <= 10
BEGIN
    SET @Date = dbo.Demo_Time(
        IIF(@N <= 7, (SELECT DATEDIFF(DAY, CreateTime, GETDATE()) - 8 FROM Po_Purchase_Head WHERE Id = @N), 10 - @N),
        @N * 31);
    EXEC Sp_Get_BillNo 1, '库存类', '钢材入库单', 'VI', 0, 1, 15, @Number OUTPUT;
    SET @Number = STUFF(@Number, 3, 4, CONVERT(CHAR(4), @Date, 12));

    IF @N <= 7
    BEGIN
        INSERT INTO IV_Steel_In_Head (BillNo, InType, InDate, SupId, SupCode, Po, CreateId, CreateBy, CreateTime)
        SELECT @Number, '采购入库', @Date, SupId, SupNumber, PoNumber, 15, '罗春生', @Date
        FROM Po_Purchase_Head
        WHERE Id = @N;
        INSERT INTO IV_Steel_In_Line (
            HeadId, SortNo, SteelId, SteelCode, Thick, Width, Length, Qty, Weight, Production, Price,
            PoNumber, PoLineId)
        SELECT @N, ROW_NUMBER() OVER (ORDER BY L.Id), SteelId, SteelCode, Thick, Width, Length, Qty, PoWeight,
               Production, MPrice, H.PoNumber, L.Id
        FROM Po_Purchase_Line L
        JOIN Po_Purchase_Head H ON H.Id = L.HeadId
        WHERE H.Id = @N AND (@N < 7 OR Width > 0)
        ORDER BY L.Id;
    END
    ELSE
    BEGIN
        INSERT INTO IV_Steel_In_Head (BillNo, InType, InDate, Remark, CreateId, CreateBy, CreateTime)
        VALUES (@Number, IIF(@N = 9, '退货入库', '盘点入库'), @Date, IIF(@N = 9, '客户改模，退回未用材料', '整理货架时发现的余料'),
                15, '罗春生', @Date);
        INSERT INTO IV_Steel_In_Line (
            HeadId, SortNo, SteelId, SteelCode, Thick, Width, Length, Qty, Weight, Production, Price)
        SELECT @N, No, SteelId, SteelCode, 30 + No * 10, 200, 250 + No * 50, 1,
               ROUND((30 + No * 10) * 200 * (250 + No * 50) * 7.85 / 1000000, 2), '国产', Price
        FROM (VALUES (1), (2), (3)) P (No)
        JOIN IV_Steel_Init I ON I.SteelId = (@N - 8) * 3 + No
        ORDER BY No;
    END

    UPDATE IV_Steel_In_Line
    SET ThWeight = Weight, IVNumber = '00000000', SteelType = IIF(Width = 0, '圆钢', '板材'),
        Store = CASE WHEN PoLineId = 0 THEN '余料仓' WHEN Width = 0 THEN '圆钢仓' ELSE '板材仓' END,
        Stock = CASE WHEN PoLineId = 0 THEN 'C01' WHEN Width = 0 THEN CONCAT('B0', 1 + Id % 2)
                     ELSE CONCAT('A0', 1 + Id % 4) END,
        Stove = CONCAT(CONVERT(CHAR(2), @Date, 12), 'V', 4100 + Id * 37), Flaw = IIF(Id % 3 = 0, 'E/e', 'D/d'),
        Hardness = (SELECT MIN(Value) FROM BS_Steel_Element E
                    WHERE E.SteelId = IV_Steel_In_Line.SteelId AND Element = '硬度')
    WHERE HeadId = @N;

    SET @Approver = IIF(@N <= 8, '10013', '');
    IF @N <= 9
        EXEC Demo_Submit 'TFrm_Steel_In', 'IV_Steel_In_Head', 'BillNo', '钢材入库', @Number, @Date, @Approver, '';
    IF @N <= 8
    BEGIN
        EXEC Sp_IV_In2 @Number, 14, '何文斌', 0, @RInt OUTPUT, @RValue OUTPUT;
        IF @RInt <> 0 THROW 50000, @RValue, 1;
        UPDATE IV_Steel_In_Line SET IVNumber = STUFF(IVNumber, 2, 4, CONVERT(CHAR(4), @Date, 12)) WHERE HeadId = @N;
        UPDATE P SET IVNumber = L.IVNumber, CreateTime = @Date
        FROM IV_Steel_On_Hand P
        JOIN IV_Steel_In_Line L ON L.Id = P.IVId
        WHERE L.HeadId = @N;
        UPDATE AP_Account_List SET CreateTime = @Date WHERE BillType = '钢材入库' AND BillId = @N;
    END
    SET @N += 1;
END

-- The saws report their cuts: here those of the last delivered contracts, each from the oldest piece of its grade.
INSERT INTO IV_Steel_On_Hand (
    IVId, ParentId, SteelId, SteelCode, Thick, Width, Length, Qty, Weight, Store, Stock,
    IsOrder, OrderNo, LineNo, LineId, IsActive, CreateId, CreateBy, CreateTime)
SELECT P.IVId, P.Id, P.SteelId, P.SteelCode, L.Thick + L.ThickAdd, L.Width + L.WidthAdd, L.Length + L.LengthAdd, L.Qty,
       L.Weight, P.Store, P.Stock, 1, H.QuoNumber, L.LineNo, L.Id, 0, 8, '赵大勇', DATEADD(HOUR, 24, H.BookTime)
FROM OP_Quotation_Head H
JOIN OP_Quotation_Line L ON L.HeadId = H.Id
JOIN IV_Steel_On_Hand P ON P.Id = (SELECT MIN(Id) FROM IV_Steel_On_Hand WHERE SteelId = L.SteelId)
WHERE H.Id BETWEEN 52 AND 60 AND H.IsFromCust = 0 AND L.Weight < P.Weight / 8 AND L.Thick < P.Thick
  AND IIF(L.Width = 0, 1, 0) = IIF(P.Width = 0, 1, 0)
ORDER BY L.Id;

UPDATE P
SET Weight = P.Weight - C.Weight, UpdateId = 8, UpdateBy = '赵大勇', UpdateTime = C.CreateTime
FROM IV_Steel_On_Hand P
JOIN (SELECT ParentId, SUM(Weight) AS Weight, MAX(CreateTime) AS CreateTime
      FROM IV_Steel_On_Hand
      WHERE IsOrder = 1
      GROUP BY ParentId) C ON C.ParentId = P.Id;

-- The last count. The scanners have found all but one piece, which was then issued by difference.
INSERT INTO IV_Count_Head (Title, BeginDate, EndDate, LastPieceId, Remark, CreateId, CreateBy, CreateTime)
VALUES ('原料仓月度盘点', dbo.Demo_Time(2, 0), dbo.Demo_Time(1, 0), (SELECT MAX(Id) FROM IV_Steel_On_Hand), '盘点期间暂停领料',
        15, '罗春生', dbo.Demo_Time(2, 300));

DECLARE @Missing BIGINT = (SELECT Id FROM IV_Steel_In_Line WHERE HeadId = 8 AND SortNo = 3);
INSERT INTO IV_Count_Line (
    HeadId, PieceId, IVId, ParentId, SteelId, SteelCode, Thick, Width, Length, Qty, Weight, Production, Store, Stock,
    IVNumber, Flag, CreateId, CreateBy, CreateTime)
SELECT 1, Id, IVId, ParentId, SteelId, SteelCode, Thick, Width, Length, Qty, Weight, Production, Store, Stock, IVNumber,
       '亏', 15, '罗春生', dbo.Demo_Time(2, 300)
FROM IV_Steel_On_Hand
WHERE IsActive = 1
ORDER BY Id;
UPDATE IV_Count_Line
SET Flag = '平', UpdateId = 15, UpdateBy = '罗春生', UpdateTime = dbo.Demo_Time(1, Id * 4)
WHERE IVId <> @Missing;
UPDATE IV_Steel_On_Hand
SET IsActive = 0, UpdateId = 15, UpdateBy = '罗春生', UpdateTime = dbo.Demo_Time(1, 400)
WHERE IVId = @Missing;
