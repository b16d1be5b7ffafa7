-- The line numbers of all that was weighed together with the completion @Id.
CREATE PROCEDURE Sp_Get_MergeLine @Id BIGINT
AS
BEGIN
    SELECT DISTINCT Batch.LineNo
    FROM OE_Order_Complete One
    JOIN OE_Order_Complete Batch ON Batch.QuoId = One.QuoId AND Batch.MergeTag = One.MergeTag AND Batch.IsMerge = 1
    WHERE One.Id = @Id
    ORDER BY Batch.LineNo;
END
