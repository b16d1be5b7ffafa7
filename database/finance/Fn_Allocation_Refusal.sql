-- Why the shares handed over under @Guid cannot be booked; empty when they can. @StillOpen is how many of them the
-- caller found in its partner's ledger with the open amount that the window saw.
--
-- An advance hands over its difference row (BookId 0) and no share, so the hand-over tables themselves, not the shares,
-- tell an advance from a call with nothing handed over.
CREATE FUNCTION Fn_Allocation_Refusal (
    @Guid NVARCHAR(50), @StillOpen INT, @Type NVARCHAR(10), @Amount DECIMAL(15, 2), @Reason NVARCHAR(50))
RETURNS NVARCHAR(500)
AS
BEGIN
    DECLARE @Handed INT, @Rows INT, @TooLarge INT, @Shares DECIMAL(15, 2);
    SELECT @Handed = COUNT(*), @Rows = COUNT(DISTINCT BookId), @Shares = ISNULL(SUM(Share), 0),
           @TooLarge = COUNT(IIF(Share > 0 AND Share > OpenAmt, 1, NULL))
    FROM V_Handed_Shares
    WHERE Guid = @Guid;

    RETURN CASE
        WHEN NOT EXISTS (SELECT 1 FROM AR_Receipt_Temp WHERE Guid = @Guid)
         AND NOT EXISTS (SELECT 1 FROM AR_Tax_Temp WHERE Guid = @Guid)
         AND NOT EXISTS (SELECT 1 FROM AP_Receipt_Temp WHERE Guid = @Guid) THEN '没有可登记的数据，请刷新重试 ...'
        WHEN @StillOpen <> @Handed OR @Rows <> @Handed THEN '所选项目的金额已改变，请刷新重试 ...'
        WHEN @Type NOT IN ('货款', '平账', '预收款', '预付款', '预开票') THEN '款项类型不正确，请检查 ...'
        WHEN @Type LIKE '预%' AND (@Handed > 0 OR @Reason <> '') THEN @Type + '不能勾选任何项目，也不能有差异原因！'
        WHEN @Type = '平账' AND (@Amount <> 0 OR @Reason = '') THEN '平账模式，金额应为0，且差异原因不能为空！'
        WHEN @Handed = 0 AND (@Amount = 0 OR @Reason <> '') THEN '未勾选任何项目，请检查 ...'
        WHEN @TooLarge > 0 OR (@Handed > 0 AND @Shares > @Amount) THEN '分配的金额过大，请检查 ...'
        ELSE ''
    END;
END
