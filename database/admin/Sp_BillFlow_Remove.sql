-- Removes a bill's run-time flow with all its records, and leaves the bill as it is.
CREATE PROCEDURE Sp_BillFlow_Remove @WFID INT
AS
BEGIN
    DELETE SS_BillFlow_Msg WHERE HeadId = @WFID;
    DELETE SS_BillFlow_Self WHERE HeadId = @WFID;
    DELETE SS_BillFlow_Confirm_History WHERE HeadId = @WFID;
    DELETE SS_BillFlow_Confirm WHERE HeadId = @WFID;
    DELETE SS_BillFlow_List WHERE Id = @WFID;
END
