-- Keeps what a contract says now, before something changes it.
CREATE PROCEDURE Sp_Quotation_Log @QuoId BIGINT, @Type NVARCHAR(20), @EmpId INT, @EmpName NVARCHAR(50)
AS
BEGIN
    INSERT INTO OP_Quotation_Head_Log (
        QuoId, Type, QuoNumber, OrgName, CustId, CustNumber, CustName, CustAliasName, CustPo, SalesMan, PaymentType,
        DeliveryDate, IsTax, IsFromCust, Remark, ApproveStatus, BookBy, BookTime, CreateId, CreateBy)
    SELECT Id, @Type, QuoNumber, OrgName, CustId, CustNumber, CustName, CustAliasName, CustPo, SalesMan, PaymentType,
           DeliveryDate, IsTax, IsFromCust, Remark, ApproveStatus, BookBy, BookTime, @EmpId, @EmpName
    FROM OP_Quotation_Head
    WHERE Id = @QuoId;
    DECLARE @LogId BIGINT = SCOPE_IDENTITY();

    INSERT INTO OP_Quotation_Line_Log (
        HeadId, LineNo, SteelCode, SalesType, ProdType, HotType, IsRing, Thick, Width, Length, Qty, WtType, Weight,
        MPrice, MUnit, MAmt, PPrice, PArea, PUnit, PAmt, HPrice, HUnit, HAmt, OtherAmt, LineAmt, MouldNo, Remark)
    SELECT @LogId, LineNo, SteelCode, SalesType, ProdType, HotType, IsRing, Thick, Width, Length, Qty, WtType, Weight,
           MPrice, MUnit, MAmt, PPrice, PArea, PUnit, PAmt, HPrice, HUnit, HAmt, OtherAmt, LineAmt, MouldNo, Remark
    FROM OP_Quotation_Line
    WHERE HeadId = @QuoId;

    INSERT INTO OP_Quotation_Line_Log (HeadId, LineNo, SalesType, Qty, Weight, MPrice, MUnit, MAmt, LineAmt, Remark)
    SELECT @LogId, 999, ItemName, Qty, Weight, Price, Unit, Amt, Amt, Remark
    FROM OP_Quotation_Line2
    WHERE HeadId = @QuoId;
END
