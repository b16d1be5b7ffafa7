-- Looks again at whether each contract line of a list of ids has pieces left to be finished: one that is neither
-- cancelled, finished nor delivered, with more pieces than have been completed.
CREATE PROCEDURE Sp_Order_Open_Lines @LineIds NVARCHAR(MAX)
AS
BEGIN
    DELETE OE_Order_Open WHERE LineId IN (SELECT Id FROM dbo.Fn_Ids(@LineIds));
    INSERT INTO OE_Order_Open (LineId, HeadId)
    SELECT L.Id, L.HeadId
    FROM OP_Quotation_Line L
    -- The "+" keeps the statement from starting at the open statuses, not at the few lines asked about.
    WHERE L.Id IN (SELECT Id FROM dbo.Fn_Ids(@LineIds)) AND L.QuoStatus + '' IN ('', '已下单', '生产中', '暂停', '已关闭')
      AND L.Qty > ISNULL((SELECT SUM(Qty) FROM OE_Order_Complete WHERE LineId = L.Id), 0);
END
