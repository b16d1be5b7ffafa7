-- Hand bills: 1 is approved and its note waits to be printed, 2 and 3 wait for approval, 4 is a draft.

DECLARE @Bills TABLE (N INT, CustId INT, BillType NVARCHAR(20), Age INT, Remark NVARCHAR(100));
INSERT INTO @Bills (N, CustId, BillType, Age, Remark) VALUES
    (1, 8, '退货单', 2, '客户改模，退回未加工的光板'),
    (2, 3, '送货单', 1, '客户上门选购余料'),
    (3, 9, '调账单', 1, '上月运费由我方承担'),
    (4, 6, '异议单', 0, '板面有砂孔，协商折让');

DECLARE @N INT = 1, @Number NVARCHAR(20), @Date DATETIME;
WHILE @N <= 4
BEGIN
    SELECT @Date = dbo.Demo_Time(Age, N * 71) FROM @Bills WHERE N = @N;
    EXEC Demo_Number 'HH', '手工单', @Date, @Number OUTPUT;
    INSERT INTO DV_Delivery_Hand_Head (
        BillNo, BillType, OrgId, OrgName, CustId, CustNumber, CustName, CustAliasName, CustLevel, PaymentType,
        WeightDigit, SalesMan, DeliveryDate, DeliveryType, DeliveryRoute, DeliveryRemark, Remark, IsTax,
        CreateId, CreateBy, CreateTime)
    SELECT @Number, B.BillType, 1, OrgName, C.Id, CustNumber, CustName, CustAliasName, CustLevel, PaymentType,
           WeightDigit, SalesMan, @Date, DeliveryType, Route, DeliveryRemark, B.Remark, IsTax, 6, '黄丽华', @Date
    FROM @Bills B
    JOIN BS_Customer_List C ON C.Id = B.CustId
    WHERE B.N = @N;
    SET @N += 1;
END

INSERT INTO DV_Delivery_Hand_Line (
    HeadId, SortNo, SteelId, SteelCode, SteelDesc, Thick, Width, Length, Qty, IsHandWt, Weight, Price, Unit, PPrice,
    PUnit, LineAmt, Remark) VALUES
    (1, 1, 1, 'P20', '光板退回', 40, 200, 300, 2, 0, 37.68, 12, 'Kg', 0, '件', 452.16, ''),
    (1, 2, 2, '718H', '光板退回', 30, 150, 200, 1, 0, 7.07, 18, 'Kg', 0, '件', 127.26, ''),
    (2, 1, 11, '45#', '余料', 50, 120, 250, 4, 0, 47.1, 5.5, 'Kg', 8, '件', 291.05, '锯平两端'),
    (2, 2, 10, 'Cr12MoV', '余料', 80, 0, 160, 3, 1, 18.6, 16, 'Kg', 0, '件', 297.6, '按磅重'),
    (3, 1, 0, '', '运费减免', 0, 0, 0, 0, 0, 0, 0, 'Kg', 0, '件', -180, ''),
    (4, 1, 4, 'S136', '质量折让', 35, 180, 260, 1, 0, 12.78, -6, 'Kg', 0, '件', -76.68, '砂孔两处');
GO

DECLARE @N INT = 1, @Number NVARCHAR(20), @WFID INT, @IsFinal BIT, @RInt INT, @RValue NVARCHAR(500);
WHILE @N <= 3
BEGIN
    SELECT @Number = BillNo FROM DV_Delivery_Hand_Head WHERE Id = @N;
    EXEC Sp_BillFlow_Start 'TFrm_Delivery_Hand_Input', 'DV_Delivery_Hand_Head', 'BillNo', @Number, '手工单',
        3, '手工单审批', '', 1, 6, @WFID OUTPUT;
    UPDATE DV_Delivery_Hand_Head
    SET FlowId = @WFID, ApproveStatus = '待审核', SubmitId = CreateId, SubmitBy = CreateBy, SubmitTime = CreateTime
    WHERE Id = @N;

    IF @N = 1
    BEGIN
        EXEC Sp_BillConfirm @WFID, '10015', 0, 0, 0, '同意', 'PC', @IsFinal OUTPUT, @RInt OUTPUT, @RValue OUTPUT;
        EXEC Sp_Delivery_Make2 1, 'H', @N, @Number, 0, 0, 16, '林秀英', 2, @RInt OUTPUT, @RValue OUTPUT;
        IF @RInt <> 0 THROW 50000, @RValue, 1;
    END
    SET @N += 1;
END
