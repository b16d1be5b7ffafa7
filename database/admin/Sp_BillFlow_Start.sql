-- Makes the running flow of a bill that employee @EmpId submits: a copy of flow @FlowId with its people, and the to-do
-- rows and notices of its first approvers. @FlowId 0 makes a plain confirmation, which has none of these.
-- The caller puts @WFID into the FlowId of the bill head, and sets its state, in the same transaction.
CREATE PROCEDURE Sp_BillFlow_Start
    @FormClass NVARCHAR(100),
    @TableName NVARCHAR(50),
    @FieldName NVARCHAR(50),
    @BillNo NVARCHAR(50),
    @BillType NVARCHAR(50),
    @FlowId INT,
    @FlowName NVARCHAR(100),
    @Description NVARCHAR(500),
    @OrgId INT,
    @EmpId INT,
    @WFID INT OUTPUT
AS
BEGIN
    DECLARE @EmpCode NVARCHAR(20), @EmpName NVARCHAR(50);

    BEGIN TRANSACTION;

    SELECT @EmpCode = EmpCode, @EmpName = EmpName FROM BS_Employee_List WHERE Id = @EmpId;
    IF @FlowId <> 0 AND NOT EXISTS (SELECT 1 FROM SS_Flow_Node WHERE HeadId = @FlowId AND Sort = 2)
        THROW 50000, '该流程没有设定审批节点，不能提交！', 1;

    IF @FlowId = 0
        DELETE FROM SS_BillFlow_List
        WHERE FieldValue = @BillNo AND FormClass = @FormClass AND TableName = @TableName AND FlowId = 0;

    INSERT INTO SS_BillFlow_List (FlowId, FlowName, SubmitCode, SubmitBy, FormClass, TableName, FieldName, FieldValue,
        Remark, OrgId, BillType)
    VALUES (@FlowId, @FlowName, @EmpCode, @EmpName, @FormClass, @TableName, @FieldName, @BillNo, @Description, @OrgId,
        @BillType);
    SET @WFID = SCOPE_IDENTITY();

    INSERT INTO SS_BillFlow_Confirm (HeadId, NodeId, EmpCode, EmpName, State, ConfirmOpinion, ConfirmTime)
    SELECT @WFID, Id, @EmpCode, @EmpName, 1, '已提交', GETDATE() FROM SS_Flow_Node WHERE HeadId = @FlowId AND Sort = 1;

    INSERT INTO SS_BillFlow_Confirm (HeadId, NodeId, EmpCode, EmpName, IsAgent)
    SELECT @WFID, N.Id, ISNULL(P.EmpCode, ''), ISNULL(P.EmpName, ''), ISNULL(P.IsAgent, 0)
    FROM SS_Flow_Node N
    LEFT JOIN SS_Flow_Confirm P ON P.HeadId = N.Id
    WHERE N.HeadId = @FlowId AND N.Sort > 1
    ORDER BY N.Sort, P.IsAgent, P.Id;

    DECLARE @NextUser NVARCHAR(50) = ISNULL((
        SELECT TOP 1 P.EmpName
        FROM SS_Flow_Node N
        JOIN SS_Flow_Confirm P ON P.HeadId = N.Id
        WHERE N.HeadId = @FlowId AND N.Sort = 3
        ORDER BY P.Id), '');

    INSERT INTO SS_BillFlow_Self (HeadId, NodeId, FormClass, TableName, FieldName, FieldValue, State, BillType, BillNo,
        Remark, PreUser, EmpCode, EmpName, NextUser, OrgId)
    SELECT @WFID, N.Id, @FormClass, @TableName, @FieldName, @BillNo, '待审核', @BillType, @BillNo, @Description,
        @EmpName, C.EmpCode, C.EmpName, @NextUser, @OrgId
    FROM SS_BillFlow_Confirm C
    JOIN SS_Flow_Node N ON N.Id = C.NodeId
    WHERE C.HeadId = @WFID AND N.Sort = 2 AND (C.IsAgent = 0 OR N.IsSync = 1)
    ORDER BY C.Id;

    EXEC Sp_BillFlow_Notify @WFID, 2, @AllDeputies = 1;

    COMMIT TRANSACTION;
END
