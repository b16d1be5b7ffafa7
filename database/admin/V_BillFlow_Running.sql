-- The flows whose bills wait for a decision right now. A rejected bill waits for its submitter instead.
CREATE VIEW V_BillFlow_Running
AS
SELECT Id AS WFID, FlowId
FROM SS_BillFlow_List
WHERE State = '启动' AND dbo.Fn_Bill_Status(TableName, FieldValue) IN ('待审核', '审核中')
