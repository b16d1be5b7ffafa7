-- Defect bills: 1 to 3 are approved, one for each treatment; 4 waits for approval, and 5 is a draft.

DECLARE @Bills TABLE (
    N INT, QuoId INT, Age INT, Type NVARCHAR(20), Result NVARCHAR(10), Loss DECIMAL(15, 2), Fail NVARCHAR(100),
    Cause NVARCHAR(100));
INSERT INTO @Bills (N, QuoId, Age, Type, Result, Loss, Fail, Cause) VALUES
    (1, 61, 6, '内部超差', '换料', 120, '厚度加工偏小0.5mm，无法修复', '对刀有误，首件未检'),
    (2, 62, 5, '内部超差', '返修', 30, '侧面垂直度超差0.08mm', '装夹时垫块有铁屑'),
    (3, 56, 3, '外部超差', '放行', 0, '表面有轻微划痕，客户同意接收', '搬运时未垫纸板'),
    (4, 61, 1, '内部超差', '返修', 20, '倒角漏加工', '未核对加工单'),
    (5, 62, 0, '外部超差', '换料', 85.5, '长度短2mm', '看错图纸尺寸');

DECLARE @N INT = 1, @Number NVARCHAR(20), @Date DATETIME, @QuoId INT, @WFID INT, @IsFinal BIT, @RInt INT,
        @RValue NVARCHAR(500), @Process NVARCHAR(50), @Code NVARCHAR(20), @Name NVARCHAR(50);
WHILE @N <= 5
BEGIN
    SELECT @Date = dbo.Demo_Time(Age, N * 83), @QuoId = QuoId FROM @Bills WHERE N = @N;
    EXEC Demo_Number 'QH', '不良品单', @Date, @Number OUTPUT;
    INSERT INTO QC_NG_Line (HeadId, OrderId, OrderNo, LineId, LineNo, NGQty)
    SELECT @N, H.Id, H.QuoNumber, L.Id, L.LineNo, 1
    FROM OP_Quotation_Head H
    JOIN OP_Quotation_Line L ON L.HeadId = H.Id
    WHERE H.Id = @QuoId AND (L.LineNo = IIF(@N <= 3, 1, 3) OR (@N = 1 AND L.LineNo = 2))
    ORDER BY L.LineNo;

    -- The last one to work on the piece answers for it.
    SELECT @Process = '铣磨', @Code = '10008', @Name = '孙海涛';
    SELECT TOP 1 @Process = ProcessName, @Code = ScanCode, @Name = ScanName
    FROM WM_Process_Data
    WHERE LineId IN (SELECT LineId FROM QC_NG_Line WHERE HeadId = @N)
    ORDER BY Id DESC;

    INSERT INTO QC_NG_Head (
        BillNo, NGType, NGProcess, NGCode, NGMan, NGManagerCode, NGManager, QCCode, QCMan, QCDate, LostMoney, NGFail,
        NGCause, NGResult, CreateId, CreateBy, CreateTime)
    SELECT @Number, Type, @Process, @Code, @Name, '10006', '刘建国', '10010', '周敏', @Date, Loss, Fail, Cause, Result,
           7, '刘建国', @Date
    FROM @Bills
    WHERE N = @N;

    IF @N <= 4
    BEGIN
        EXEC Sp_BillFlow_Start 'TFrm_Defective_Input', 'QC_NG_Head', 'BillNo', @Number, '不良品录入',
            6, '不良品审批', '', 1, 7, @WFID OUTPUT;
        UPDATE QC_NG_Head
        SET FlowId = @WFID, ApproveStatus = '待审核', SubmitId = CreateId, SubmitBy = CreateBy, SubmitTime = @Date
        WHERE Id = @N;
    END
    IF @N <= 3
    BEGIN
        EXEC Sp_BillConfirm @WFID, '10010', 0, 0, 0, '同意', 'PC', @IsFinal OUTPUT, @RInt OUTPUT, @RValue OUTPUT;
        IF @RInt <> 0 THROW 50000, @RValue, 1;
        EXEC Sp_QC_Salary @N, @Number, 11, '周敏', @RInt OUTPUT, @RValue OUTPUT;
    END
    SET @N += 1;
END
GO

-- Booking has made the certificates that contracts ask for. Two customers wanted one for a note afterwards.
DECLARE @N INT = 60, @Number NVARCHAR(20), @Made NVARCHAR(20), @RInt INT, @RValue NVARCHAR(500);
WHILE @N <= 61
BEGIN
    SELECT @Number = DeliveryNo FROM DV_Delivery_Head WHERE Id = @N;
    EXEC Sp_QC_Certificate_Make 1, 'H', @Number, 11, '周敏', 0, 1, @Made OUTPUT, @RInt OUTPUT, @RValue OUTPUT;
    IF @RInt <> 0 THROW 50000, @RValue, 1;
    SET @N += 1;
END

UPDATE H
SET fSteelCode = L.SteelCode, fStove = CONCAT('24B', 10500 + H.Id * 37), fThick = 120, fWidth = 610, fLength = 2800,
    fQty = 1, fDeliveryStatus = IIF(E.Value LIKE '%HRC', '预硬化', '软化退火'), fHardness = E.Value
FROM QC_Certificate_Head H
JOIN QC_Certificate_Line L ON L.HeadId = H.Id AND L.LineNo = 1
JOIN QC_Certificate_Element E ON E.HeadId = H.Id AND E.SteelId = L.SteelId AND E.Element = '硬度'
WHERE H.QuoId <= 63;

UPDATE QC_Certificate_Head
SET PrintId = 11, PrintBy = '周敏', PrintTime = CreateTime, LastPrintId = 11, LastPrintBy = '周敏',
    LastPrintTime = CreateTime
WHERE QuoId BETWEEN 1 AND 62 OR DeliveryId = 60;

-- The customers who want an inspection report have had it with every delivery.
UPDATE BS_Customer_List SET IsFQC = 1 WHERE CustNumber IN ('K0001', 'K0006');
UPDATE OP_Quotation_Head
SET FQCPrintId = 11, FQCPrintBy = '周敏', FQCPrintTime = BookTime
WHERE Id <= 65 AND CustId IN (SELECT Id FROM BS_Customer_List WHERE IsFQC = 1);
