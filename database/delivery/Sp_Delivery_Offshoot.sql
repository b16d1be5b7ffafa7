-- Makes the empty note into which a part of @DeliveryId is split. The goods are the same goods, so it is as printed and
-- as signed for as its source, and is booked on the same date.
CREATE PROCEDURE Sp_Delivery_Offshoot
    @OrgId INT, @OrgCode NVARCHAR(20), @DeliveryId BIGINT, @BillByDay BIT, @EmpId INT, @EmpName NVARCHAR(50),
    @NewId BIGINT OUTPUT, @NewNo NVARCHAR(20) OUTPUT
AS
BEGIN
    DECLARE @Prefix NVARCHAR(30) = (SELECT LEFT(DeliveryNo, 1) FROM DV_Delivery_Head WHERE Id = @DeliveryId) + @OrgCode;
    EXEC Sp_Get_BillNo @OrgId, '销售类', '送货单', @Prefix, @BillByDay, 1, @EmpId, @NewNo OUTPUT;

    INSERT INTO DV_Delivery_Head (
        DeliveryNo, SourceBill, CreateId, CreateBy, BookDate,
        OrgId, OrgName, BillType, CustId, CustNumber, CustName, CustAliasName, CustAdd, CustMan, CustTel,
        DeliveryType, Route, DeliveryDate, SalesMan, PaymentType, IsTax, IsFromCust, DeliveryRemark, Driver,
        PrintId, PrintBy, PrintTime, ReceiveBy, ReceiveTime)
    SELECT @NewNo, DeliveryNo, @EmpId, @EmpName,
           ISNULL((SELECT BookDate FROM AR_Account_List WHERE DeliveryId = @DeliveryId), BookDate),
           OrgId, OrgName, BillType, CustId, CustNumber, CustName, CustAliasName, CustAdd, CustMan, CustTel,
           DeliveryType, Route, DeliveryDate, SalesMan, PaymentType, IsTax, IsFromCust, DeliveryRemark, Driver,
           PrintId, PrintBy, PrintTime, ReceiveBy, ReceiveTime
    FROM DV_Delivery_Head
    WHERE Id = @DeliveryId;
    SET @NewId = SCOPE_IDENTITY();
END
