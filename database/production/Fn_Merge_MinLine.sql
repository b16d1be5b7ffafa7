-- The line number that stands for a merged weighing, so that its reading is counted once. Alone, a line stands for
-- itself.
CREATE FUNCTION Fn_Merge_MinLine (@QuoId BIGINT, @LineNo INT, @MergeTag NVARCHAR(10))
RETURNS INT
AS
BEGIN
    RETURN ISNULL(
        (SELECT MIN(LineNo) FROM OE_Order_Complete WHERE QuoId = @QuoId AND IsMerge = 1 AND MergeTag = @MergeTag),
        @LineNo);
END
