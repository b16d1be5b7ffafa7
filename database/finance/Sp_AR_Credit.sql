-- Opens the ledger row that holds what a receipt or an invoice leaves over. It starts at 0, and the line that is booked
-- against it makes its open amount negative, for later notes to use up. @Kind is '预收款' or '预开票'.
CREATE PROCEDURE Sp_AR_Credit
    @OrgId INT, @CustId INT, @Kind NVARCHAR(10), @Date DATE, @Remark NVARCHAR(500), @EmpId INT, @EmpName NVARCHAR(50),
    @BookId BIGINT OUTPUT
AS
BEGIN
    DECLARE @Number NVARCHAR(20);
    EXEC Sp_Get_BillNo @OrgId, '财务类', @Kind, 'YF', 0, 1, @EmpId, @Number OUTPUT;

    -- A row dated before the customer's ledger begins would be listed nowhere.
    INSERT INTO AR_Account_List (
        DeliveryNo, QuoNumber, CustId, CustNumber, OrgId, OrgName, BookDate, IsTax, rcDesc, CreateId, CreateBy)
    SELECT @Number, @Kind, Id, CustNumber, @OrgId, ISNULL((SELECT OrgName FROM BS_Org_List WHERE Id = @OrgId), ''),
           IIF(@Date < InitDate, InitDate, @Date), IIF(@Kind = '预开票', 1, 0), @Remark, @EmpId, @EmpName
    FROM BS_Customer_List
    WHERE Id = @CustId;
    SET @BookId = SCOPE_IDENTITY();
END
