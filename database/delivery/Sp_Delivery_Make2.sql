-- Makes the note of an approved hand bill, under the bill's own number. A bill that has had its note gets no other.
-- A contact or an address of 0 is the customer's default. @OrgCode switches nothing here.
CREATE PROCEDURE Sp_Delivery_Make2
    @OrgId INT, @OrgCode NVARCHAR(20), @BillId BIGINT, @BillNo NVARCHAR(20), @ContactId INT, @AddId INT, @EmpId INT,
    @EmpName NVARCHAR(50), @AmtDigit INT, @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    SELECT @RInt = 0, @RValue = '';

    DECLARE @State NVARCHAR(10), @HasNote BIT, @CustId INT, @BillType NVARCHAR(20), @CustPo NVARCHAR(100);
    SELECT @State = ApproveStatus, @HasNote = HasNote, @CustId = CustId, @BillType = BillType, @CustPo = CustPo
    FROM DV_Delivery_Hand_Head
    WHERE Id = @BillId AND BillNo = @BillNo;
    IF @HasNote = 1 RETURN;

    SET @RValue = CASE
        WHEN @State IS NULL THEN '手工单不存在，请刷新重试 ...'
        WHEN @State <> '已审核' THEN '手工单尚未审核，不可生成送货单！'
        WHEN NOT EXISTS (SELECT 1 FROM BS_Customer_List WHERE Id = @CustId AND IsActive = 1)
            THEN '客户不存在或已停用，不可生成送货单！'
        WHEN NOT EXISTS (SELECT 1 FROM DV_Delivery_Hand_Line WHERE HeadId = @BillId)
            THEN '手工单没有明细，不可生成送货单！'
        ELSE ''
    END;
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 RETURN;

    INSERT INTO DV_Delivery_Head (
        DeliveryNo, SourceBill, BillType, OrgId, OrgName, CustId, CustNumber, CustName, CustAliasName, CustPo,
        DeliveryType, Route, DeliveryDate, SalesMan, PaymentType, IsTax, IsFromCust, DeliveryRemark, CreateId, CreateBy)
    SELECT BillNo, BillNo, BillType, @OrgId, OrgName, CustId, CustNumber, CustName, CustAliasName, CustPo,
           DeliveryType, DeliveryRoute, ISNULL(DeliveryDate, GETDATE()), SalesMan, PaymentType, IsTax, IsFromCust,
           LTRIM(DeliveryRemark + IIF(IsQc = 1, ' 附质量证明书', '') + IIF(IsLabel = 1, ' 附送货贴纸', '')), @EmpId, @EmpName
    FROM DV_Delivery_Hand_Head
    WHERE Id = @BillId;
    DECLARE @DeliveryId BIGINT = SCOPE_IDENTITY();

    -- A price in an unknown unit charged nothing on the bill, and must not begin to on the note. What the prices do not
    -- explain, such as the typed amount of an adjustment, becomes a fee of the line, so that editing the note keeps it.
    WITH Priced AS (
        SELECT *, IIF(Unit IN ('Kg', '件'), Price, 0) AS Material, IIF(PUnit IN ('Kg', '件'), PPrice, 0) AS Work
        FROM DV_Delivery_Hand_Line
        WHERE HeadId = @BillId
    ), Charged AS (
        SELECT *, ROUND(Material * IIF(Unit = 'Kg', Weight, Qty), @AmtDigit) AS MAmt,
               ROUND(Work * IIF(PUnit = 'Kg', Weight, Qty), @AmtDigit) AS PAmt,
               ROW_NUMBER() OVER (ORDER BY SortNo, Id) AS Place
        FROM Priced
    )
    INSERT INTO DV_Delivery_Line (
        HeadId, SortNo, LineNo, SalesType, CustPo, SteelId, SteelCode, SteelDesc, IsRing, Thick, Width, Length, Qty,
        WtType, Weight, LLWeight, NetWeight, MPrice, MUnit, MAmt, PPrice, PUnit, PAmt, HUnit, OtherAmt, LineAmt, Remark)
    SELECT @DeliveryId, Place, Place, @BillType, @CustPo, SteelId, SteelCode, SteelDesc, IsRing, Thick, Width, Length,
           Qty, IIF(IsHandWt = 1, '实重', '理论'), Weight, Weight, Weight, Material, IIF(Unit = 'Kg', 'Kg', '件'), MAmt,
           Work, IIF(PUnit = 'Kg', 'Kg', '件'), PAmt, '件', LineAmt - MAmt - PAmt, LineAmt, Remark
    FROM Charged
    ORDER BY Place;

    -- A return lowers the receivable, whichever sign was typed.
    IF @BillType = '退货单'
    BEGIN
        UPDATE DV_Delivery_Line
        SET Weight = ABS(Weight), LLWeight = ABS(Weight), NetWeight = ABS(Weight),
            MPrice = -ABS(MPrice), MAmt = -ABS(MAmt), PPrice = -ABS(PPrice), PAmt = -ABS(PAmt),
            OtherAmt = IIF(LineAmt < 0, OtherAmt, -OtherAmt)
        WHERE HeadId = @DeliveryId;
        UPDATE DV_Delivery_Line SET LineAmt = MAmt + PAmt + OtherAmt WHERE HeadId = @DeliveryId;
    END

    INSERT INTO DV_Delivery_Line_Item (LineId, Item, ItemDesc, Qty, Price, Unit, Amt)
    SELECT Id, @BillType, SteelDesc, 1, OtherAmt, '件', OtherAmt
    FROM DV_Delivery_Line
    WHERE HeadId = @DeliveryId AND OtherAmt <> 0;

    EXEC Sp_Delivery_Address @DeliveryId, @ContactId, @AddId;
    UPDATE DV_Delivery_Hand_Head SET HasNote = 1 WHERE Id = @BillId;
END
