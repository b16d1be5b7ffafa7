-- A note for each contract, with its cost and its certificate. The signed copy comes back after two days.

SET IDENTITY_INSERT DV_Delivery_Head ON;
INSERT INTO DV_Delivery_Head (
    Id, OrgId, DeliveryNo, OrgName, BillType, CustId, CustNumber, CustName, CustAliasName, CustAdd, CustMan, CustTel,
    DeliveryType, Route, DeliveryDate, SalesMan, PaymentType, IsTax, IsFromCust, QuoNumber, CustPo, Driver,
    PrintId, PrintBy, PrintTime, CreateId, CreateBy, CreateTime)
SELECT H.Id, 1, dbo.Past_BillNo('DH', Sent, H.Id), OrgName, '送货单', H.CustId, CustNumber, CustName, CustAliasName,
       '广东省东莞市长安镇乌沙兴发南路36号', '张伟', '13900000101', DeliveryType, DeliveryRoute, Sent, SalesMan,
       PaymentType, IsTax, IsFromCust, QuoNumber, CustPo, IIF(DeliveryType = '送货', '吴国平', ''),
       IIF(Stage = 7, 6, NULL), IIF(Stage = 7, '黄丽华', NULL), IIF(Stage = 7, Sent, NULL), 6, '黄丽华', Sent
FROM Past_Contract P
JOIN OP_Quotation_Head H ON H.Id = P.Id
WHERE Stage >= 6;
SET IDENTITY_INSERT DV_Delivery_Head OFF;
GO

SET IDENTITY_INSERT DV_Delivery_Line ON;
DECLARE @First BIGINT = 1001;
WHILE @First <= 101000
BEGIN
    INSERT INTO DV_Delivery_Line (
        Id, HeadId, SortNo, SalesType, ProdType, HotType, SteelId, SteelCode, Production, Thick, Width, Length, MouldNo,
        Qty, WtType, Weight, LLWeight, NetWeight, MPrice, MUnit, MAmt, PUnit, HPrice, HUnit, HAmt, LineAmt, CustPo,
        QuoNumber, QuoId, BookTime, LineNo, LineId, CompleteId)
    SELECT Id, HeadId, LineNo, SalesType, ProdType, HotType, SteelId, SteelCode, Production, Thick, Width, Length,
           MouldNo, Qty, WtType, Weight, Weight, NetWeight, MPrice, MUnit, MAmt, PUnit, HPrice, HUnit, HAmt, LineAmt,
           CustPo, QuoNumber, HeadId, Made, LineNo, Id, Id
    FROM Past_Finished
    WHERE HeadId BETWEEN @First AND @First + 1999 AND Stage >= 6;
    SET @First += 2000;
END
SET IDENTITY_INSERT DV_Delivery_Line OFF;
GO

UPDATE DV_Delivery_Head
SET IsBooked = 1,
    ReceiveBy = IIF(DATEADD(DAY, 2, PrintTime) < GETDATE(), '林秀英', NULL),
    ReceiveTime = IIF(DATEADD(DAY, 2, PrintTime) < GETDATE(), DATEADD(DAY, 2, PrintTime), NULL),
    DriverBy = NULLIF(Driver, ''), DriverTime = IIF(Driver = '', NULL, PrintTime),
    KDCom = IIF(DeliveryType = '快递', '顺丰速运', NULL), KDState = IIF(DeliveryType = '快递', '签收', NULL),
    KDNum = IIF(DeliveryType = '快递', CONCAT('SF', Id), NULL), KDTime = IIF(DeliveryType = '快递', PrintTime, NULL)
WHERE Id > 1000 AND PrintBy <> '';
GO

INSERT INTO IV_Steel_Profit (
    LineId, DeliveryId, SteelId, SteelCode, OutWeight, CostPrice, CostAmt, Profit, CreateId, CreateBy, CreateTime)
SELECT L.Id, H.Id, SteelId, SteelCode, Weight, 14, Weight * 14, LineAmt - Weight * 14, PrintId, PrintBy, PrintTime
FROM DV_Delivery_Head H
JOIN V_Delivered_Steel L ON L.HeadId = H.Id
WHERE H.Id > 1000 AND PrintBy <> ''
ORDER BY L.Id;
GO

SET IDENTITY_INSERT QC_Certificate_Head ON;
INSERT INTO QC_Certificate_Head (
    Id, BillNo, QuoId, OrgName, CustId, CustNumber, CustName, PrintBy, PrintTime, CreateId, CreateBy, CreateTime)
SELECT H.Id, dbo.Past_BillNo('QCH', Made, H.Id), H.Id, OrgName, H.CustId, CustNumber, CustName,
       IIF(Stage = 7, CreateBy, NULL), IIF(Stage = 7, Sent, NULL), CreateId, CreateBy, Made
FROM Past_Contract P
JOIN OP_Quotation_Head H ON H.Id = P.Id
WHERE Stage >= 4 AND IsQc = 1 AND IsFromCust = 0;
SET IDENTITY_INSERT QC_Certificate_Head OFF;

INSERT INTO QC_Certificate_Line (HeadId, OrderNo, LineNo, LineId, SteelId, SteelCode, Thick, Width, Length, Qty, MouldNo)
SELECT H.Id, H.QuoNumber, LineNo, L.Id, SteelId, SteelCode, Thick, Width, Length, Qty, MouldNo
FROM OP_Quotation_Head H
JOIN OP_Quotation_Line L ON L.HeadId = H.Id
WHERE H.Id IN (SELECT Id FROM QC_Certificate_Head WHERE Id > 1000);
GO

-- One note in twenty was changed once.
SET IDENTITY_INSERT DV_Delivery_Head_Log ON;
INSERT INTO DV_Delivery_Head_Log (
    Id, DeliveryId, Type, DeliveryNo, OrgName, BillType, CustId, CustNumber, CustName, CustAliasName, CreateBy,
    CreateTime, EditId, EditName, EditTime)
SELECT Id, Id, '修改', DeliveryNo, OrgName, BillType, CustId, CustNumber, CustName, CustAliasName, CreateBy, CreateTime,
       CreateId, CreateBy, CreateTime
FROM DV_Delivery_Head
WHERE Id > 1000 AND Id % 20 = 0;
SET IDENTITY_INSERT DV_Delivery_Head_Log OFF;

INSERT INTO DV_Delivery_Line_Log (
    HeadId, DeliveryLineId, SortNo, SalesType, SteelCode, Thick, Width, Length, Qty, Weight, LineAmt, QuoNumber, LineNo)
SELECT HeadId, Id, SortNo, SalesType, SteelCode, Thick, Width, Length, Qty, Weight, LineAmt, QuoNumber, LineNo
FROM DV_Delivery_Line
WHERE HeadId IN (SELECT Id FROM DV_Delivery_Head_Log WHERE Id > 1000);

-- And one in a hundred has taken in the note of a hand bill.
SET IDENTITY_INSERT DV_Delivery_Hand_Head ON;
INSERT INTO DV_Delivery_Hand_Head (
    Id, BillNo, BillType, OrgId, OrgName, CustId, CustNumber, CustName, CustAliasName, HasNote, FlowId, ApproveStatus,
    ApproveBy, ApproveTime, CreateId, CreateBy, CreateTime)
SELECT Id, dbo.Past_BillNo('HH', CreateTime, Id), '调账单', OrgId, OrgName, CustId, CustNumber, CustName, CustAliasName, 1,
       200000 + Id, '已审核', '林秀英', CreateTime, CreateId, CreateBy, CreateTime
FROM DV_Delivery_Head
WHERE Id > 1000 AND Id % 100 = 2;
SET IDENTITY_INSERT DV_Delivery_Hand_Head OFF;

INSERT INTO DV_Delivery_Hand_Line (HeadId, SortNo, SteelDesc, Unit)
SELECT Id, 1, '补送样块', '件' FROM DV_Delivery_Hand_Head WHERE Id > 1000;
