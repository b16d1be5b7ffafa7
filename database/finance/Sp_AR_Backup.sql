-- Keeps the ledger row @BookId as it is now, before somebody of the organisation @Id changes it by hand.
CREATE PROCEDURE Sp_AR_Backup
    @Id INT, @EmpCode NVARCHAR(20), @EmpName NVARCHAR(50), @Remark NVARCHAR(200), @BookId BIGINT
AS
BEGIN
    INSERT INTO AR_Account_Log (OrgId, BookId, DeliveryNo, CustId, BookDate, Amt, Remark, EmpCode, EmpName)
    SELECT @Id, Id, DeliveryNo, CustId, BookDate, Amt, @Remark, @EmpCode, @EmpName
    FROM AR_Account_List
    WHERE Id = @BookId;
END
