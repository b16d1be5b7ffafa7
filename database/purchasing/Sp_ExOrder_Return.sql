-- Takes back the outsourced pieces handed over under @Guid, and books what their processing costs. A payable has one
-- supplier, one company and one form style, so there is a return for each such group among the rows.
CREATE PROCEDURE Sp_ExOrder_Return
    @Guid NVARCHAR(50), @EmpId INT, @EmpName NVARCHAR(50), @OrgId INT, @OrgCode NVARCHAR(20),
    @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @Back TABLE (ExLineId BIGINT PRIMARY KEY, BillNo NVARCHAR(20), Qty INT, Weight DECIMAL(15, 3));
    INSERT INTO @Back (ExLineId, BillNo, Qty, Weight)
    SELECT ExLineId, MIN(BillNo), SUM(Qty), SUM(Weight) FROM AP_ExProd_Temp WHERE Guid = @Guid GROUP BY ExLineId;

    SET @RValue = IIF(EXISTS (SELECT 1 FROM @Back), '', '没有可确认的回货数据，请刷新重试 ...');
    SELECT TOP 1 @RValue = Refusal
    FROM (SELECT B.ExLineId,
                 CONCAT('外发单', B.BillNo, CASE
                     WHEN L.Id IS NULL THEN '的明细已取消，请刷新重试 ...'
                     WHEN H.ApproveStatus <> '已审核' THEN '未审核，不可收货！'
                     WHEN B.Qty < 1 OR B.Weight < 0 THEN CONCAT('第', L.SortNo, '行收货件数不正确，请检查 ...')
                     ELSE CONCAT('第', L.SortNo, '行本次收货', B.Qty, '件，超过未收货的', L.Qty - L.ComQty, '件，请检查 ...')
                 END) AS Refusal
          FROM @Back B
          LEFT JOIN V_ExProd_Line L ON L.Id = B.ExLineId
          LEFT JOIN AP_ExProd_Head H ON H.Id = L.HeadId
          WHERE L.Id IS NULL OR H.ApproveStatus <> '已审核'
             OR B.Qty < 1 OR B.Weight < 0 OR B.Qty > L.Qty - L.ComQty) Faulty
    ORDER BY ExLineId;
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0
    BEGIN
        DELETE AP_ExProd_Temp WHERE Guid = @Guid; -- a refused hand-over is never booked
        RETURN;
    END

    DECLARE @Lines TABLE (
        ReturnNo INT, SupId INT, SupNumber NVARCHAR(20), OrgName NVARCHAR(100), IsTax BIT,
        ExLineId BIGINT, Qty INT, Weight DECIMAL(15, 3));
    INSERT INTO @Lines (ReturnNo, SupId, SupNumber, OrgName, IsTax, ExLineId, Qty, Weight)
    SELECT DENSE_RANK() OVER (ORDER BY H.SupId, H.OrgName, H.IsTax), H.SupId, H.SupNumber, H.OrgName, H.IsTax,
           B.ExLineId, B.Qty, B.Weight
    FROM @Back B
    JOIN AP_ExProd_Line L ON L.Id = B.ExLineId
    JOIN AP_ExProd_Head H ON H.Id = L.HeadId;

    DECLARE @ReturnNo INT = 1, @Prefix NVARCHAR(50) = 'FR' + @OrgCode, @Today DATE = GETDATE(),
            @HeadId BIGINT, @BillNo NVARCHAR(20), @SupId INT, @SupNumber NVARCHAR(20), @OrgName NVARCHAR(100),
            @IsTax BIT, @Qty INT, @Weight DECIMAL(15, 3), @Amt DECIMAL(15, 2);
    WHILE EXISTS (SELECT 1 FROM @Lines WHERE ReturnNo = @ReturnNo)
    BEGIN
        SELECT TOP 1 @SupId = SupId, @SupNumber = SupNumber, @OrgName = OrgName, @IsTax = IsTax
        FROM @Lines
        WHERE ReturnNo = @ReturnNo;

        EXEC Sp_Get_BillNo @OrgId, '采购类', '外发回货', @Prefix, 0, 1, @EmpId, @BillNo OUTPUT;
        INSERT INTO AP_ExProd_CompHead (BillNo, OrgId, OrgName, SupId, SupNumber, CreateId, CreateBy)
        VALUES (@BillNo, @OrgId, @OrgName, @SupId, @SupNumber, @EmpId, @EmpName);
        SET @HeadId = SCOPE_IDENTITY();

        INSERT INTO AP_ExProd_CompLine (HeadId, ExLineId, Qty, Weight)
        SELECT @HeadId, ExLineId, Qty, Weight FROM @Lines WHERE ReturnNo = @ReturnNo ORDER BY ExLineId;

        SELECT @Qty = SUM(Qty), @Weight = SUM(Weight), @Amt = ROUND(SUM(Amt), 2)
        FROM V_ExProd_Return
        WHERE HeadId = @HeadId;
        EXEC Sp_AP_Make '外发回货', @HeadId, @BillNo, @SupId, @OrgId, @OrgName, @Today, @Qty, @Weight, @IsTax, @Amt,
            @EmpId, @EmpName;
        SET @ReturnNo += 1;
    END

    DELETE AP_ExProd_Temp WHERE Guid = @Guid;
END
