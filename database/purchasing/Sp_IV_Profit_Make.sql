-- Costs the steel of the notes that Sp_AR_Make is booking. A line that was costed before keeps its price and its date.
CREATE PROCEDURE Sp_IV_Profit_Make @DeliveryIds NVARCHAR(MAX), @EmpId INT, @EmpName NVARCHAR(50)
AS
BEGIN
    DECLARE @Lines TABLE (
        LineId BIGINT PRIMARY KEY, SteelId INT, RuleId INT, CostPrice DECIMAL(15, 4), CreateTime DATETIME);
    INSERT INTO @Lines (LineId, SteelId, RuleId, CostPrice, CreateTime)
    SELECT L.Id, L.SteelId,
           dbo.Fn_Steel_Loss_Rule(L.SteelId, S.TypeId, L.SalesType,
                                  CASE WHEN L.Width = 0 THEN '圆料' WHEN L.IsRing = 1 THEN '圆环' ELSE '方料' END,
                                  L.Thick, L.Width, L.Length, L.Weight / NULLIF(L.Qty, 0)),
           NULLIF(Old.CostPrice, 0), Old.CreateTime
    FROM V_Delivered_Steel L
    LEFT JOIN BS_Steel_List S ON S.Id = L.SteelId
    LEFT JOIN IV_Steel_Profit Old ON Old.LineId = L.Id AND Old.SteelId = L.SteelId
    WHERE L.HeadId IN (SELECT Id FROM dbo.Fn_Ids(@DeliveryIds));

    DECLARE @Costs TABLE (SteelId INT PRIMARY KEY, Price DECIMAL(15, 4));
    INSERT INTO @Costs (SteelId, Price) SELECT SteelId, dbo.Fn_Steel_Cost(SteelId) FROM @Lines GROUP BY SteelId;

    DELETE IV_Steel_Profit WHERE DeliveryId IN (SELECT Id FROM dbo.Fn_Ids(@DeliveryIds));
    DELETE IV_Steel_Profit WHERE LineId IN (SELECT LineId FROM @Lines);

    -- A hand-made line has no theoretical weights, and is costed by the weight on its note. The out weight is cast to
    -- what it is stored as, so that its product with the price keeps every decimal until it is rounded to the cent.
    WITH Weighed AS (
        SELECT L.Id, L.HeadId, L.SteelId, L.SteelCode, L.LineAmt, L.IsMerge, ISNULL(R.Loss, 0) AS Loss,
               CAST(ROUND(ISNULL(NULLIF(CASE R.LossBy WHEN '理论' THEN L.LLWeight WHEN '净理论' THEN L.NetWeight END, 0),
                                 L.Weight) * (1 + ISNULL(R.Loss, 0)), 3) AS DECIMAL(15, 3)) AS OutWeight,
               ISNULL(N.CostPrice, C.Price) AS CostPrice, ISNULL(N.CreateTime, GETDATE()) AS CreateTime
        FROM @Lines N
        JOIN @Costs C ON C.SteelId = N.SteelId
        JOIN DV_Delivery_Line L ON L.Id = N.LineId
        LEFT JOIN IV_Steel_Loss R ON R.Id = N.RuleId
    )
    INSERT INTO IV_Steel_Profit (
        LineId, DeliveryId, SteelId, SteelCode, Loss, OutWeight, CostPrice, CostAmt, Profit, Remark,
        CreateId, CreateBy, CreateTime)
    SELECT Id, HeadId, SteelId, SteelCode, Loss, OutWeight, CostPrice, ROUND(OutWeight * CostPrice, 2),
           LineAmt - ROUND(OutWeight * CostPrice, 2),
           CASE WHEN CostPrice = 0 THEN '此钢种尚无成本单价' WHEN IsMerge = 1 THEN '合并计重，毛利请按同组合计' ELSE '' END,
           @EmpId, @EmpName, CreateTime
    FROM Weighed
    ORDER BY Id;
END
