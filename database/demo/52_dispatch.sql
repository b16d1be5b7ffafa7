-- What the drivers' scanners and the couriers' tracking feed have written onto the printed notes, and one correction.

UPDATE H
SET DriverBy = E.EmpName, DriverCode = E.EmpCode, CarNo = IIF(E.EmpName = '吴国平', '粤S6H218', '粤S8Y635'),
    DriverTime = IIF(DATEADD(MINUTE, 25, H.PrintTime) < GETDATE(), DATEADD(MINUTE, 25, H.PrintTime), H.PrintTime)
FROM DV_Delivery_Head H
JOIN BS_Employee_List E ON E.EmpName = H.Driver
WHERE H.PrintBy <> '';

UPDATE DV_Delivery_Head
SET KDBy = PrintBy, KDPhone = CustTel, KDCom = IIF(DeliveryType = '快递', 'SF', IIF(CustId = 7, 'KYSY', 'DBL')),
    KDNum = CONCAT(IIF(DeliveryType = '快递', 'SF', IIF(CustId = 7, 'KY', 'DPK')), '14', 40217000 + Id * 7919),
    KDState = IIF(ReceiveBy <> '', '已签收', '运输中'),
    KDContext = IIF(ReceiveBy <> '', '快件已签收，签收人：' + CustMan, '快件已从东莞转运中心发出'),
    KDTime = ISNULL(ReceiveTime, PrintTime), KDUpdate = ISNULL(ReceiveTime, PrintTime)
WHERE PrintBy <> '' AND DeliveryType IN ('快递', '物流');

-- The customer of note 59 gave its order number only after the goods had left.
DECLARE @RInt INT, @RValue NVARCHAR(500);
EXEC Sp_Delivery_Modify 1, 'Edit', 59, '', 6, '黄丽华', @RInt OUTPUT, @RValue OUTPUT;
IF @RInt <> 0 THROW 50000, @RValue, 1;
UPDATE DV_Delivery_Line SET CustPo = 'PO-B1059' WHERE HeadId = 59;
UPDATE DV_Delivery_Head SET IsEdit = 0 WHERE Id = 59;
EXEC Sp_Delivery_References 59;
EXEC Sp_AR_Make 6, '黄丽华', 1, @RInt OUTPUT, @RValue OUTPUT;
UPDATE DV_Delivery_Head_Log SET EditTime = dbo.Demo_Time(2, 140) WHERE DeliveryId = 59;
