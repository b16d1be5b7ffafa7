-- Purchase contracts. Contract N gets the id N:
--
--     1 to 7  approved and printed     10  waiting for approval     12  a draft
--     8, 9    approved                 11  rejected

-- Submits a purchase contract, an outsourcing order or a steel receipt at @Date, and lets employee @Approver decide.
-- Without an approver it stays waiting.
CREATE PROCEDURE Demo_Submit
    @FormClass NVARCHAR(100), @Table NVARCHAR(50), @Field NVARCHAR(50), @BillType NVARCHAR(50), @Number NVARCHAR(20),
    @Date DATETIME, @Approver NVARCHAR(20), @Objection NVARCHAR(50)
AS
BEGIN
    DECLARE @Flow INT, @FlowName NVARCHAR(100), @WFID INT, @IsFinal BIT, @RInt INT, @RValue NVARCHAR(500),
            @IsReject BIT = IIF(@Objection = '', 0, 1), @Opinion NVARCHAR(50) = IIF(@Objection = '', '同意', @Objection);
    DECLARE @Submitter INT = IIF(@Table = 'IV_Steel_In_Head', 15, 14);
    SELECT @Flow = FlowId, @FlowName = FrmFlowDesc FROM SS_FrmFlow_Head WHERE 'T' + FormName = @FormClass;
    EXEC Sp_BillFlow_Start @FormClass, @Table, @Field, @Number, @BillType, @Flow, @FlowName, '', 1, @Submitter,
        @WFID OUTPUT;

    UPDATE Po_Purchase_Head
    SET FlowId = @WFID, ApproveStatus = '待审核', SubmitId = CreateId, SubmitBy = CreateBy, SubmitTime = @Date
    WHERE PoNumber = @Number;
    UPDATE AP_ExProd_Head
    SET FlowId = @WFID, ApproveStatus = '待审核', SubmitId = CreateId, SubmitBy = CreateBy, SubmitTime = @Date
    WHERE BillNo = @Number;
    UPDATE IV_Steel_In_Head
    SET FlowId = @WFID, ApproveStatus = '待审核', SubmitId = CreateId, SubmitBy = CreateBy, SubmitTime = @Date
    WHERE BillNo = @Number;

    IF @Approver <> ''
    BEGIN
        EXEC Sp_BillConfirm @WFID, @Approver, 0, @IsReject, 0, @Opinion, 'PC',
            @IsFinal OUTPUT, @RInt OUTPUT, @RValue OUTPUT;
        IF @RInt <> 0 THROW 50000, @RValue, 1;
    END

    UPDATE Po_Purchase_Head SET ApproveTime = @Date WHERE PoNumber = @Number AND ApproveTime IS NOT NULL;
    UPDATE AP_ExProd_Head SET ApproveTime = @Date WHERE BillNo = @Number AND ApproveTime IS NOT NULL;
    UPDATE IV_Steel_In_Head SET ApproveTime = @Date WHERE BillNo = @Number AND ApproveTime IS NOT NULL;
    UPDATE SS_BillFlow_List SET SubmitTime = @Date WHERE Id = @WFID;
    UPDATE SS_BillFlow_Confirm SET ConfirmTime = @Date WHERE HeadId = @WFID AND ConfirmTime IS NOT NULL;
    UPDATE SS_BillFlow_Confirm_History SET ConfirmTime = @Date WHERE HeadId = @WFID;
END
GO

DECLARE @Plan TABLE (N INT PRIMARY KEY, Age INT, SupId INT, ShipId INT, Remark NVARCHAR(100));
INSERT INTO @Plan VALUES
    (1, 150, 1, 6, ''), (2, 120, 2, 6, ''), (3, 92, 3, 0, ''), (4, 63, 1, 6, ''), (5, 41, 2, 6, '随货附探伤报告'),
    (6, 24, 3, 0, ''), (7, 12, 1, 6, ''), (8, 5, 2, 6, '随货附材质证明及探伤报告'), (9, 2, 3, 0, '上午送达'),
    (10, 1, 1, 6, '补充常用规格'), (11, 1, 2, 0, ''), (12, 0, 3, 0, '');

DECLARE @N INT = 1, @Date DATETIME, @Number NVARCHAR(20);
WHILE @N <= 12
BEGIN
    SELECT @Date = dbo.Demo_Time(Age, N * 41) FROM @Plan WHERE N = @N;
    EXEC Sp_Get_BillNo 1, '采购类', '采购单号', 'POH', 1, 0, 14, @Number OUTPUT;
    INSERT INTO Po_Purchase_Head (
        PoNumber, OrgName, SupId, SupNumber, SupName, IsTax, Payment, Currency, DeliveryType, DeliveryDate,
        ShipId, ShipNumber, ShipName, ShipPrice, ShipTax, Remark, CreateId, CreateBy, CreateTime)
    SELECT STUFF(@Number, 4, 6, CONVERT(CHAR(6), @Date, 12)), O.OrgName, S.Id, S.SupNumber, S.SupName, 1, S.PaymentType,
           '人民币', IIF(C.Id IS NULL, '供方送货', '汽运到厂'), DATEADD(DAY, 10, @Date),
           P.ShipId, ISNULL(C.SupNumber, ''), ISNULL(C.SupName, ''), IIF(C.Id IS NULL, 0, 0.35),
           IIF(C.Id IS NULL, 0, 1), P.Remark, 14, '何文斌', @Date
    FROM @Plan P
    JOIN BS_Org_List O ON O.Id = 1
    JOIN BS_Supplier_List S ON S.Id = P.SupId
    LEFT JOIN BS_Supplier_List C ON C.Id = P.ShipId
    WHERE P.N = @N;
    SET @N += 1;
END
GO

-- Two plates and a round bar each, of the grades in turn, at seven tenths of the list price.
WITH Drawn AS (
    SELECT H.Id AS HeadId, H.SupId, P.No, 1 + ((H.Id - 1) * 3 + P.No - 1) % 12 AS SteelId,
           (H.Id * 7 + P.No * 3) % 5 AS Lot
    FROM Po_Purchase_Head H
    CROSS JOIN (VALUES (1), (2), (3)) P (No)
)
INSERT INTO Po_Purchase_Line (
    HeadId, SteelId, SteelCode, Production, Thick, Width, Length, Qty, MPrice, MUnit, PUnit, DeliveryStatus)
SELECT HeadId, SteelId, S.SteelCode, CASE SupId WHEN 1 THEN '东北' WHEN 2 THEN '湖北' ELSE '国产' END,
       IIF(No = 3, 100, 40) + Lot * 10, IIF(No = 3, 0, 410 + Lot % 3 * 100), IIF(No = 3, 3000, 2000), 2 + Lot % 2 * 2,
       (SELECT ROUND(MIN(PriceTax) * 0.7, 1) FROM BS_Steel_Price WHERE SteelId = S.Id AND CustId = 0), 'Kg', '件',
       IIF(S.TypeId = 1, '预硬', '退火')
FROM Drawn
JOIN BS_Steel_List S ON S.Id = SteelId
ORDER BY HeadId, No;

UPDATE Po_Purchase_Line
SET PoWeight = ROUND(IIF(Width = 0, Thick * 0.785e0, Width) * Thick * Length * 7.85 * Qty / 1000000, 0);

-- One is bought to size, for a line of a sales contract.
INSERT INTO Po_Purchase_Line (
    HeadId, SteelId, SteelCode, Production, Thick, ThickAdd, Width, WidthAdd, Length, LengthAdd, Qty, PoWeight,
    MPrice, MUnit, PPrice, PUnit, Hardness, Tolerance, QuoId, QuoNumber, LineId, LineNo)
SELECT 9, L.SteelId, L.SteelCode, L.Production, L.Thick, L.ThickAdd, L.Width, L.WidthAdd, L.Length, L.LengthAdd, L.Qty,
       L.Weight, ROUND(L.MPrice * 0.8, 1), 'Kg', 15, '件', L.Hardness, L.Tolerance, H.Id, H.QuoNumber, L.Id, L.LineNo
FROM OP_Quotation_Head H
JOIN OP_Quotation_Line L ON L.HeadId = H.Id
WHERE H.Id = 73 AND L.LineNo = 1;

UPDATE Po_Purchase_Line SET Amt = ROUND(MPrice * PoWeight, 2) + PPrice * Qty;
GO

DECLARE @N INT = 1, @Number NVARCHAR(20), @Date DATETIME, @Approver NVARCHAR(20), @Objection NVARCHAR(50);
WHILE @N <= 11
BEGIN
    SELECT @Number = PoNumber, @Date = CreateTime, @Approver = IIF(Id = 10, '', '10001'),
           @Objection = IIF(Id = 11, '单价偏高，请再比价', '')
    FROM Po_Purchase_Head
    WHERE Id = @N;
    EXEC Demo_Submit 'TFrm_Purchase_Input', 'Po_Purchase_Head', 'PoNumber', '采购合同', @Number, @Date,
        @Approver, @Objection;
    SET @N += 1;
END

UPDATE Po_Purchase_Head SET PrintId = CreateId, PrintBy = CreateBy, PrintTime = ApproveTime WHERE Id <= 7;
