-- Books what is owed to a supplier for one bill, which is known by its type and id. A later call for the same bill
-- corrects the sums and keeps the book date and what has been paid or invoiced; an overpaid row goes below zero.
CREATE PROCEDURE Sp_AP_Make
    @BillType NVARCHAR(20), @BillId BIGINT, @BillNo NVARCHAR(20), @SupId INT, @OrgId INT, @OrgName NVARCHAR(100),
    @BookDate DATE, @Qty INT, @Weight DECIMAL(15, 3), @IsTax BIT, @Amt DECIMAL(15, 2),
    @EmpId INT, @EmpName NVARCHAR(50)
AS
BEGIN
    UPDATE AP_Account_List
    SET Qty = @Qty, Weight = @Weight, Amt = @Amt, nrcAmt = @Amt - rcAmt, nicAmt = IIF(IsTax = 1, @Amt - icAmt, 0),
        UpdateId = @EmpId, UpdateBy = @EmpName, UpdateTime = GETDATE()
    WHERE BillType = @BillType AND BillId = @BillId;

    IF @@ROWCOUNT = 0
        INSERT INTO AP_Account_List (
            BillType, BillId, BillNo, SupId, SupNumber, OrgId, OrgName, BookDate, Qty, Weight, IsTax,
            Amt, nrcAmt, nicAmt, CreateId, CreateBy)
        VALUES (@BillType, @BillId, @BillNo, @SupId,
                ISNULL((SELECT SupNumber FROM BS_Supplier_List WHERE Id = @SupId), ''),
                @OrgId, @OrgName, @BookDate, @Qty, @Weight, @IsTax,
                @Amt, @Amt, IIF(@IsTax = 1, @Amt, 0), @EmpId, @EmpName);
END
