-- What the workshop cut, scanned, finished and spoilt.

CREATE VIEW Past_Finished
AS
SELECT L.*, H.CustId, H.QuoNumber, H.CustPo, P.Made, P.Sent, P.Stage
FROM Past_Contract P
JOIN OP_Quotation_Head H ON H.Id = P.Id
JOIN OP_Quotation_Line L ON L.HeadId = P.Id
WHERE P.Stage >= 5
GO

SET IDENTITY_INSERT OE_Order_Complete ON;
INSERT INTO OE_Order_Complete (
    Id, CustId, QuoId, QuoNumber, LineId, LineNo, Qty, Weight, LLWeight, Source, Guid, IsDelivery, DeliveryNo,
    CreateId, CreateBy, CreateTime)
SELECT Id, CustId, HeadId, QuoNumber, Id, LineNo, Qty, Weight, Weight, 'PC', Guid, IIF(Stage >= 6, 1, 0),
       IIF(Stage >= 6, dbo.Past_BillNo('DH', Sent, HeadId), ''), 7, '刘建国', DATEADD(HOUR, 120, Made)
FROM Past_Finished;
SET IDENTITY_INSERT OE_Order_Complete OFF;
GO

INSERT INTO OE_KL_Complete (
    CustId, QuoId, QuoNumber, LineId, LineNo, Qty, Weight, LLWeight, Source, Guid, CreateId, CreateBy, CreateTime)
SELECT CustId, HeadId, QuoNumber, Id, LineNo, Qty, Weight, Weight, 'PC', Guid, 8, '赵大勇', DATEADD(HOUR, 48, Made)
FROM Past_Finished
WHERE WtType = '毛重';
GO

-- Each line is scanned once, when its last step is done.
INSERT INTO WM_Process_Data (
    OrderNo, LineNo, LineId, MachineNo, ProcessCode, ProcessName, Qty, Weight, WtPrice, Salary, ScanCode, ScanName,
    ScanTime, SalaryDate, Team)
SELECT QuoNumber, LineNo, L.Id, CONCAT('X0', 1 + L.Id % 4), 'XM', '铣磨', Qty, Weight, 0.2, ROUND(Weight * 0.2, 2),
       E.EmpCode, E.EmpName, DATEADD(HOUR, 120, Made), DATEADD(HOUR, 120, Made), '白班'
FROM Past_Finished L
JOIN BS_Employee_List E ON E.Id = 8 + L.HeadId % 3;
GO

SET IDENTITY_INSERT QC_NG_Head ON;
INSERT INTO QC_NG_Head (
    Id, BillNo, NGType, NGProcess, NGMan, QCMan, QCDate, NGFail, NGResult, FlowId, ApproveStatus, ApproveBy, ApproveTime,
    QCPrintBy, QCPrintTime, CreateId, CreateBy, CreateTime)
SELECT P.Id, dbo.Past_BillNo('NGH', Made, P.Id), NGType, NGProcess, NGMan, QCMan, Made, NGFail, '返修', 200000 + P.Id,
       '已审核', ApproveBy, Made, CreateBy, Made, CreateId, CreateBy, Made
FROM Past_Contract P
JOIN QC_NG_Head Model ON Model.Id = 1
WHERE Stage >= 5 AND P.Id % 50 = 1;
SET IDENTITY_INSERT QC_NG_Head OFF;

INSERT INTO QC_NG_Line (HeadId, OrderId, OrderNo, LineId, LineNo, NGQty)
SELECT N.Id, H.Id, H.QuoNumber, H.Id * 10 + 1, 1, 1
FROM QC_NG_Head N
JOIN OP_Quotation_Head H ON H.Id = N.Id
WHERE N.Id > 1000;
