-- The lines that book @Amount over the shares handed over under @Guid, for receipts, payments and invoices alike.
-- Without a reason, what the shares leave of the amount is a credit: the line with BookId 0, which the caller books
-- onto the credit row that it opens (the difference row handed over plays no part: see V_Handed_Shares). With a
-- reason, the handed rows are closed and the difference, either way, is written off against them.
CREATE FUNCTION Fn_Allocation (@Guid NVARCHAR(50), @Amount DECIMAL(15, 2), @Reason NVARCHAR(50))
RETURNS @Lines TABLE (SortNo INT IDENTITY(1, 1), BookId BIGINT, Amt DECIMAL(15, 2), DiffDesc NVARCHAR(50))
AS
BEGIN
    DECLARE @LeftOver DECIMAL(15, 2) = @Amount - (SELECT ISNULL(SUM(Share), 0) FROM V_Handed_Shares WHERE Guid = @Guid);
    DECLARE @LastBookId BIGINT = (SELECT TOP 1 BookId FROM V_Handed_Shares WHERE Guid = @Guid ORDER BY Id DESC);

    INSERT INTO @Lines (BookId, Amt, DiffDesc)
    SELECT BookId, Share + IIF(@Reason <> '' AND BookId = @LastBookId, @LeftOver, 0), ''
    FROM V_Handed_Shares
    WHERE Guid = @Guid
    ORDER BY Id;

    IF @Reason = ''
        INSERT INTO @Lines (BookId, Amt, DiffDesc) VALUES (0, @LeftOver, '');
    ELSE
        INSERT INTO @Lines (BookId, Amt, DiffDesc)
        SELECT S.BookId, S.OpenAmt - L.Amt, @Reason
        FROM V_Handed_Shares S
        JOIN @Lines L ON L.BookId = S.BookId
        WHERE S.Guid = @Guid
        ORDER BY S.Id;

    DELETE @Lines WHERE Amt = 0;
    RETURN;
END
