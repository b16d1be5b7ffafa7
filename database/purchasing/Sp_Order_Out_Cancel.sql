-- Takes back an issue. A cut goes back into the piece that it was cut from; a piece issued whole is on hand again.
CREATE PROCEDURE Sp_Order_Out_Cancel
    @HandId BIGINT, @Remark NVARCHAR(50), @EmpId INT, @EmpName NVARCHAR(50),
    @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @IsOrder BIT, @ParentId BIGINT, @Weight DECIMAL(15, 3);
    SET @RValue = '此出库记录已取消，请刷新重试 ...';
    SELECT @IsOrder = P.IsOrder, @ParentId = P.ParentId, @Weight = P.Weight, @RValue = CASE
               WHEN L.IsCancelled = 1 THEN '【' + L.IVNumber + '】已取消库存，不可取消出库！'
               WHEN P.IsOrder = 1 AND Parent.Id IS NULL THEN '未找到此出库记录的来源材料，不可取消出库！'
               -- Only a parent that was used up comes back with its cut; the issue of its rest is not ours to undo.
               WHEN P.IsOrder = 1 AND Parent.IsActive = 0 AND Parent.Weight > 0
                   THEN '余料【' + Parent.IVNumber + '】已出库，请先取消余料的出库！'
               ELSE ''
           END
    FROM IV_Steel_On_Hand P
    LEFT JOIN IV_Steel_In_Line L ON L.Id = P.IVId
    LEFT JOIN IV_Steel_On_Hand Parent ON Parent.Id = P.ParentId
    WHERE P.Id = @HandId AND (P.IsOrder = 1 OR P.IsActive = 0);
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 RETURN;

    INSERT INTO IV_Steel_Out_Cancel (HandId, IVId, OrderNo, LineNo, Qty, Weight, Remark, CreateId, CreateBy)
    SELECT Id, IVId, OrderNo, LineNo, IIF(OutQty <> 0, OutQty, Qty), Weight, @Remark, @EmpId, @EmpName
    FROM IV_Steel_On_Hand
    WHERE Id = @HandId;

    UPDATE IV_Steel_On_Hand
    SET Weight += IIF(@IsOrder = 1, @Weight, 0), IsActive = 1, OutQty = 0,
        UpdateId = @EmpId, UpdateBy = @EmpName, UpdateTime = GETDATE()
    WHERE Id = IIF(@IsOrder = 1, @ParentId, @HandId);

    IF @IsOrder = 1
    BEGIN
        DECLARE @IVId BIGINT = (SELECT IVId FROM IV_Steel_On_Hand WHERE Id = @HandId);
        UPDATE IV_Steel_On_Hand SET ParentId = @ParentId WHERE IVId = @IVId AND ParentId = @HandId;
        DELETE IV_Steel_On_Hand WHERE Id = @HandId;
    END
END
