-- Brings the deductions for a defect bill into line with its state, however often it is run. The loss of an approved
-- bill is spread, by their pieces, over the scans of the faulty process on its lines; any other bill deducts nothing.
CREATE PROCEDURE Sp_QC_Salary
    @QCId BIGINT, @QCNumber NVARCHAR(20), @EmpId INT, @EmpName NVARCHAR(50), @RInt INT OUTPUT,
    @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    SELECT @RInt = 0, @RValue = '';

    DECLARE @Loss DECIMAL(15, 2), @Process NVARCHAR(50);
    SELECT @Loss = LostMoney, @Process = NGProcess
    FROM QC_NG_Head
    WHERE Id = @QCId AND ApproveStatus = '已审核' AND LostMoney > 0;

    DECLARE @Touched TABLE (Id BIGINT);
    INSERT INTO @Touched (Id) SELECT ScanId FROM QC_NG_Deduction WHERE HeadId = @QCId;
    DELETE QC_NG_Deduction WHERE HeadId = @QCId;

    WITH Scans AS (
        SELECT Id, Qty, SUM(Qty) OVER (ORDER BY Id) - Qty AS Earlier, SUM(Qty) OVER () AS Whole
        FROM WM_Process_Data
        WHERE LineId IN (SELECT LineId FROM QC_NG_Line WHERE HeadId = @QCId) AND ProcessName = @Process AND Qty > 0
    )
    INSERT INTO QC_NG_Deduction (HeadId, ScanId, Amt, CreateId, CreateBy)
    SELECT @QCId, Id, dbo.Fn_Share(@Loss, Earlier, Qty, Whole, 2), @EmpId, @EmpName FROM Scans;
    INSERT INTO @Touched (Id) SELECT ScanId FROM QC_NG_Deduction WHERE HeadId = @QCId;

    UPDATE S
    SET QCSalary = (SELECT ISNULL(SUM(Amt), 0) FROM QC_NG_Deduction WHERE ScanId = S.Id)
    FROM WM_Process_Data S
    WHERE S.Id IN (SELECT Id FROM @Touched);
END
