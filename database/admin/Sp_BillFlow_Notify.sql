-- Writes the notices for the people of one step of a running flow, if that step wants notices. Its deputies get one
-- when they may decide alongside the approvers, or with @AllDeputies. @FlowName replaces the flow's description.
CREATE PROCEDURE Sp_BillFlow_Notify
    @WFID INT,
    @Sort INT,
    @Text NVARCHAR(500) = '',
    @FlowName NVARCHAR(500) = NULL,
    @AllDeputies BIT = 0
AS
BEGIN
    INSERT INTO SS_BillFlow_Msg (HeadId, NodeId, MsgTitle, FlowName, MsgText, FromEmpCode, FromEmpName, ToEmpCode,
        ToEmpName, BillType, BillNo, IsAgent)
    SELECT F.Id, N.Id, F.BillType + '审批', ISNULL(@FlowName, F.Remark), @Text, F.SubmitCode, F.SubmitBy, C.EmpCode,
        C.EmpName, F.BillType, F.FieldValue, C.IsAgent
    FROM SS_BillFlow_List F
    JOIN SS_BillFlow_Confirm C ON C.HeadId = F.Id
    JOIN SS_Flow_Node N ON N.Id = C.NodeId
    WHERE F.Id = @WFID AND N.Sort = @Sort AND N.IsWechat = 1 AND (C.IsAgent = 0 OR N.IsSync = 1 OR @AllDeputies = 1)
    ORDER BY C.Id;
END
