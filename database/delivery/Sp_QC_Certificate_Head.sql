-- Readies a certificate for its lines: a new one when @Id is NULL, else that one, emptied and waiting again among
-- today's to be printed.
CREATE PROCEDURE Sp_QC_Certificate_Head
    @OrgId INT, @OrgCode NVARCHAR(20), @OrgName NVARCHAR(100), @CustId INT, @EmpId INT, @EmpName NVARCHAR(50),
    @Id BIGINT OUTPUT, @BillNo NVARCHAR(20) OUTPUT
AS
BEGIN
    IF @Id IS NULL
    BEGIN
        DECLARE @Prefix NVARCHAR(30) = 'C' + @OrgCode;
        EXEC Sp_Get_BillNo @OrgId, '品质类', '材质证明书', @Prefix, 0, 1, @EmpId, @BillNo OUTPUT;
        INSERT INTO QC_Certificate_Head (BillNo, CreateId, CreateBy) VALUES (@BillNo, @EmpId, @EmpName);
        SET @Id = SCOPE_IDENTITY();
    END
    ELSE
    BEGIN
        DELETE QC_Certificate_Line WHERE HeadId = @Id;
        UPDATE QC_Certificate_Head
        SET PrintId = NULL, PrintBy = NULL, PrintTime = NULL, CreateTime = GETDATE(),
            UpdateId = @EmpId, UpdateBy = @EmpName, UpdateTime = GETDATE()
        WHERE Id = @Id;
    END

    UPDATE H
    SET OrgName = @OrgName, CustId = C.Id, CustNumber = C.CustNumber, CustName = C.CustName,
        CustAdd = dbo.Fn_Customer_Address(C.Id, 0)
    FROM QC_Certificate_Head H
    JOIN BS_Customer_List C ON C.Id = @CustId
    WHERE H.Id = @Id;
END
