-- With every fiftieth contract, a plate of each grade is bought. It is received at once unless it was ordered in the
-- last week, and the lines of the next fifty contracts are cut from it.

SET IDENTITY_INSERT Po_Purchase_Head ON;
INSERT INTO Po_Purchase_Head (
    Id, PoNumber, OrgName, SupId, SupNumber, SupName, IsTax, Payment, Currency, DeliveryDate, FlowId, ApproveStatus,
    ApproveBy, ApproveTime, PrintBy, PrintTime, CreateId, CreateBy, CreateTime)
SELECT P.Id, dbo.Past_BillNo('POH', Made, P.Id), OrgName, SupId, SupNumber, SupName, IsTax, Payment, Currency, Sent,
       200000 + P.Id, '已审核', ApproveBy, Made, CreateBy, Made, CreateId, CreateBy, Made
FROM Past_Contract P
JOIN Po_Purchase_Head Model ON Model.Id = 1 + P.Id % 3
WHERE P.Id % 50 = 0;
SET IDENTITY_INSERT Po_Purchase_Head OFF;

-- A purchase line, its receipt line and its piece have the Id of their contract plus that of their grade.
SET IDENTITY_INSERT Po_Purchase_Line ON;
INSERT INTO Po_Purchase_Line (
    Id, HeadId, SteelId, SteelCode, Production, Thick, Width, Length, Qty, PoWeight, MPrice, MUnit, PUnit, Amt)
SELECT H.Id + S.Id, H.Id, S.Id, S.SteelCode, '国产', 100, 1000, 6000, 1, 4710, 14, 'Kg', '件', 4710 * 14
FROM Po_Purchase_Head H
JOIN BS_Steel_List S ON S.Id <= 12
WHERE H.Id > 1000
ORDER BY 1;
SET IDENTITY_INSERT Po_Purchase_Line OFF;

SET IDENTITY_INSERT IV_Steel_In_Head ON;
INSERT INTO IV_Steel_In_Head (
    Id, BillNo, InType, InDate, SupId, SupCode, Po, FlowId, ApproveStatus, ApproveBy, ApproveTime, CreateId, CreateBy,
    CreateTime)
SELECT Id, dbo.Past_BillNo('VI', CreateTime, Id), '采购入库', CreateTime, SupId, SupNumber, PoNumber, 200003 + Id, '已审核',
       '何文斌', CreateTime, 15, '罗春生', CreateTime
FROM Po_Purchase_Head
WHERE Id > 1000 AND CreateTime < DATEADD(DAY, -7, GETDATE());
SET IDENTITY_INSERT IV_Steel_In_Head OFF;

SET IDENTITY_INSERT IV_Steel_In_Line ON;
INSERT INTO IV_Steel_In_Line (
    Id, HeadId, SortNo, SteelId, SteelCode, SteelType, Thick, Width, Length, Qty, Weight, ThWeight, Production, Store,
    Stock, Price, IVNumber, PoNumber, PoLineId)
SELECT L.Id, H.Id, SteelId, SteelId, SteelCode, '板材', Thick, Width, Length, Qty, PoWeight, PoWeight, Production,
       '板材仓', 'A01', MPrice, dbo.Past_BillNo('M', H.CreateTime, L.Id), H.Po, L.Id
FROM IV_Steel_In_Head H
JOIN Po_Purchase_Line L ON L.HeadId = H.Id
WHERE H.Id > 1000;
SET IDENTITY_INSERT IV_Steel_In_Line OFF;

SET IDENTITY_INSERT IV_Steel_On_Hand ON;
INSERT INTO IV_Steel_On_Hand (
    Id, IVId, IVNumber, SteelId, SteelCode, Thick, Width, Length, Qty, Weight, Production, Store, Stock, CreateId,
    CreateBy, CreateTime)
SELECT L.Id, L.Id, IVNumber, SteelId, SteelCode, Thick, Width, Length, Qty, Weight, Production, Store, Stock, CreateId,
       CreateBy, CreateTime
FROM IV_Steel_In_Head H
JOIN IV_Steel_In_Line L ON L.HeadId = H.Id
WHERE H.Id > 1000;
SET IDENTITY_INSERT IV_Steel_On_Hand OFF;
GO

INSERT INTO IV_Steel_On_Hand (
    IVId, ParentId, SteelId, SteelCode, Thick, Width, Length, Qty, Weight, Store, Stock, IsOrder, OrderNo, LineNo, LineId,
    IsActive, CreateId, CreateBy, CreateTime)
SELECT P.Id, P.Id, L.SteelId, L.SteelCode, L.Thick, L.Width, L.Length, L.Qty, L.Weight, P.Store, P.Stock, 1, QuoNumber,
       L.LineNo, L.Id, 0, 8, '赵大勇', DATEADD(HOUR, 48, Made)
FROM Past_Finished L
JOIN IV_Steel_On_Hand P ON P.Id = L.HeadId - L.HeadId % 50 + L.SteelId
WHERE L.SalesType <> '热处理';
GO

-- What is left of a plate is issued after three months.
UPDATE P
SET Weight = P.Weight - (SELECT ISNULL(SUM(Weight), 0) FROM IV_Steel_On_Hand WHERE IVId = P.Id AND Id <> P.Id),
    IsActive = IIF(DATEADD(DAY, 90, CreateTime) < GETDATE(), 0, 1), UpdateId = 15, UpdateBy = '罗春生',
    UpdateTime = DATEADD(DAY, IIF(DATEADD(DAY, 90, CreateTime) < GETDATE(), 90, 3), CreateTime)
FROM IV_Steel_On_Hand P
WHERE P.Id > 1000 AND ParentId = -1;
GO

-- Every twentieth contract goes to a processor, and is back when it is finished.
SET IDENTITY_INSERT AP_ExProd_Head ON;
INSERT INTO AP_ExProd_Head (
    Id, BillNo, ExProdType, OrgId, OrgName, SupId, SupNumber, SupName, SupAliasName, ExProdDate, DeliveryDate, IsTax,
    FlowId, ApproveStatus, ApproveBy, ApproveTime, PrintBy, PrintTime, CreateId, CreateBy, CreateTime)
SELECT P.Id, dbo.Past_BillNo('FH', Made, P.Id), ExProdType, OrgId, OrgName, SupId, SupNumber, SupName, SupAliasName, Made,
       Sent, IsTax, 200000 + P.Id, '已审核', ApproveBy, Made, CreateBy, Made, CreateId, CreateBy, Made
FROM Past_Contract P
JOIN AP_ExProd_Head Model ON Model.Id = 1 + P.Id % 3
WHERE P.Id % 20 = 5 AND Stage >= 4;
SET IDENTITY_INSERT AP_ExProd_Head OFF;

INSERT INTO AP_ExProd_Line (
    HeadId, SortNo, OrderId, OrderNo, LineId, LineNo, CustAliasName, SalesType, Qty, Weight, Price, Unit, LineAmt)
SELECT H.Id, LineNo, H.Id, QuoNumber, L.Id, LineNo, CustAliasName, SalesType, Qty, Weight, 6, 'Kg', Weight * 6
FROM OP_Quotation_Head H
JOIN OP_Quotation_Line L ON L.HeadId = H.Id
WHERE H.Id IN (SELECT Id FROM AP_ExProd_Head WHERE Id > 1000);

SET IDENTITY_INSERT AP_ExProd_CompHead ON;
INSERT INTO AP_ExProd_CompHead (Id, BillNo, OrgId, OrgName, SupId, SupNumber, CreateId, CreateBy, CreateTime)
SELECT H.Id, dbo.Past_BillNo('FRH', Made, H.Id), OrgId, OrgName, SupId, SupNumber, 15, '罗春生', DATEADD(DAY, 4, Made)
FROM AP_ExProd_Head H
JOIN Past_Contract P ON P.Id = H.Id
WHERE Stage >= 5;
SET IDENTITY_INSERT AP_ExProd_CompHead OFF;

INSERT INTO AP_ExProd_CompLine (HeadId, ExLineId, Qty, Weight)
SELECT HeadId, Id, Qty, Weight FROM AP_ExProd_Line WHERE HeadId IN (SELECT Id FROM AP_ExProd_CompHead WHERE Id > 1000);
GO

-- Each payable is paid after two months.
SET IDENTITY_INSERT AP_Account_List ON;
INSERT INTO AP_Account_List (
    Id, BillType, BillId, BillNo, SupId, SupNumber, OrgId, OrgName, BookDate, Qty, Weight, IsTax, Amt, nicAmt, rcAmt,
    nrcAmt, CreateId, CreateBy, CreateTime)
SELECT B.Id, BillType, B.Id, BillNo, SupId, SupCode, O.Id, OrgName, Made, SUM(Qty), SUM(Weight), 1, SUM(Amt), SUM(Amt),
       IIF(DATEADD(DAY, 60, Made) < GETDATE(), SUM(Amt), 0), IIF(DATEADD(DAY, 60, Made) < GETDATE(), 0, SUM(Amt)),
       15, '罗春生', Made
FROM (SELECT H.Id, '钢材入库' AS BillType, BillNo, SupId, SupCode, CreateTime AS Made, Qty, Weight, Weight * Price AS Amt
      FROM IV_Steel_In_Head H
      JOIN IV_Steel_In_Line L ON L.HeadId = H.Id
      UNION ALL
      SELECT H.Id, '外发回货', BillNo, SupId, SupNumber, CreateTime, Qty, Weight, Amt
      FROM AP_ExProd_CompHead H
      JOIN V_ExProd_Return L ON L.HeadId = H.Id) B
JOIN BS_Org_List O ON O.Id = 1
WHERE B.Id > 1000
GROUP BY B.Id, BillType, BillNo, SupId, SupCode, O.Id, OrgName, Made;
SET IDENTITY_INSERT AP_Account_List OFF;

SET IDENTITY_INSERT AP_Receipt_Head ON;
INSERT INTO AP_Receipt_Head (
    Id, OrgId, SupId, SupNumber, rcType, rcDate, rcAmt, rcBank, PaymentType, CreateId, CreateBy, CreateTime)
SELECT Id, OrgId, SupId, SupNumber, '货款', DATEADD(DAY, 60, BookDate), rcAmt, '中国工商银行东莞长安支行', '银行',
       16, '林秀英', DATEADD(DAY, 60, CreateTime)
FROM AP_Account_List
WHERE Id > 1000 AND rcAmt <> 0;
SET IDENTITY_INSERT AP_Receipt_Head OFF;

INSERT INTO AP_Receipt_Line (HeadId, BookId, rcAmt) SELECT Id, Id, rcAmt FROM AP_Receipt_Head WHERE Id > 1000;
