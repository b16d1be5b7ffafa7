-- Writes the outcome of a decision to the bill that a running flow names. Only the final approval has an @ApproveBy.
CREATE PROCEDURE Sp_Bill_SetStatus
    @TableName NVARCHAR(50),
    @BillNo NVARCHAR(50),
    @Status NVARCHAR(20),
    @ApproveBy NVARCHAR(50) = NULL
AS
BEGIN
    DECLARE @Now DATETIME = CASE WHEN @ApproveBy IS NOT NULL THEN GETDATE() END;

    IF @TableName = 'OP_Quotation_Head'
        UPDATE OP_Quotation_Head
        SET ApproveStatus = @Status, ApproveBy = ISNULL(@ApproveBy, ApproveBy), ApproveTime = ISNULL(@Now, ApproveTime)
        WHERE QuoNumber = @BillNo;
    ELSE IF @TableName = 'DV_Delivery_Hand_Head'
        UPDATE DV_Delivery_Hand_Head
        SET ApproveStatus = @Status, ApproveBy = ISNULL(@ApproveBy, ApproveBy), ApproveTime = ISNULL(@Now, ApproveTime)
        WHERE BillNo = @BillNo;
    ELSE IF @TableName = 'AP_ExProd_Head'
        UPDATE AP_ExProd_Head
        SET ApproveStatus = @Status, ApproveBy = ISNULL(@ApproveBy, ApproveBy), ApproveTime = ISNULL(@Now, ApproveTime)
        WHERE BillNo = @BillNo;
    ELSE IF @TableName = 'IV_Steel_In_Head'
        UPDATE IV_Steel_In_Head
        SET ApproveStatus = @Status, ApproveBy = ISNULL(@ApproveBy, ApproveBy), ApproveTime = ISNULL(@Now, ApproveTime)
        WHERE BillNo = @BillNo;
    ELSE IF @TableName = 'QC_NG_Head'
        UPDATE QC_NG_Head
        SET ApproveStatus = @Status, ApproveBy = ISNULL(@ApproveBy, ApproveBy), ApproveTime = ISNULL(@Now, ApproveTime)
        WHERE BillNo = @BillNo;
    ELSE IF @TableName = 'Po_Purchase_Head'
        UPDATE Po_Purchase_Head
        SET ApproveStatus = @Status, ApproveBy = ISNULL(@ApproveBy, ApproveBy), ApproveTime = ISNULL(@Now, ApproveTime)
        WHERE PoNumber = @BillNo;
END
