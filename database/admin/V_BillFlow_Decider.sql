-- Who may decide on which running flow right now, one row per pending SS_BillFlow_Confirm row: the approvers of the
-- current step, its deputies when the step allows them alongside, and everybody on a later step that may decide ahead.
-- A rejection voids the submitter's own row, which halts the flow until the bill is submitted again.
CREATE VIEW V_BillFlow_Decider
AS
SELECT C.Id AS ConfirmId, C.HeadId AS WFID, C.NodeId, C.EmpCode, C.EmpName, C.IsAgent, N.Sort,
    N.Sort - F.Process AS StepsAhead
FROM SS_BillFlow_List F
JOIN SS_BillFlow_Confirm C ON C.HeadId = F.Id
JOIN SS_Flow_Node N ON N.Id = C.NodeId
WHERE F.State <> '已完成' AND C.State <> 1 AND C.EmpCode <> ''
    AND ((N.Sort = F.Process AND (C.IsAgent = 0 OR N.IsSync = 1)) OR (N.Sort > F.Process AND N.IsOverStep = 1))
    AND NOT EXISTS (
        SELECT 1
        FROM SS_BillFlow_Confirm S
        JOIN SS_Flow_Node SN ON SN.Id = S.NodeId
        WHERE S.HeadId = F.Id AND SN.Sort = 1 AND S.State <> 1)
