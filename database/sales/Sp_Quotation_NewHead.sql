-- A new draft of the same kind, for the same customer and on the same terms as the contract @QuoId, without lines.
CREATE PROCEDURE Sp_Quotation_NewHead
    @OrgId INT, @OrgCode NVARCHAR(20), @QuoId BIGINT, @EmpId INT, @EmpName NVARCHAR(50),
    @NewId BIGINT OUTPUT, @NewNo NVARCHAR(20) OUTPUT
AS
BEGIN
    DECLARE @Kind NVARCHAR(1) = (SELECT LEFT(QuoNumber, 1) FROM OP_Quotation_Head WHERE Id = @QuoId);
    DECLARE @BillName NVARCHAR(20) = IIF(@Kind = 'R', '热处理合同', '报价合同'), @Prefix NVARCHAR(30) = @Kind + @OrgCode;
    EXEC Sp_Get_BillNo @OrgId, '销售类', @BillName, @Prefix, 0, 1, @EmpId, @NewNo OUTPUT;

    INSERT INTO OP_Quotation_Head (
        QuoNumber, OrgId, OrgName, CustId, CustNumber, CustName, CustAliasName, CustLevel, PaymentType, WeightDigit,
        SalesMan, SalesArea, DeliveryDate, DeliveryType, DeliveryRoute, DeliveryRemark, CustPo, Remark,
        IsFromCust, IsFree, IsTax, IsQc, IsUrgent, IsLabel, CreateId, CreateBy)
    SELECT @NewNo, @OrgId, OrgName, CustId, CustNumber, CustName, CustAliasName, CustLevel, PaymentType, WeightDigit,
           SalesMan, SalesArea, DeliveryDate, DeliveryType, DeliveryRoute, DeliveryRemark, CustPo, Remark,
           IsFromCust, IsFree, IsTax, IsQc, IsUrgent, IsLabel, @EmpId, @EmpName
    FROM OP_Quotation_Head
    WHERE Id = @QuoId;
    SET @NewId = SCOPE_IDENTITY();
END
