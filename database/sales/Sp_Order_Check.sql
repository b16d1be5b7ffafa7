-- Run before a contract is submitted. @RInt above 50 refuses it; 1 to 50 asks the user the question in @RValue.
CREATE PROCEDURE Sp_Order_Check
    @CustId INT, @QuoId BIGINT, @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @Excess DECIMAL(15, 2) = dbo.Fn_GetOverAmt(@CustId, @QuoId);

    IF NOT EXISTS (SELECT 1 FROM BS_Customer_List WHERE Id = @CustId AND IsActive = 1)
        SELECT @RInt = 51, @RValue = '客户已停用，不可提交！';
    ELSE IF NOT EXISTS (SELECT 1 FROM OP_Quotation_Line WHERE HeadId = @QuoId AND IsActive = 1)
        SELECT @RInt = 52, @RValue = '合同没有有效的明细，不可提交！';
    ELSE IF @Excess > 0
        SELECT @RInt = 1, @RValue = CONCAT('客户已超出信用额度 ', @Excess, ' 元，是否继续提交？');
    ELSE
        SELECT @RInt = 0, @RValue = '';
END
