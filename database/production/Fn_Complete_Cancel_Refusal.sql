-- Why @RowCount completions or cuttings, of which one may be on the note @DeliveryNo, cannot be taken back; else empty.
CREATE FUNCTION Fn_Complete_Cancel_Refusal (@RowCount INT, @DeliveryNo NVARCHAR(20))
RETURNS NVARCHAR(500)
AS
BEGIN
    RETURN CASE
        WHEN @RowCount = 0 THEN '此数据已不存在，请刷新重试 ...'
        WHEN @DeliveryNo <> '' THEN CONCAT('已产生送货单【', @DeliveryNo, '】，不可取消 ...')
        ELSE ''
    END;
END
