-- Deletes a scan and keeps a copy of it. One that carries part of a defect's loss stays, or that part would vanish.
CREATE PROCEDURE Sp_Process_Cancel
    @Id BIGINT, @EmpId INT, @EmpName NVARCHAR(50), @Source NVARCHAR(20), @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @LineId BIGINT = (SELECT LineId FROM WM_Process_Data WHERE Id = @Id);
    SET @RValue = CASE
        WHEN @LineId IS NULL THEN '此扫描数据已被取消，请刷新重试 ...'
        WHEN EXISTS (SELECT 1 FROM QC_NG_Deduction WHERE ScanId = @Id) THEN '此扫描数据已有品质扣项，不可取消！'
        ELSE ''
    END;
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 RETURN;

    INSERT INTO WM_Process_Cancel (
        ScanId, OrderNo, LineNo, MachineNo, ProcessCode, ProcessName, Qty, Weight, Area, QtyPrice, WtPrice, AreaPrice,
        MachineFactor, SteelFactor, ProdFactor, Salary, ScanCode, ScanName, ScanTime, SalaryDate, Team,
        Source, CancelId, CancelBy)
    SELECT Id, OrderNo, LineNo, MachineNo, ProcessCode, ProcessName, Qty, Weight, Area, QtyPrice, WtPrice, AreaPrice,
           MachineFactor, SteelFactor, ProdFactor, Salary, ScanCode, ScanName, ScanTime, SalaryDate, Team,
           @Source, @EmpId, @EmpName
    FROM WM_Process_Data
    WHERE Id = @Id;
    DELETE WM_Process_Data WHERE Id = @Id;

    DECLARE @QuoId BIGINT = (SELECT HeadId FROM OP_Quotation_Line WHERE Id = @LineId);
    IF @QuoId IS NOT NULL
        EXEC Sp_Quotation_Status @QuoId;
END
