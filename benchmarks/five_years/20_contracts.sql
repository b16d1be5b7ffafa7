-- The contracts, with one to nine lines each. One in eleven is for heat treatment.

SET IDENTITY_INSERT OP_Quotation_Head ON;
INSERT INTO OP_Quotation_Head (
    Id, QuoNumber, OrgId, OrgName, CustId, CustNumber, CustName, CustAliasName, CustLevel, PaymentType, SalesMan,
    SalesArea, DeliveryDate, DeliveryType, DeliveryRoute, CustPo, IsFromCust, IsTax, IsQc, IsLabel, IsActive, Guid,
    FlowId, ApproveStatus, QuoStatus, SubmitId, SubmitBy, SubmitTime, ApproveBy, ApproveTime, BookBy, BookTime,
    PrintBy, PrintTime, OrderPrintBy, OrderPrintTime, ReturnBy, ReturnTime, CreateId, CreateBy, CreateTime)
SELECT P.Id, dbo.Past_BillNo(IIF(P.Id % 11 = 0, 'RH', 'QH'), Made, P.Id), 1, OrgName, C.Id, CustNumber, CustName,
       CustAliasName, CustLevel, PaymentType, SalesMan, SalesArea, Sent, DeliveryType, Route, CONCAT('PO', P.Id),
       IIF(P.Id % 11 = 0, 1, 0), IsTax, IsQC, IsLabel, IIF(Stage = 0, 0, 1), CAST(NEWID() AS NVARCHAR(50)),
       IIF(Stage >= 2, P.Id, 0),
       CASE Stage WHEN 0 THEN '取消' WHEN 1 THEN '制单' WHEN 2 THEN '待审核' ELSE '已审核' END,
       CASE WHEN Stage = 0 THEN '已取消' WHEN Stage < 3 THEN '报价中' WHEN Stage = 3 THEN '已审核' ELSE '已下单' END,
       IIF(Stage >= 2, 6, NULL), IIF(Stage >= 2, '黄丽华', NULL), IIF(Stage >= 2, Made, NULL),
       IIF(Stage >= 3, '陈志强', NULL), IIF(Stage >= 3, Made, NULL),
       IIF(Stage >= 4, '黄丽华', NULL), IIF(Stage >= 4, Made, NULL),
       IIF(Stage >= 4, '黄丽华', NULL), IIF(Stage >= 4, Made, NULL),
       IIF(Stage >= 4, '刘建国', NULL), IIF(Stage >= 4, Made, NULL),
       IIF(Stage >= 5, '黄丽华', NULL), IIF(Stage >= 5, Made, NULL), 6, '黄丽华', Made
FROM Past_Contract P
JOIN BS_Customer_List C ON C.Id = P.CustId
ORDER BY P.Id;
SET IDENTITY_INSERT OP_Quotation_Head OFF;
GO

-- A line's Id is ten times its contract's plus its number. Its completion and its delivery line share that.
SET IDENTITY_INSERT OP_Quotation_Line ON;
DECLARE @First BIGINT = 1001;
WHILE @First <= 101000
BEGIN
    WITH Drawn AS (
        SELECT P.Id AS HeadId, N AS LineNo, Stage, (P.Id * 7919 + N * 1543) % 1009 AS Lot
        FROM Past_Contract P
        JOIN Past_Number ON N <= 1 + (P.Id + 3) % 9
        WHERE P.Id BETWEEN @First AND @First + 4999
    ), Sized AS (
        SELECT *, 25 + Lot % 14 * 5 AS Thick, 120 + Lot % 11 * 20 AS Width, 200 + Lot % 13 * 25 AS Length,
               1 + Lot % 4 AS Qty,
               IIF(HeadId % 11 = 0, '热处理', CASE Lot % 5 WHEN 0 THEN '粗料' WHEN 1 THEN '光板' ELSE '精料' END) AS Type
        FROM Drawn
    ), Weighed AS (
        SELECT *, ROUND(Thick * Width * Length * Qty * 7.85e-6, 2) AS Weight,
               IIF(Type = '热处理', 0, 15 + Lot % 20) AS MPrice, IIF(Type = '热处理', 9, 0) AS HPrice
        FROM Sized
    )
    INSERT INTO OP_Quotation_Line (
        Id, HeadId, LineNo, Guid, SteelId, SteelCode, Production, SalesType, ProdType, HotType, Thick, Width, Length,
        Qty, WtType, MouldNo, Weight, NetWeight, MPrice, MUnit, MAmt, PUnit, HPrice, HUnit, HAmt, LineAmt, KLPage,
        JGPage, QuoStatus)
    SELECT HeadId * 10 + LineNo, HeadId, LineNo, CAST(NEWID() AS NVARCHAR(50)), S.Id, S.SteelCode, '国产', Type,
           CASE Type WHEN '粗料' THEN '锯切' WHEN '光板' THEN '飞六面' WHEN '精料' THEN '精铣六面' ELSE '' END,
           IIF(Type = '热处理', '真空淬火', ''), Thick, Width, Length, Qty,
           IIF(Type <> '粗料', '理论', IIF(HeadId % 2 = 0, '毛重', '实重')), CONCAT('M', HeadId, '-', LineNo),
           Weight, Weight, MPrice, 'Kg', Weight * MPrice, 'Kg', HPrice, 'Kg', Weight * HPrice,
           Weight * (MPrice + HPrice), 1, 1,
           CASE WHEN Stage = 0 THEN '已取消' WHEN Stage < 4 THEN '' WHEN Stage = 4 THEN '已下单'
                WHEN Stage = 5 THEN '已完工' ELSE '已送货' END
    FROM Weighed
    JOIN BS_Steel_List S ON S.Id = 1 + Lot % 12
    ORDER BY 1;
    SET @First += 5000;
END
SET IDENTITY_INSERT OP_Quotation_Line OFF;
GO

-- One in fifty was reopened once.
SET IDENTITY_INSERT OP_Quotation_Head_Log ON;
INSERT INTO OP_Quotation_Head_Log (Id, QuoId, Type, QuoNumber, CustId, CustName, CreateId, CreateBy, CreateTime)
SELECT Id, Id, 'Edit', QuoNumber, CustId, CustName, CreateId, CreateBy, CreateTime
FROM OP_Quotation_Head
WHERE Id > 1000 AND Id % 50 = 0 AND BookBy <> '';
SET IDENTITY_INSERT OP_Quotation_Head_Log OFF;

INSERT INTO OP_Quotation_Line_Log (HeadId, LineNo, SteelCode, SalesType, Thick, Width, Length, Qty, Weight, LineAmt)
SELECT HeadId, LineNo, SteelCode, SalesType, Thick, Width, Length, Qty, Weight, LineAmt
FROM OP_Quotation_Line
WHERE HeadId IN (SELECT Id FROM OP_Quotation_Head_Log WHERE Id > 1000);
