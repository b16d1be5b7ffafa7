-- Makes the material certificate of a delivery note, or fills its certificate anew and keeps the mill's data on it.
-- By hand (@IsHand), an existing certificate gives @RInt 99 unless @IsRedo.
CREATE PROCEDURE Sp_QC_Certificate_Make
    @OrgId INT, @OrgCode NVARCHAR(20), @DeliveryNo NVARCHAR(200), @EmpId INT, @EmpName NVARCHAR(50), @IsRedo BIT,
    @IsHand BIT, @BillNo NVARCHAR(20) OUTPUT, @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    SELECT @RInt = 0, @RValue = '', @BillNo = '';

    DECLARE @DeliveryId BIGINT, @CustId INT, @OrgName NVARCHAR(100), @Address NVARCHAR(500), @Id BIGINT;
    SELECT @DeliveryId = Id, @CustId = CustId, @OrgName = OrgName, @Address = CustAdd
    FROM DV_Delivery_Head
    WHERE DeliveryNo = @DeliveryNo AND IsActive = 1;
    SELECT TOP 1 @Id = Id, @BillNo = BillNo FROM QC_Certificate_Head WHERE DeliveryId = @DeliveryId ORDER BY Id;

    IF @DeliveryId IS NULL
        SELECT @RInt = 1, @RValue = '送货单号不存在，请检查 ...';
    ELSE IF NOT EXISTS (SELECT 1 FROM DV_Delivery_Line WHERE HeadId = @DeliveryId AND SteelId <> 0 AND Qty > 0)
        SELECT @RInt = 1, @RValue = '此送货单没有钢材明细，请检查 ...';
    ELSE IF @IsHand = 1 AND @IsRedo = 0 AND @Id IS NOT NULL
        SELECT @RInt = 99, @RValue = '此送货单已有材质证明书【' + @BillNo + '】，是否重新生成？';
    IF @RInt <> 0 RETURN;

    EXEC Sp_QC_Certificate_Remove NULL, @Id, @DeliveryId;
    EXEC Sp_QC_Certificate_Head @OrgId, @OrgCode, @OrgName, @CustId, @EmpId, @EmpName, @Id OUTPUT, @BillNo OUTPUT;
    UPDATE QC_Certificate_Head SET DeliveryId = @DeliveryId, CustAdd = @Address WHERE Id = @Id;

    INSERT INTO QC_Certificate_Line (
        HeadId, DeliveryNo, CustPo, OrderNo, LineNo, LineId, SteelId, SteelCode, IsRing, Thick, Width, Length, Qty,
        MouldNo)
    SELECT @Id, H.DeliveryNo, L.CustPo, L.QuoNumber, L.LineNo, L.LineId, L.SteelId, L.SteelCode, L.IsRing, L.Thick,
           L.Width, L.Length, L.Qty, L.MouldNo
    FROM DV_Delivery_Head H
    JOIN DV_Delivery_Line L ON L.HeadId = H.Id
    WHERE H.Id = @DeliveryId AND L.SteelId <> 0 AND L.Qty > 0
    ORDER BY L.SortNo;

    EXEC Sp_QC_Certificate_Element @Id, '', @RInt OUTPUT, @RValue OUTPUT;
END
