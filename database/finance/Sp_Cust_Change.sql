-- Makes the delivery notes @Ids (separated by ';') and their receivables out to another customer and company.
CREATE PROCEDURE Sp_Cust_Change
    @OrgId INT, @Ids NVARCHAR(MAX), @CustId INT, @OrgName NVARCHAR(100), @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @Notes TABLE (Id BIGINT PRIMARY KEY);
    INSERT INTO @Notes (Id) SELECT Id FROM dbo.Fn_Ids(@Ids);
    DECLARE @InitDate DATE = (SELECT InitDate FROM BS_Customer_List WHERE Id = @CustId);

    SET @RValue = CASE
        WHEN ';' + @Ids + ';' LIKE '%;0;%' THEN '期初数据和预收、预开票没有送货单，不可修改抬头！'
        WHEN NOT EXISTS (SELECT 1 FROM @Notes) THEN '未选择任何项目，请检查 ...'
        WHEN @InitDate IS NULL THEN '请选择新的抬头！'
        WHEN NOT EXISTS (SELECT 1 FROM BS_Org_List WHERE OrgName = @OrgName) THEN '请选择新的所属公司！'
        WHEN EXISTS (SELECT 1 FROM @Notes N WHERE NOT EXISTS (SELECT 1 FROM AR_Account_List WHERE DeliveryId = N.Id))
            THEN '所选送货单已改变，请刷新重试 ...'
        ELSE COALESCE(
            (SELECT MAX(NULLIF(dbo.Fn_AR_InUse(Id), '')) FROM @Notes),
            -- Such a row would be listed nowhere, and so never be collected.
            (SELECT MIN('【' + DeliveryNo + '】早于新客户的期初日期，不可修改！')
             FROM AR_Account_List
             WHERE DeliveryId IN (SELECT Id FROM @Notes) AND BookDate < @InitDate),
            '')
    END;
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 RETURN;

    UPDATE H
    SET CustId = C.Id, CustNumber = C.CustNumber, CustName = C.CustName, CustAliasName = C.CustAliasName,
        OrgName = @OrgName
    FROM DV_Delivery_Head H
    JOIN BS_Customer_List C ON C.Id = @CustId
    WHERE H.Id IN (SELECT Id FROM @Notes);

    UPDATE A
    SET CustId = H.CustId, CustNumber = H.CustNumber, OrgName = H.OrgName
    FROM AR_Account_List A
    JOIN DV_Delivery_Head H ON H.Id = A.DeliveryId
    WHERE A.DeliveryId IN (SELECT Id FROM @Notes);
END
