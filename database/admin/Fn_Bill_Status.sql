-- The ApproveStatus of the bill that a running flow names; NULL when there is no such bill.
CREATE FUNCTION Fn_Bill_Status (@TableName NVARCHAR(50), @BillNo NVARCHAR(50))
RETURNS NVARCHAR(20)
AS
BEGIN
    IF @TableName = 'OP_Quotation_Head'
        RETURN (SELECT TOP 1 ApproveStatus FROM OP_Quotation_Head WHERE QuoNumber = @BillNo);
    IF @TableName = 'DV_Delivery_Hand_Head'
        RETURN (SELECT TOP 1 ApproveStatus FROM DV_Delivery_Hand_Head WHERE BillNo = @BillNo);
    IF @TableName = 'AP_ExProd_Head'
        RETURN (SELECT TOP 1 ApproveStatus FROM AP_ExProd_Head WHERE BillNo = @BillNo);
    IF @TableName = 'IV_Steel_In_Head'
        RETURN (SELECT TOP 1 ApproveStatus FROM IV_Steel_In_Head WHERE BillNo = @BillNo);
    IF @TableName = 'QC_NG_Head'
        RETURN (SELECT TOP 1 ApproveStatus FROM QC_NG_Head WHERE BillNo = @BillNo);
    IF @TableName = 'Po_Purchase_Head'
        RETURN (SELECT TOP 1 ApproveStatus FROM Po_Purchase_Head WHERE PoNumber = @BillNo);
    RETURN NULL;
END
