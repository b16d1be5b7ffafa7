-- The opening stock and the loss rules come before the first delivery, which is costed by them.

INSERT INTO IV_Steel_Init (SteelId, SteelCode, Weight, Price, InitDate, Remark, CreateId, CreateBy, CreateTime)
SELECT S.Id, S.SteelCode, IIF(S.Id = 13, 600, 9000 - S.TypeId * 500 + S.Id % 3 * 350),
       (SELECT ROUND(MIN(PriceTax) * 0.72, 1) FROM BS_Steel_Price WHERE SteelId = S.Id AND CustId = 0),
       dbo.Demo_Time(185, 0), '系统启用时盘点', 1, '管理员', dbo.Demo_Time(185, S.Id)
FROM BS_Steel_List S
ORDER BY S.Id;

INSERT INTO IV_Steel_Loss (SteelTypeId, Shape, SalesType, IsThick, ThickStart, ThickEnd, Loss, LossBy, Remark) VALUES
    (0, 'All', 'All', 0, 0, 0, 0.02, '送货单', '锯口损耗'),
    (0, '圆料', 'All', 0, 0, 0, 0.015, '送货单', '圆钢只锯两端'),
    (0, '方料', '精料', 0, 0, 0, 0.035, '理论', '锯口及表皮'),
    (0, '方料', '精料', 1, 0, 30, 0.06, '理论', '薄板需开片'),
    (5, 'All', 'All', 0, 0, 0, 0.01, '净理论', '高速钢用线切割');
UPDATE IV_Steel_Loss SET CreateId = 1, CreateBy = '管理员', CreateTime = dbo.Demo_Time(185, 60 + Id);
