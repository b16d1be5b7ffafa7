-- Why the rows handed over under @Guid cannot be booked as finished pieces, or with @IsCutting as cut ones. It is empty
-- when they can.
CREATE FUNCTION Fn_Complete_Refusal (@Guid NVARCHAR(50), @IsCutting BIT, @IsVerify BIT)
RETURNS NVARCHAR(500)
AS
BEGIN
    DECLARE @Handed INT = (SELECT COUNT(*) FROM OE_Order_Complete_Temp WHERE Guid = @Guid);
    IF @Handed = 0
        RETURN '没有可提交的数据，请刷新重试 ...';
    IF EXISTS (SELECT 1 FROM OE_Order_Complete_Temp WHERE Guid = @Guid AND Qty <= 0)
        RETURN '完工件数不正确，请检查 ...';
    IF EXISTS (SELECT 1 FROM OE_Order_Complete_Temp
               WHERE Guid = @Guid AND (IIF(IsMerge = 1, MergeWeight, Weight) <= 0 OR (IsMerge = 1 AND MergeTag = '')))
        RETURN '完工重量不正确，请检查 ...';

    IF EXISTS (SELECT 1 FROM OE_Order_Complete_Temp WHERE Guid = @Guid AND IsMerge = 1
               GROUP BY MergeTag HAVING MIN(MergeWeight) <> MAX(MergeWeight) OR MIN(QuoId) <> MAX(QuoId))
        RETURN '合磅重量错误，请检查 ...';

    -- The saw may start on an approved contract before it is booked.
    IF @Handed <> (
        SELECT COUNT(*)
        FROM OE_Order_Complete_Temp T
        JOIN OP_Quotation_Line L ON L.Id = T.LineId
        JOIN OP_Quotation_Head H ON H.Id = L.HeadId
        WHERE T.Guid = @Guid AND H.ApproveStatus = '已审核' AND (H.BookBy <> '' OR @IsCutting = 1) AND L.IsActive = 1
          AND H.QuoStatus NOT IN ('已取消', '暂停', '已关闭') AND L.QuoStatus NOT IN ('已取消', '暂停', '已关闭'))
        RETURN '此合同状态已改变,请刷新重试...';

    DECLARE @Refusal NVARCHAR(500) = '';

    SELECT TOP 1 @Refusal = CONCAT('【', H.QuoNumber, '】第', L.LineNo, '行完工件数过大，请刷新重试 ...')
    FROM (SELECT LineId, SUM(Qty) AS Qty FROM OE_Order_Complete_Temp WHERE Guid = @Guid GROUP BY LineId) T
    JOIN V_Order_Line L ON L.Id = T.LineId
    JOIN OP_Quotation_Head H ON H.Id = L.HeadId
    WHERE T.Qty > IIF(@IsCutting = 1, L.Qty + ISNULL(L.NGQty, 0) - L.cutQty, L.Qty - L.comQty)
    ORDER BY H.QuoNumber, L.LineNo;

    IF @Refusal <> '' OR @IsVerify = 0
        RETURN @Refusal;

    -- Of the tolerances that fit a line, one for its steel beats one for its sales type, and the newer the older.
    SELECT TOP 1 @Refusal = CONCAT('【', QuoNumber, '】第', LineNo, '行重量误差', dbo.Fn_NumberText(Deviation),
                                   '%，超出允许范围（', RangBegin, '%至', RangEnd, '%），请检查 ...')
    FROM (
        SELECT R.QuoNumber, R.LineNo, D.RangBegin, D.RangEnd,
               CAST((R.Weight - R.Theoretical) * 100 / R.Theoretical AS DECIMAL(15, 2)) AS Deviation,
               ROW_NUMBER() OVER (
                   PARTITION BY R.Id ORDER BY D.SteelId DESC, IIF(D.SalesType = 'All', 1, 0), D.Id DESC) AS Place
        FROM dbo.Fn_Complete_Rows(@Guid) R
        JOIN OP_Quotation_Line L ON L.Id = R.LineId
        JOIN OE_Order_Difference D
          ON D.SteelId IN (0, L.SteelId) AND D.SalesType IN ('All', L.SalesType)
         AND ROUND(L.Weight / L.Qty, 2) BETWEEN D.PieceBegin AND D.PieceEnd
        WHERE L.WtType <> '理论' AND R.Theoretical > 0) Checked
    WHERE Place = 1 AND Deviation NOT BETWEEN RangBegin AND RangEnd
    ORDER BY QuoNumber, LineNo;

    RETURN @Refusal;
END
