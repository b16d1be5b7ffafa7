-- The approval flow of every bill. Each has the submitter and one step, on which the first of its people decides.

SET IDENTITY_INSERT SS_BillFlow_List ON;
INSERT INTO SS_BillFlow_List (
    Id, FlowId, FlowName, SubmitCode, SubmitBy, SubmitTime, State, FormClass, TableName, FieldName, FieldValue, OrgId,
    BillType)
SELECT B.FlowId, F.FlowId, F.FlowName, F.SubmitCode, F.SubmitBy, B.CreateTime,
       IIF(B.ApproveStatus = '已审核', '已完成', '启动'), F.FormClass, F.TableName, F.FieldName, B.BillNo, 1, F.BillType
FROM (SELECT FlowId, IIF(IsFromCust = 1, 2, 1) AS Kind, QuoNumber AS BillNo, ApproveStatus, CreateTime
      FROM OP_Quotation_Head
      UNION ALL SELECT FlowId, 3, BillNo, ApproveStatus, CreateTime FROM DV_Delivery_Hand_Head
      UNION ALL SELECT FlowId, 4, BillNo, ApproveStatus, CreateTime FROM AP_ExProd_Head
      UNION ALL SELECT FlowId, 5, BillNo, ApproveStatus, CreateTime FROM IV_Steel_In_Head
      UNION ALL SELECT FlowId, 6, BillNo, ApproveStatus, CreateTime FROM QC_NG_Head
      UNION ALL SELECT FlowId, 7, PoNumber, ApproveStatus, CreateTime FROM Po_Purchase_Head) B
JOIN SS_BillFlow_List F ON F.FlowId = B.Kind
WHERE B.FlowId > 1000 AND F.Id IN (SELECT MIN(Id) FROM SS_BillFlow_List GROUP BY FlowId)
ORDER BY 1;
SET IDENTITY_INSERT SS_BillFlow_List OFF;
GO

INSERT INTO SS_BillFlow_Confirm (HeadId, NodeId, EmpCode, EmpName, State, ConfirmTime)
SELECT F.Id, N.Id, ISNULL(P.EmpCode, F.SubmitCode), ISNULL(P.EmpName, F.SubmitBy),
       IIF(N.Sort = 1 OR (F.State = '已完成' AND P.EmpName <> '管理员'), 1, 0),
       IIF(N.Sort = 1 OR (F.State = '已完成' AND P.EmpName <> '管理员'), F.SubmitTime, NULL)
FROM SS_BillFlow_List F
JOIN SS_Flow_Node N ON N.HeadId = F.FlowId
LEFT JOIN SS_Flow_Confirm P ON P.HeadId = N.Id
WHERE F.Id > 1000
ORDER BY F.Id, N.Sort, P.Id;
GO

CREATE VIEW Past_Approver
AS
SELECT F.*, C.NodeId, C.EmpCode, C.EmpName, C.ConfirmTime
FROM SS_BillFlow_List F
JOIN SS_BillFlow_Confirm C ON C.HeadId = F.Id
JOIN SS_Flow_Node N ON N.Id = C.NodeId
WHERE F.Id > 1000 AND N.Sort = 2
GO

INSERT INTO SS_BillFlow_Confirm_History (HeadId, EmpName, EmpCode, ConfirmOperate, ConfirmOpinions, ConfirmTime)
SELECT Id, EmpName, EmpCode, '同意', '同意', ConfirmTime FROM Past_Approver WHERE ConfirmTime IS NOT NULL;

INSERT INTO SS_BillFlow_Self (
    HeadId, NodeId, FormClass, TableName, FieldName, FieldValue, State, BillType, BillNo, PreUser, EmpCode, EmpName,
    ReceiveTime, OrgId)
SELECT Id, NodeId, FormClass, TableName, FieldName, FieldValue, '待审核', BillType, FieldValue, SubmitBy, EmpCode, EmpName,
       SubmitTime, OrgId
FROM Past_Approver;

INSERT INTO SS_BillFlow_Msg (
    HeadId, NodeId, FlowName, IsComplete, FromEmpCode, FromEmpName, ToEmpCode, ToEmpName, BillType, BillNo, CreateTime,
    ConfirmStatus)
SELECT Id, NodeId, FlowName, IIF(State = '已完成', 1, 0), SubmitCode, SubmitBy, EmpCode, EmpName, BillType, FieldValue,
       SubmitTime, IIF(State = '已完成', 1, 0)
FROM Past_Approver;
