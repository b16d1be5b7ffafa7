-- Makes a new draft from a contract: its lines that were not cancelled, and all their fees.
CREATE PROCEDURE Sp_Quotation_Copy
    @OrgId INT, @OrgCode NVARCHAR(20), @BillNo NVARCHAR(200), @EmpId INT, @EmpName NVARCHAR(50),
    @NewBillNo NVARCHAR(20) OUTPUT, @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @QuoId BIGINT = (SELECT Id FROM OP_Quotation_Head WHERE QuoNumber = LTRIM(@BillNo));
    SET @RValue = IIF(@QuoId IS NULL, '合同编号不存在，请检查 ...', '');
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 RETURN;

    DECLARE @NewId BIGINT;
    EXEC Sp_Quotation_NewHead @OrgId, @OrgCode, @QuoId, @EmpId, @EmpName, @NewId OUTPUT, @NewBillNo OUTPUT;

    DECLARE @Copies TABLE (LineId BIGINT, NewGuid NVARCHAR(50));
    INSERT INTO @Copies (LineId, NewGuid)
    SELECT Id, CAST(NEWID() AS NVARCHAR(50)) FROM OP_Quotation_Line WHERE HeadId = @QuoId AND IsActive = 1;

    INSERT INTO OP_Quotation_Line (
        HeadId, LineNo, Guid, SteelId, SteelCode, SteelDesc, Production, SalesType, ProdType, HotType, HotProd,
        Hardness, Thick, Width, Length, ThickAdd, WidthAdd, LengthAdd, ThickAdd2, WidthAdd2, LengthAdd2, MarginType,
        IsRing, MouldNo, Qty, WtType, IsHandWt, Weight, NetWeight, MPrice, MUnit, MAmt, PPrice, PArea, PUnit, PAmt,
        HPrice, HUnit, HAmt, OtherAmt, LineAmt, Tolerance, Chamfer, Remark, ProdRemark, KLRemark, DeliveryFlag,
        Attribute1, Attribute2, Attribute3, Attribute4, Attribute5, Attribute6, Attribute7)
    SELECT @NewId, ROW_NUMBER() OVER (ORDER BY LineNo), C.NewGuid,
           SteelId, SteelCode, SteelDesc, Production, SalesType, ProdType, HotType, HotProd,
           Hardness, Thick, Width, Length, ThickAdd, WidthAdd, LengthAdd, ThickAdd2, WidthAdd2, LengthAdd2, MarginType,
           IsRing, MouldNo, Qty, WtType, IsHandWt, Weight, NetWeight, MPrice, MUnit, MAmt, PPrice, PArea, PUnit, PAmt,
           HPrice, HUnit, HAmt, OtherAmt, LineAmt, Tolerance, Chamfer, Remark, ProdRemark, KLRemark, DeliveryFlag,
           Attribute1, Attribute2, Attribute3, Attribute4, Attribute5, Attribute6, Attribute7
    FROM @Copies C
    JOIN OP_Quotation_Line L ON L.Id = C.LineId
    ORDER BY L.LineNo;

    INSERT INTO OP_Quotation_Line_Temp (Guid, Item, ItemDesc, Qty, Price, Unit, Amt)
    SELECT C.NewGuid, I.Item, I.ItemDesc, I.Qty, I.Price, I.Unit, I.Amt
    FROM @Copies C
    JOIN OP_Quotation_Line_Item I ON I.LineId = C.LineId
    ORDER BY I.Id;
    EXEC Sp_Quotation_OtherAmt @NewBillNo;

    INSERT INTO OP_Quotation_Line2 (
        HeadId, ItemName, Qty, Weight, Price, Unit, Amt, Remark, UpdateId, UpdateBy, UpdateTime)
    SELECT @NewId, ItemName, Qty, Weight, Price, Unit, Amt, Remark, @EmpId, @EmpName, GETDATE()
    FROM OP_Quotation_Line2
    WHERE HeadId = @QuoId
    ORDER BY Id;
END
