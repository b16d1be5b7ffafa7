-- Six months of contracts, dated back from today. Contract N gets the id N; its sizes follow from N, so every demo is
-- the same. The newest ones stop on the way:
--
--     1 to 73  booked            76 to 78  waiting for approval    81  reopened for change
--     74, 75   approved          79        half approved           82  cancelled
--                                80        rejected                83, 84  drafts

-- Draws a real bill number and puts it into the month of @Date.
CREATE PROCEDURE Demo_Number @Prefix NVARCHAR(10), @Name NVARCHAR(20), @Date DATETIME, @Number NVARCHAR(20) OUTPUT
AS
BEGIN
    EXEC Sp_Get_BillNo 1, '销售类', @Name, @Prefix, 0, 1, 1, @Number OUTPUT;
    SET @Number = STUFF(@Number, LEN(@Prefix) + 1, 4, SUBSTRING(CONVERT(CHAR(8), @Date, 112), 3, 4));
END
GO

-- A time in the working day @Age days ago, but never in the future.
CREATE FUNCTION Demo_Time (@Age INT, @Minutes INT)
RETURNS DATETIME
AS
BEGIN
    DECLARE @Today DATETIME = CAST(GETDATE() AS DATE);
    DECLARE @Time DATETIME = DATEADD(MINUTE, 510 + @Minutes % 480, DATEADD(DAY, -@Age, @Today));
    RETURN IIF(@Time > GETDATE(), GETDATE(), @Time);
END
GO

------------------------------------------------------------------------------------------------------------------ Heads

DECLARE @N INT = 1, @Date DATETIME, @Number NVARCHAR(20);
WHILE @N <= 84
BEGIN
    SET @Date = dbo.Demo_Time(IIF(@N <= 56, 180 - 3 * @N, (84 - @N) * 12 / 28), @N * 37);
    IF @N % 9 = 4 OR @N = 83
        EXEC Demo_Number 'RH', '热处理合同', @Date, @Number OUTPUT;
    ELSE
        EXEC Demo_Number 'QH', '报价合同', @Date, @Number OUTPUT;

    INSERT INTO OP_Quotation_Head (
        QuoNumber, OrgId, OrgName, CustId, CustNumber, CustName, CustAliasName, CustLevel, PaymentType, WeightDigit,
        SalesMan, SalesArea, DeliveryDate, DeliveryType, DeliveryRoute, DeliveryRemark, CustPo, Remark,
        IsFromCust, IsTax, IsQc, IsLabel, IsUrgent, CreateId, CreateBy, CreateTime)
    SELECT @Number, 1, OrgName, Id, CustNumber, CustName, CustAliasName, CustLevel, PaymentType, WeightDigit,
           SalesMan, SalesArea, DATEADD(DAY, 5, @Date), DeliveryType, Route, DeliveryRemark,
           IIF(CustLevel IN ('A', 'B'), CONCAT('PO', CONVERT(CHAR(8), @Date, 112), '-', @N), ''),
           IIF(@N % 7 = 0, '模具急用，请优先安排', ''),
           IIF(@Number LIKE 'R%', 1, 0), IsTax, IIF(@Number LIKE 'R%', 0, IsQC), IsLabel, IIF(@N % 7 = 0, 1, 0),
           6, '黄丽华', @Date
    FROM BS_Customer_List
    WHERE Id = CASE WHEN @N % 5 = 0 THEN 1 WHEN @N % 11 = 0 THEN 2 ELSE 1 + @N * 5 % 12 END;
    SET @N += 1;
END
GO

------------------------------------------------------------------------------------------------------------------ Lines

WITH Drawn AS (
    SELECT H.Id AS HeadId, P.LineNo, IIF(H.QuoNumber LIKE 'R%', 1, 0) AS IsHeat,
           (H.Id * 7919 + P.LineNo * 1543) % 1009 AS Lot
    FROM OP_Quotation_Head H
    JOIN (VALUES (1), (2), (3), (4), (5), (6)) P (LineNo) ON P.LineNo <= 3 + H.Id % 4
), Chosen AS (
    SELECT Drawn.*, IIF(Lot % 6 = 0, 1, 0) AS IsRound,
           IIF(IsHeat = 1, 6 + (HeadId + LineNo / 3) % 4, 1 + (HeadId * 3 + LineNo / 3) % 12) AS SteelId,
           CASE
               WHEN IsHeat = 1 THEN '热处理'
               WHEN HeadId % 3 = 0 AND LineNo <= 2 THEN '粗料'
               WHEN Lot % 5 < 2 THEN '光板'
               ELSE '精料'
           END AS SalesType
    FROM Drawn
)
INSERT INTO OP_Quotation_Line (
    HeadId, LineNo, Guid, SteelId, SteelCode, Production, SalesType, ProdType, HotType, Hardness,
    Thick, Width, Length, ThickAdd, WidthAdd, LengthAdd, Qty, WtType, MouldNo, Chamfer, Tolerance, MUnit, PUnit, HUnit)
SELECT HeadId, LineNo, CAST(NEWID() AS NVARCHAR(50)), SteelId, S.SteelCode, IIF(IsHeat = 1, '', '国产'), SalesType,
       CASE SalesType WHEN '粗料' THEN '锯切' WHEN '光板' THEN '飞六面' WHEN '精料' THEN '精铣六面' ELSE '' END,
       IIF(IsHeat = 1 OR (SteelId BETWEEN 6 AND 10 AND Lot % 3 = 0), '真空淬火', ''),
       CASE WHEN IsHeat = 0 AND Lot % 3 <> 0 THEN '' WHEN SteelId IN (6, 7) THEN '48-52HRC'
            WHEN SteelId BETWEEN 8 AND 10 THEN '58-60HRC' ELSE '' END,
       IIF(IsRound = 1, 60 + Lot % 9 * 10, 25 + Lot % 14 * 5), IIF(IsRound = 1, 0, 120 + Lot % 11 * 20),
       200 + Lot % 13 * 25,
       CASE SalesType WHEN '粗料' THEN 2 - 2 * IsRound WHEN '光板' THEN 3 WHEN '精料' THEN 4 ELSE 0 END,
       (1 - IsRound) * CASE SalesType WHEN '粗料' THEN 3 WHEN '光板' THEN 4 WHEN '精料' THEN 5 ELSE 0 END,
       CASE SalesType WHEN '粗料' THEN 3 WHEN '光板' THEN 4 WHEN '精料' THEN 5 ELSE 0 END,
       CASE Lot % 7 WHEN 0 THEN 8 WHEN 1 THEN 6 WHEN 2 THEN 4 WHEN 3 THEN 1 ELSE 2 END,
       CASE WHEN SalesType <> '粗料' THEN '理论' WHEN HeadId % 2 = 0 THEN '毛重' ELSE '实重' END,
       CONCAT('M', 2400 + HeadId, '-', CASE LineNo % 3 WHEN 1 THEN '前模' WHEN 2 THEN '后模' ELSE '滑块' END),
       IIF(SalesType = '精料' AND IsRound = 0, 'C1.0', ''), IIF(SalesType = '精料', '+0.1/+0.2', ''), 'Kg', 'Kg', 'Kg'
FROM Chosen
JOIN BS_Steel_List S ON S.Id = SteelId
ORDER BY HeadId, LineNo;

UPDATE L
SET Weight = ROUND(IIF(L.Width = 0, (L.Thick + L.ThickAdd) * 0.785e0, L.Width + L.WidthAdd) * (L.Thick + L.ThickAdd)
                   * (L.Length + L.LengthAdd) * S.Density * L.Qty / 1000000, H.WeightDigit),
    NetWeight = ROUND(IIF(L.Width = 0, L.Thick * 0.785e0, L.Width) * L.Thick
                      * L.Length * S.Density * L.Qty / 1000000, H.WeightDigit),
    MPrice = IIF(H.IsFromCust = 1, 0, (
        SELECT TOP 1 IIF(H.IsTax = 1, PriceTax, Price) FROM BS_Steel_Price
        WHERE SteelId = L.SteelId AND CustId IN (0, H.CustId) AND SalesType = 'All' AND Production = 'All'
          AND (IsThick = 0 OR L.Thick BETWEEN ThickStart AND ThickEnd)
        ORDER BY CustId DESC, Id)),
    PPrice = ISNULL((
        SELECT TOP 1 IIF(H.IsTax = 1, PriceTax, Price) FROM BS_Prod_Price
        WHERE SalesType = L.SalesType AND CustId IN (0, H.CustId) AND IsFromCust = 0 AND Unit = 'Kg'
        ORDER BY CustId DESC, Id), 0),
    HPrice = ISNULL((
        SELECT TOP 1 IIF(H.IsTax = 1, PriceTax, Price) FROM BS_Hot_Price
        WHERE HotType = L.HotType AND CustId IN (0, H.CustId)
        ORDER BY CustId DESC, Id), 0),
    Attribute1 = IIF(H.CustId = 2, CASE L.LineNo % 3 WHEN 1 THEN '前模仁' WHEN 2 THEN '后模仁' ELSE '行位' END, ''),
    Attribute2 = IIF(H.CustId = 2, CONCAT('3.02.', 1000 + L.Id), '')
FROM OP_Quotation_Line L
JOIN OP_Quotation_Head H ON H.Id = L.HeadId
JOIN BS_Steel_List S ON S.Id = L.SteelId;

------------------------------------------------------------------------------------------------------- Fees and amounts

INSERT INTO OP_Quotation_Line_Temp (Guid, Item, ItemDesc, Qty, Price, Unit, Amt)
SELECT Guid, '吊环孔', 'M16 两个', Qty, 20, '件', Qty * 20
FROM OP_Quotation_Line
WHERE SalesType = '精料' AND Id % 9 = 0;

INSERT INTO OP_Quotation_Line_Item (LineId, Item, ItemDesc, Qty, Price, Unit, Amt)
SELECT L.Id, T.Item, T.ItemDesc, T.Qty, T.Price, T.Unit, T.Amt
FROM OP_Quotation_Line L
JOIN OP_Quotation_Line_Temp T ON T.Guid = L.Guid;

INSERT INTO OP_Quotation_Line2 (HeadId, ItemName, Qty, Price, Unit, Amt, UpdateId, UpdateBy, UpdateTime)
SELECT Id, '运费', 1, 180, '批', 180, CreateId, CreateBy, CreateTime
FROM OP_Quotation_Head
WHERE DeliveryType IN ('物流', '快递');

UPDATE L
SET MAmt = ROUND(L.MPrice * L.Weight, C.MoneyDigit), PAmt = ROUND(L.PPrice * L.Weight, C.MoneyDigit),
    HAmt = ROUND(L.HPrice * L.Weight, C.MoneyDigit),
    OtherAmt = (SELECT ISNULL(SUM(Amt), 0) FROM OP_Quotation_Line_Item WHERE LineId = L.Id)
FROM OP_Quotation_Line L
JOIN OP_Quotation_Head H ON H.Id = L.HeadId
JOIN BS_Customer_List C ON C.Id = H.CustId;

UPDATE OP_Quotation_Line SET LineAmt = MAmt + PAmt + HAmt + OtherAmt;
GO

--------------------------------------------------------------------------------------------------- Approval and booking

DECLARE @N INT = 1, @Number NVARCHAR(20), @Date DATETIME, @Flow INT, @WFID INT, @IsReject BIT, @Opinion NVARCHAR(50),
        @IsFinal BIT, @Made NVARCHAR(20), @RInt INT, @RValue NVARCHAR(500);
WHILE @N <= 81
BEGIN
    SELECT @Number = QuoNumber, @Date = CreateTime FROM OP_Quotation_Head WHERE Id = @N;
    EXEC Sp_Order_PageNo @N;

    SET @Flow = IIF(@N = 79, 8, 1);
    IF @Number LIKE 'R%'
        EXEC Sp_BillFlow_Start 'TFrm_Quotation_Hot_Input', 'OP_Quotation_Head', 'QuoNumber', @Number, '热处理合同',
            2, '热处理合同审批', '', 1, 6, @WFID OUTPUT;
    ELSE
        EXEC Sp_BillFlow_Start 'TFrm_Quotation_Input', 'OP_Quotation_Head', 'QuoNumber', @Number, '报价合同',
            @Flow, '销售合同审批', '', 1, 6, @WFID OUTPUT;
    UPDATE OP_Quotation_Head
    SET FlowId = @WFID, ApproveStatus = '待审核', SubmitId = CreateId, SubmitBy = CreateBy, SubmitTime = @Date
    WHERE Id = @N;

    IF @N NOT IN (76, 77, 78)
    BEGIN
        SELECT @IsReject = IIF(@N = 80, 1, 0), @Opinion = IIF(@N = 80, '单价偏低，请重新核价', '同意');
        EXEC Sp_BillConfirm @WFID, '10002', 0, @IsReject, 0, @Opinion, 'PC', @IsFinal OUTPUT, @RInt OUTPUT,
            @RValue OUTPUT;
        IF @RInt <> 0 THROW 50000, @RValue, 1;
    END

    -- A heat-treatment contract is booked as it is submitted.
    IF @N <= 73 OR @N IN (76, 81)
    BEGIN
        UPDATE OP_Quotation_Head SET BookBy = CreateBy, BookTime = @Date WHERE Id = @N;
        EXEC Sp_QC_Certificate_Make2 1, 'H', @Number, 6, '黄丽华', 0, 0, @Made OUTPUT, @RInt OUTPUT, @RValue OUTPUT;
        UPDATE QC_Certificate_Head SET CreateTime = @Date WHERE QuoId = @N;
    END
    EXEC Sp_Quotation_Status @N;

    UPDATE OP_Quotation_Head SET ApproveTime = @Date WHERE Id = @N AND ApproveTime IS NOT NULL;
    UPDATE SS_BillFlow_List SET SubmitTime = @Date WHERE Id = @WFID;
    UPDATE SS_BillFlow_Confirm SET ConfirmTime = @Date WHERE HeadId = @WFID AND ConfirmTime IS NOT NULL;
    UPDATE SS_BillFlow_Confirm_History SET ConfirmTime = @Date WHERE HeadId = @WFID;
    SET @N += 1;
END

EXEC Sp_Quotation_Backup 1, 'Edit', 81, '', 6, '黄丽华', @RInt OUTPUT, @RValue OUTPUT;

UPDATE OP_Quotation_Head
SET IsActive = 0, ApproveStatus = '取消', CancelType = '其它', CancelDesc = '模具设计变更',
    CancelId = CreateId, CancelBy = CreateBy, CancelTime = CreateTime
WHERE Id = 82;

UPDATE OP_Quotation_Head SET PrintId = CreateId, PrintBy = CreateBy, PrintTime = BookTime WHERE Id <= 68;
UPDATE OP_Quotation_Head SET OrderPrintId = 7, OrderPrintBy = '刘建国', OrderPrintTime = BookTime
WHERE Id <= 69 AND Id <> 67;
