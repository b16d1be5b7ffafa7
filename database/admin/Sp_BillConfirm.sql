-- Stores one employee's decision on a running flow and moves the bill accordingly.
--
-- An approval counts for the current step, or with @IsConfirmNode for the step @ConfirmID. Once a step has its
-- ConfirmQty of approvals the bill moves past it, so a step that decides ahead passes over the steps before it. After
-- the last step the bill is approved. A rejection halts the flow until the bill is submitted again.
--
-- @Rvalue is 0, or 1 with the reason of the refusal in @RDesc.
CREATE PROCEDURE Sp_BillConfirm
    @WFID INT,
    @EmpCode NVARCHAR(20),
    @IsConfirmNode BIT,
    @IsReject BIT,
    @ConfirmID INT,
    @ConfrimOpinion NVARCHAR(MAX),
    @ConfirmSource NVARCHAR(20),
    @IsFinalConfirm BIT OUTPUT,
    @Rvalue INT OUTPUT,
    @RDesc NVARCHAR(200) OUTPUT
AS
BEGIN
    DECLARE @Opinion NVARCHAR(MAX) = ISNULL(@ConfrimOpinion, '');
    DECLARE @FlowState NVARCHAR(10), @TableName NVARCHAR(50), @BillNo NVARCHAR(50);
    DECLARE @RowId INT, @NodeId INT, @Sort INT, @StepsAhead INT, @EmpName NVARCHAR(50);
    DECLARE @Needed INT, @People INT, @Given INT, @NextSort INT;

    SET @IsFinalConfirm = 0;
    BEGIN TRANSACTION;

    SELECT @FlowState = State, @TableName = TableName, @BillNo = FieldValue FROM SS_BillFlow_List WHERE Id = @WFID;

    SELECT TOP 1 @RowId = ConfirmId, @NodeId = NodeId, @Sort = Sort, @StepsAhead = StepsAhead, @EmpName = EmpName
    FROM V_BillFlow_Decider
    WHERE WFID = @WFID AND EmpCode = @EmpCode
        AND (@IsReject = 1 OR (@IsConfirmNode = 1 AND NodeId = @ConfirmID) OR (@IsConfirmNode = 0 AND StepsAhead = 0))
    ORDER BY Sort, IsAgent;

    SET @RDesc = CASE
        WHEN @FlowState IS NULL THEN '审批流程不存在，可能已被中断！'
        WHEN @FlowState = '已完成' THEN '该流程已审批完成，不能重复审批！'
        WHEN ISNULL(dbo.Fn_Bill_Status(@TableName, @BillNo), '') NOT IN ('待审核', '审核中')
            THEN '单据【' + @BillNo + '】不在审批中，请刷新后再试！'
        WHEN @RowId IS NULL THEN '您无权审批该单据，或该节点已审批！'
        WHEN LEN(@Opinion) > 500 THEN '审批意见不能超过500个字！'
        ELSE '' END;
    SET @Rvalue = CASE WHEN @RDesc = '' THEN 0 ELSE 1 END;
    IF @Rvalue <> 0
    BEGIN
        COMMIT TRANSACTION;
        RETURN;
    END

    UPDATE SS_BillFlow_Confirm
    SET State = CASE WHEN @IsReject = 1 THEN 2 ELSE 1 END, OverStepQty = @StepsAhead, ConfirmOpinion = @Opinion,
        ConfirmTime = GETDATE(), ConfirmSource = @ConfirmSource
    WHERE Id = @RowId;

    INSERT INTO SS_BillFlow_Confirm_History (HeadId, EmpName, EmpCode, ConfirmOperate, ConfirmOpinions)
    VALUES (@WFID, @EmpName, @EmpCode, CASE WHEN @IsReject = 1 THEN '驳回' ELSE '同意' END, @Opinion);

    IF @IsReject = 1
    BEGIN
        -- Those who approved the old content must be able to decide on the new.
        UPDATE SS_BillFlow_Confirm SET State = 3 WHERE HeadId = @WFID AND State = 1;
        UPDATE SS_BillFlow_Msg SET ConfirmStatus = 2 WHERE HeadId = @WFID AND ConfirmStatus = 0;
        EXEC Sp_Bill_SetStatus @TableName, @BillNo, '被驳回';
        EXEC Sp_BillFlow_Notify @WFID, 1, @Opinion;
        COMMIT TRANSACTION;
        RETURN;
    END

    -- ConfirmQty may have been raised since the submission, beyond the people that were copied then.
    SELECT @Needed = ConfirmQty FROM SS_Flow_Node WHERE Id = @NodeId;
    SELECT @People = SUM(CASE WHEN IsAgent = 0 THEN 1 ELSE 0 END), @Given = SUM(CASE WHEN State = 1 THEN 1 ELSE 0 END)
    FROM SS_BillFlow_Confirm
    WHERE HeadId = @WFID AND NodeId = @NodeId;

    IF @Given < @Needed AND @Given < @People
    BEGIN
        UPDATE SS_BillFlow_Msg SET ConfirmStatus = 1
        WHERE HeadId = @WFID AND NodeId = @NodeId AND ToEmpCode = @EmpCode AND ConfirmStatus = 0;
        EXEC Sp_Bill_SetStatus @TableName, @BillNo, '审核中';
        COMMIT TRANSACTION;
        RETURN;
    END

    UPDATE SS_BillFlow_Msg SET ConfirmStatus = 1 WHERE HeadId = @WFID AND ConfirmStatus = 0;

    -- A step that was added after the submission has no rows here, and does not concern this bill.
    SELECT @NextSort = MIN(N.Sort)
    FROM SS_BillFlow_Confirm C
    JOIN SS_Flow_Node N ON N.Id = C.NodeId
    WHERE C.HeadId = @WFID AND N.Sort > @Sort;

    IF @NextSort IS NULL
    BEGIN
        UPDATE SS_BillFlow_List SET State = '已完成', Process = @Sort WHERE Id = @WFID;
        UPDATE SS_BillFlow_Msg SET IsComplete = 1 WHERE HeadId = @WFID;
        EXEC Sp_Bill_SetStatus @TableName, @BillNo, '已审核', @EmpName;
        SET @IsFinalConfirm = 1;
    END
    ELSE
    BEGIN
        UPDATE SS_BillFlow_List SET Process = @NextSort WHERE Id = @WFID;
        EXEC Sp_Bill_SetStatus @TableName, @BillNo, '审核中';
        EXEC Sp_BillFlow_Notify @WFID, @NextSort;
    END

    COMMIT TRANSACTION;
END
