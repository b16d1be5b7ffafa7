-- Deletes a statement and gives its rows back. Its number is not used again.
CREATE PROCEDURE Sp_AR_ChkReport_Cancel
    @BillNo NVARCHAR(20), @EmpId INT, @EmpName NVARCHAR(50), @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @ChkId INT = (SELECT Id FROM AR_Account_ChkReport WHERE BillNo = @BillNo);
    SET @RValue = IIF(@ChkId IS NULL, '对账单【' + @BillNo + '】不存在，请刷新重试 ...', '');
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 RETURN;

    UPDATE AR_Account_List SET IsChk = 0, ChkId = 0 WHERE ChkId = @ChkId;
    DELETE AR_Account_ChkReport WHERE Id = @ChkId;
END
