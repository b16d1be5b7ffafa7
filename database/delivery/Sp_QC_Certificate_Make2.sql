-- Makes the material certificate of a contract, or fills its certificate anew and keeps the mill's data on it.
-- By hand (@IsHand), an existing certificate gives @RInt 99 unless @IsRedo. At booking nothing is asked, and only a
-- contract that wants a certificate gets one.
CREATE PROCEDURE Sp_QC_Certificate_Make2
    @OrgId INT, @OrgCode NVARCHAR(20), @QuoNumber NVARCHAR(200), @EmpId INT, @EmpName NVARCHAR(50), @IsRedo BIT,
    @IsHand BIT, @BillNo NVARCHAR(20) OUTPUT, @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    SELECT @RInt = 0, @RValue = '', @BillNo = '';

    DECLARE @QuoId BIGINT, @IsQc BIT, @CustId INT, @OrgName NVARCHAR(100), @Id BIGINT;
    SELECT @QuoId = Id, @IsQc = IsQc, @CustId = CustId, @OrgName = OrgName
    FROM OP_Quotation_Head
    WHERE QuoNumber = @QuoNumber AND IsActive = 1;
    SELECT TOP 1 @Id = Id, @BillNo = BillNo FROM QC_Certificate_Head WHERE QuoId = @QuoId ORDER BY Id;

    IF @IsHand = 0 AND ISNULL(@IsQc, 0) = 0 RETURN;
    IF @QuoId IS NULL
        SELECT @RInt = 1, @RValue = '合同编号不存在，请检查 ...';
    ELSE IF @IsHand = 1 AND @IsRedo = 0 AND @Id IS NOT NULL
        SELECT @RInt = 99, @RValue = '此合同已有材质证明书【' + @BillNo + '】，是否重新生成？';
    IF @RInt <> 0 RETURN;

    EXEC Sp_QC_Certificate_Remove @QuoId, @Id;
    EXEC Sp_QC_Certificate_Head @OrgId, @OrgCode, @OrgName, @CustId, @EmpId, @EmpName, @Id OUTPUT, @BillNo OUTPUT;
    UPDATE QC_Certificate_Head SET QuoId = @QuoId WHERE Id = @Id;

    INSERT INTO QC_Certificate_Line (
        HeadId, CustPo, OrderNo, LineNo, LineId, SteelId, SteelCode, IsRing, Thick, Width, Length, Qty, MouldNo)
    SELECT @Id, H.CustPo, H.QuoNumber, L.LineNo, L.Id, L.SteelId, L.SteelCode, L.IsRing, L.Thick, L.Width, L.Length,
           L.Qty, L.MouldNo
    FROM OP_Quotation_Head H
    JOIN OP_Quotation_Line L ON L.HeadId = H.Id
    WHERE H.Id = @QuoId AND L.IsActive = 1
    ORDER BY L.LineNo;

    EXEC Sp_QC_Certificate_Element @Id, '', @RInt OUTPUT, @RValue OUTPUT;
END
