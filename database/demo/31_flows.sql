-- An approval flow for each kind of bill. The administrator is an approver of every step, so that one sign-in is
-- enough to try them all. Rows get their ids in the order of this file.

-- Folders 1 to 3.
INSERT INTO SS_Flow_Work (WorkName, Remark) VALUES
    ('销售', '合同及手工单'), ('采购仓储', '采购、外发及入库'), ('品质', '不良品');

-- Flows 1 to 8.
INSERT INTO SS_Flow_List (HeadId, FlowName, Remark) VALUES
    (1, '销售合同审批', '销售经理审批'),
    (1, '热处理合同审批', '销售经理审批'),
    (1, '手工单审批', '财务审批'),
    (2, '外发单审批', '生产主管审批'),
    (2, '钢材入库审批', '采购员核对'),
    (3, '不良品审批', '品质主管审批'),
    (2, '采购合同审批', '总经理审批'),
    (1, '超授信合同审批', '客户超出授信额度时，加财务及总经理审批');

INSERT INTO SS_Flow_Node (HeadId, Sort, NodeName, ConfirmType, IsWechat)
SELECT Id, 1, '提交人', '自定义审批人', 1 FROM SS_Flow_List ORDER BY Id;

-- Each step is named after the position of its approver. The general manager need not wait for the others.
INSERT INTO SS_Flow_Node (HeadId, Sort, NodeName, IsOverStep, IsWechat) VALUES
    (1, 2, '销售经理', 0, 1),
    (2, 2, '销售经理', 0, 1),
    (3, 2, '会计', 0, 1),
    (4, 2, '生产主管', 0, 1),
    (5, 2, '采购员', 0, 1),
    (6, 2, '品质主管', 0, 1),
    (7, 2, '总经理', 0, 1),
    (8, 2, '销售经理', 0, 1),
    (8, 3, '会计', 0, 1),
    (8, 4, '总经理', 1, 1);

INSERT INTO SS_Flow_Confirm (HeadId, EmpName, EmpCode)
SELECT N.Id, E.EmpName, E.EmpCode
FROM SS_Flow_Node N
JOIN BS_Employee_List E ON E.Position = N.NodeName OR E.Id = 1
WHERE N.Sort > 1
ORDER BY N.Id, E.Id DESC;

-- Form flows 1 to 8, with the ids of their flows.
INSERT INTO SS_FrmFlow_Head (FlowId, FormName, FrmFlowDesc, SortNo) VALUES
    (1, 'Frm_Quotation_Input', '销售合同审批', 1),
    (2, 'Frm_Quotation_Hot_Input', '热处理合同审批', 1),
    (3, 'Frm_Delivery_Hand_Input', '手工单审批', 1),
    (4, 'Frm_Order_Out_Input', '外发单审批', 1),
    (5, 'Frm_Steel_In', '钢材入库审批', 1),
    (6, 'Frm_Defective_Input', '不良品审批', 1),
    (7, 'Frm_Purchase_Input', '采购合同审批', 1),
    (8, 'Frm_Quotation_Input', '超授信合同审批', 2);

INSERT INTO SS_FrmFlow_Line (HeadId, ControlName, Property, DataType, Operator, DataValue, Remark)
VALUES (8, '_授信超额', 'Text', '浮点', '>   大于', '0', '超出授信额度');

UPDATE SS_Menu_List SET FlowType = 2 WHERE FormClass IN (SELECT 'T' + FormName FROM SS_FrmFlow_Head);

UPDATE SS_Flow_Work SET OrgId = 1, CreateId = 1, CreateBy = '管理员';
UPDATE SS_Flow_List SET OrgId = 1, CreateId = 1, CreateBy = '管理员';
UPDATE SS_Flow_Node SET CreateId = 1, CreateBy = '管理员';
UPDATE SS_Flow_Confirm SET CreateId = 1, CreateBy = '管理员';
UPDATE SS_FrmFlow_Head SET OrgId = 1, CreateId = 1, CreateBy = '管理员';
UPDATE SS_FrmFlow_Line SET CreateId = 1, CreateBy = '管理员';
