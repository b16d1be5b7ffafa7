-- The guarded buttons of all windows. In a real installation they enter the catalogue when an administrator first
-- opens a window, and are then granted by hand; the demo is ready for use at once.
-- The test Demo.GrantsEveryGuardedButtonFromTheStart prints the lines that this list lacks.

DECLARE @Buttons TABLE (
    FormName NVARCHAR(100), FormDesc NVARCHAR(100), ActionName NVARCHAR(100), ActionDesc NVARCHAR(100));

INSERT INTO @Buttons VALUES ('Frm_Sales_Price', '销售价目表', 'btnMNew', '新 增(&N)*');
INSERT INTO @Buttons VALUES ('Frm_Sales_Price', '销售价目表', 'btnMEdit', '编 辑(&E)*');
INSERT INTO @Buttons VALUES ('Frm_Sales_Price', '销售价目表', 'btnMDelete', '删 除(&C)*');
INSERT INTO @Buttons VALUES ('Frm_Sales_LowPrice', '单价范围表', 'btnMEdit', '编 辑(&E)*');
INSERT INTO @Buttons VALUES ('Frm_Customer_List', '客户信息', 'btnEdit', '修改');
INSERT INTO @Buttons VALUES ('Frm_Customer_List', '客户信息', 'btnDelete', '删除');
INSERT INTO @Buttons VALUES ('Frm_Purchase_Qry', '采购合同查询', 'muBack', '采购合同反审*');
INSERT INTO @Buttons VALUES ('Frm_Purchase_Print', '采购合同列印', 'chkReprint', '重印*');
INSERT INTO @Buttons VALUES ('Frm_Order_Out_Qry', '外发清单查询', 'muCancel', '取消外发*');
INSERT INTO @Buttons VALUES ('Frm_Order_Out_ReturnQry', '外发回货清单', 'btnCancel', '取 消(&D)*');
INSERT INTO @Buttons VALUES ('Frm_Quotation_Print', '销售合同列印', 'chkReprint', '重印*');
INSERT INTO @Buttons VALUES ('Frm_Quotation_Booked', '合同下单确认', 'btnEdit', '修改确认(&R)*');
INSERT INTO @Buttons VALUES ('Frm_Quotation_Booked_Qry', '下单统计报表', 'btnEdit', '修改(&E)*');
INSERT INTO @Buttons VALUES ('Frm_Quotation_Booked_Qry', '下单统计报表', 'muDelete', '整单删除(&D)*');
INSERT INTO @Buttons VALUES ('Frm_Order_Complete', '订单完工核销', 'chkVerify', '不校验重量*');
INSERT INTO @Buttons VALUES ('Frm_KL_Complete', '开料过磅核销', 'chkVerify', '不校验重量*');
INSERT INTO @Buttons VALUES ('Frm_Order_Complete_Qry', '完工数据查询', 'btnCancel', '取 消(&C)*');
INSERT INTO @Buttons VALUES ('Frm_KL_Complete_Qry', '开料过磅查询', 'btnCancel', '取 消(&C)*');
INSERT INTO @Buttons VALUES ('Frm_Order_UnComp', '在制品查询', 'btnDelete', '取 消(&C)*');
INSERT INTO @Buttons VALUES ('Frm_Order_Qry', '订单统计报表', 'btnEdit', '修改(&E)*');
INSERT INTO @Buttons VALUES ('Frm_Order_Qry', '订单统计报表', 'muDelete', '整单删除(&D)*');
INSERT INTO @Buttons VALUES ('Frm_Account_ChkReport', '应收对账报表', 'pmUpload', '重传对账回签');
INSERT INTO @Buttons VALUES ('Frm_Account_Receipt_Qry', '应收收款查询', 'btnCancel', '取消');
INSERT INTO @Buttons VALUES ('Frm_Account_Tax_Qry', '应收开票查询', 'pmCancel', '取消发票登记');
INSERT INTO @Buttons VALUES ('Frm_Payable_Receipt_Qry', '应付付款查询', 'btnCancel', '取消');
INSERT INTO @Buttons VALUES ('Frm_Process_Data', '员工扫描数据', 'muEdit', '修改参数');
INSERT INTO @Buttons VALUES ('Frm_Process_Data', '员工扫描数据', 'muDelete', '取消数据');
INSERT INTO @Buttons VALUES ('Frm_Wage_List', '工资单查询', 'btnExport', '导出');
INSERT INTO @Buttons VALUES ('Frm_Wage_List', '工资单查询', 'btnImport', '导入');
INSERT INTO @Buttons VALUES ('Frm_Order_Print', '加工单列印', 'chkReprint', '重印*');
INSERT INTO @Buttons VALUES ('Frm_Order_Print', '加工单列印', 'btnEdit', '修 改(&E)*');
INSERT INTO @Buttons VALUES ('Frm_Order_Print', '加工单列印', 'muDelete', '取消订单*');
INSERT INTO @Buttons VALUES ('Frm_Defective_Qry', '不良品查询', 'muAdjust', '反审不良单*');
INSERT INTO @Buttons VALUES ('Frm_Certificate_Report', '材质证明书', 'chkReprint', '重印*');
INSERT INTO @Buttons VALUES ('Frm_Check_Report', '品质检测报告', 'chkReprint', '重印*');
INSERT INTO @Buttons VALUES ('Frm_Steel_In_Qry', '钢材入库查询', 'muEdit', '修改信息*');
INSERT INTO @Buttons VALUES ('Frm_Steel_In_Qry', '钢材入库查询', 'muDelete', '取消库存*');
INSERT INTO @Buttons VALUES ('Frm_Steel_On_Hand', '钢材实时库存', 'chkPrice', '显示单价*');
INSERT INTO @Buttons VALUES ('Frm_Steel_On_Hand', '钢材实时库存', 'muDelete', '钢材差异出库*');
INSERT INTO @Buttons VALUES ('Frm_Steel_Out_Qry', '钢材出库追溯', 'btnCancel', '取消出库(&C)*');
INSERT INTO @Buttons VALUES ('Frm_Delivery_Make', '物流发运确认', 'muEdit', '修改销售合同*');
INSERT INTO @Buttons VALUES ('Frm_Delivery_Print', '送货单列印', 'chkRePrint', '重印*');
INSERT INTO @Buttons VALUES ('Frm_Delivery_Print', '送货单列印', 'btnEdit', '修改(&E)*');
INSERT INTO @Buttons VALUES ('Frm_Delivery_Print', '送货单列印', 'muDelete', '删除送货单*');

INSERT INTO SS_Action_List (FormName, FormDesc, ActionName, ActionDesc, CreateId, CreateBy)
SELECT FormName, FormDesc, ActionName,
    REPLACE(REPLACE(LEFT(ActionDesc, CHARINDEX('(', ActionDesc + '(') - 1), ' ', ''), '*', ''), -- the bare caption
    1, '管理员'
FROM @Buttons;

-- The administrator gets them all, every other role those of the windows that it may open.
INSERT INTO SS_Action_Grant (GroupId, ActionId, CreateId, CreateBy)
SELECT R.Id, A.Id, 1, '管理员'
FROM SS_User_Group R
JOIN SS_Action_List A ON R.GroupCode = 'Admin' OR EXISTS (
    SELECT 1 FROM SS_Menu_Grant G JOIN SS_Menu_List M ON M.Id = G.MenuId
    WHERE G.GroupId = R.Id AND M.MenuName = A.FormDesc);
