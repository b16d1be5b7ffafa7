-- Sends a rejected bill down its running flow again, from the first approvers. The flow may be a finished one, when an
-- approved bill was taken back: its approvals were for the old content, and are voided like those before a rejection.
-- The caller sets the state of the bill head in the same transaction.
CREATE PROCEDURE Sp_BillFlow_Restart
    @WFID INT,
    @Title NVARCHAR(500)
AS
BEGIN
    BEGIN TRANSACTION;

    UPDATE SS_BillFlow_List SET State = '启动', Process = 2 WHERE Id = @WFID;
    IF @@ROWCOUNT = 0
        THROW 50000, '审批流程已被中断，请重新提交！', 1;

    UPDATE SS_BillFlow_Confirm SET State = 3 WHERE HeadId = @WFID AND State = 1;
    UPDATE SS_BillFlow_Confirm SET State = 1, ConfirmOpinion = '已提交', ConfirmTime = GETDATE()
    WHERE HeadId = @WFID AND NodeId IN (SELECT Id FROM SS_Flow_Node WHERE Sort = 1);

    UPDATE SS_BillFlow_Msg SET ConfirmStatus = 1 WHERE HeadId = @WFID AND ConfirmStatus = 0;
    DECLARE @Name NVARCHAR(500) =
        (SELECT CASE WHEN @Title <> '' THEN @Title ELSE FlowName END FROM SS_BillFlow_List WHERE Id = @WFID);
    EXEC Sp_BillFlow_Notify @WFID, 2, @FlowName = @Name;

    COMMIT TRANSACTION;
END
