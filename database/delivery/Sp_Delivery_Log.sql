-- Keeps a note as it is now, before something changes it. @Type says what, in the words that the log window shows.
CREATE PROCEDURE Sp_Delivery_Log @DeliveryId BIGINT, @Type NVARCHAR(20), @EmpId INT, @EmpName NVARCHAR(50)
AS
BEGIN
    INSERT INTO DV_Delivery_Head_Log (
        DeliveryId, Type, EditId, EditName,
        DeliveryNo, OrgName, BillType, CustId, CustNumber, CustName, CustAliasName, CustAdd, CustMan, CustTel,
        DeliveryType, Route, DeliveryDate, SalesMan, PaymentType, IsTax, IsFromCust, IsActive, PrintBy, ReceiveBy,
        CustDeliveryNo, DeliveryRemark, QuoNumber, CustPo, Driver, PrintTime, CreateBy, CreateTime)
    SELECT Id, @Type, @EmpId, @EmpName,
           DeliveryNo, OrgName, BillType, CustId, CustNumber, CustName, CustAliasName, CustAdd, CustMan, CustTel,
           DeliveryType, Route, DeliveryDate, SalesMan, PaymentType, IsTax, IsFromCust, IsActive, PrintBy, ReceiveBy,
           CustDeliveryNo, DeliveryRemark, QuoNumber, CustPo, Driver, PrintTime, CreateBy, CreateTime
    FROM DV_Delivery_Head
    WHERE Id = @DeliveryId;
    DECLARE @LogId BIGINT = SCOPE_IDENTITY();

    INSERT INTO DV_Delivery_Line_Log (
        HeadId, DeliveryLineId, SortNo, SalesType, ProdType, HotType, SteelId, SteelCode, SteelDesc, Production,
        Hardness, IsRing, Thick, Width, Length, Chamfer, MouldNo, Qty, WtType, Weight, LLWeight, NetWeight,
        MPrice, MUnit, MAmt, PPrice, PArea, PUnit, PAmt, HPrice, HUnit, HAmt, OtherAmt, LineAmt,
        IsMerge, MergeTag, MergeWeight, MergeAmt, Remark, Remark2, ProdRemark, KLRemark,
        Attribute1, Attribute2, Attribute3, Attribute4, Attribute5, Attribute6, Attribute7,
        CustPo, QuoNumber, QuoId, BookTime, LineNo, LineId)
    SELECT @LogId, Id, SortNo, SalesType, ProdType, HotType, SteelId, SteelCode, SteelDesc, Production,
           Hardness, IsRing, Thick, Width, Length, Chamfer, MouldNo, Qty, WtType, Weight, LLWeight, NetWeight,
           MPrice, MUnit, MAmt, PPrice, PArea, PUnit, PAmt, HPrice, HUnit, HAmt, OtherAmt, LineAmt,
           IsMerge, MergeTag, MergeWeight, MergeAmt, Remark, Remark2, ProdRemark, KLRemark,
           Attribute1, Attribute2, Attribute3, Attribute4, Attribute5, Attribute6, Attribute7,
           CustPo, QuoNumber, QuoId, BookTime, LineNo, LineId
    FROM DV_Delivery_Line
    WHERE HeadId = @DeliveryId
    ORDER BY SortNo;

    INSERT INTO DV_Delivery_Line_Item_Log (LineId, Item, ItemDesc, Qty, Price, Unit, Amt)
    SELECT L.Id, I.Item, I.ItemDesc, I.Qty, I.Price, I.Unit, I.Amt
    FROM DV_Delivery_Line_Log L
    JOIN DV_Delivery_Line_Item I ON I.LineId = L.DeliveryLineId
    WHERE L.HeadId = @LogId;
END
