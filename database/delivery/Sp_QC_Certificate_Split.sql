-- Moves some lines of a certificate, with the composition of their steels, onto a new one. Lines are split off because
-- they come from another heat, so the mill's data and file stay behind.
CREATE PROCEDURE Sp_QC_Certificate_Split
    @OrgId INT, @OrgCode NVARCHAR(20), @QCId BIGINT, @LineIds NVARCHAR(MAX), @EmpId INT, @EmpName NVARCHAR(50),
    @NewNo NVARCHAR(20) OUTPUT, @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @Asked INT = (SELECT COUNT(*) FROM dbo.Fn_Ids(@LineIds)), @Found INT, @All INT;
    SELECT @Found = COUNT(I.Id), @All = COUNT(*)
    FROM QC_Certificate_Line L
    LEFT JOIN dbo.Fn_Ids(@LineIds) I ON I.Id = L.Id
    WHERE L.HeadId = @QCId;

    SET @RValue = CASE
        WHEN @Asked = 0 THEN '未勾选任何项目，请检查 ...'
        WHEN @Found < @Asked THEN '证书明细已改变，请刷新重试 ...'
        WHEN @Found = @All THEN '不能全部勾选，请检查 ...'
        ELSE ''
    END;
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 RETURN;

    DECLARE @NewId BIGINT, @CustId INT, @OrgName NVARCHAR(100);
    SELECT @CustId = CustId, @OrgName = OrgName FROM QC_Certificate_Head WHERE Id = @QCId;
    EXEC Sp_QC_Certificate_Head @OrgId, @OrgCode, @OrgName, @CustId, @EmpId, @EmpName, @NewId OUTPUT, @NewNo OUTPUT;
    UPDATE Made
    SET QuoId = Old.QuoId, DeliveryId = Old.DeliveryId, CustAdd = Old.CustAdd
    FROM QC_Certificate_Head Made
    JOIN QC_Certificate_Head Old ON Old.Id = @QCId
    WHERE Made.Id = @NewId;

    UPDATE QC_Certificate_Line SET HeadId = @NewId WHERE Id IN (SELECT Id FROM dbo.Fn_Ids(@LineIds));
    INSERT INTO QC_Certificate_Element (HeadId, SteelId, Element, Value)
    SELECT @NewId, SteelId, Element, Value
    FROM QC_Certificate_Element
    WHERE HeadId = @QCId AND SteelId IN (SELECT SteelId FROM QC_Certificate_Line WHERE HeadId = @NewId)
    ORDER BY Id;
    DELETE QC_Certificate_Element
    WHERE HeadId = @QCId AND SteelId NOT IN (SELECT SteelId FROM QC_Certificate_Line WHERE HeadId = @QCId);

    UPDATE QC_Certificate_Head SET UpdateId = @EmpId, UpdateBy = @EmpName, UpdateTime = GETDATE() WHERE Id = @QCId;
END
