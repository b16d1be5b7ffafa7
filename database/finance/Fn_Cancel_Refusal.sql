-- Why the bill @Id of @Kind ('收款', '开票' or '付款') cannot be taken back because of a later one; empty when it can.
-- Money that a bill paid back raised what was open of a row, and a later bill may have taken that up: taking the first
-- back alone would leave the row settled beyond what it may be (V_Settled_Rows), so the later one goes first. Where no
-- later bill has taken anything of the row, the row is beyond it only because its amount fell since (a corrected
-- payable), and taking the bill back leaves it as it would be without it. The bill's own credit row @CreditId goes with
-- it.
CREATE FUNCTION Fn_Cancel_Refusal (@Kind NVARCHAR(10), @Id BIGINT, @CreditId BIGINT)
RETURNS NVARCHAR(500)
AS
BEGIN
    RETURN ISNULL((
        SELECT TOP 1 CONCAT('该', @Kind, '为【', R.BillNo, '】留下的余额已被ID为',
                            (SELECT MAX(HeadId) FROM V_Settlement_Lines
                             WHERE Kind = @Kind AND BookId = R.Id AND HeadId > @Id AND Amt > 0),
                            '的', @Kind, '使用，请先取消它！')
        FROM (SELECT BookId, SUM(Amt) AS Amt
              FROM V_Settlement_Lines
              WHERE Kind = @Kind AND HeadId = @Id AND BookId <> @CreditId
              GROUP BY BookId) B
        JOIN V_Settled_Rows R ON R.Kind = @Kind AND R.Id = B.BookId
        WHERE B.Amt < 0 AND R.Settled - B.Amt > R.MaySettle
          AND EXISTS (SELECT 1 FROM V_Settlement_Lines
                      WHERE Kind = @Kind AND BookId = R.Id AND HeadId > @Id AND Amt > 0)
        ORDER BY R.Id), '');
END
