-- The demo company's price lists. The general rules price every grade in every sales type; a few narrower ones show
-- how they are overridden. Grades, steel types and customers are named by their ids in the two files before this one.

-- Material: a price per kilogram for each grade, which a salesman may cut by a tenth or raise by a half.
INSERT INTO BS_Steel_Price (SteelId, Price, PriceTax) VALUES
    (1, 12.5, 13.8), (2, 18, 19.8), (3, 38, 41.8), (4, 42, 46.2), (5, 36, 39.6), (6, 22, 24.2), (7, 32, 35.2),
    (8, 35, 38.5), (9, 48, 52.8), (10, 19.5, 21.5), (11, 6.2, 6.8), (12, 6.8, 7.5), (13, 98, 107.8);

UPDATE BS_Steel_Price
SET MinPrice = Price * 0.9, MinPriceTax = PriceTax * 0.9, MaxPrice = Price * 1.5, MaxPriceTax = PriceTax * 1.5,
    RangUnit = 'Kg';

-- Whole plates and bars are cheaper, imported steel is dearer, and so are thick forged blocks.
INSERT INTO BS_Steel_Price (SteelId, SalesType, Price, PriceTax)
SELECT SteelId, '批发', ROUND(Price * 0.88, 1), ROUND(PriceTax * 0.88, 1) FROM BS_Steel_Price ORDER BY Id;

INSERT INTO BS_Steel_Price (SteelId, Production, Price, PriceTax, Remark) VALUES
    (3, '日本', 62, 68, '进口'),
    (4, '瑞典', 118, 130, '进口'),
    (8, '日本', 66, 72.5, '进口');

INSERT INTO BS_Steel_Price (SteelId, IsThick, ThickStart, ThickEnd, Price, PriceTax, KLRemark) VALUES
    (1, 1, 200.01, 9999, 14, 15.4, '用锻造模块'),
    (2, 1, 200.01, 9999, 20, 22, '用锻造模块');

-- Prices agreed with single customers.
INSERT INTO BS_Steel_Price (CustId, SteelId, IsThick, ThickStart, ThickEnd, Price, PriceTax, Remark) VALUES
    (1, 1, 1, 0, 100, 11.8, 13, '年度协议价'),
    (1, 1, 1, 100.01, 9999, 12.8, 14, '年度协议价'),
    (1, 2, 0, 0, 0, 17, 18.7, '年度协议价'),
    (1, 4, 0, 0, 0, 40, 44, '年度协议价'),
    (2, 3, 0, 0, 0, 36, 39.5, ''),
    (2, 4, 0, 0, 0, 39, 43, ''),
    (4, 6, 0, 0, 0, 21, 23, '电渣料');

-- Machining. Sawing is in the price of the material, except on the customer's own steel.
INSERT INTO BS_Prod_Price (SalesType, Shape, IsFromCust, Price, PriceTax, Unit) VALUES
    ('光板', 'All', 0, 1.5, 1.65, 'Kg'),
    ('精料', 'All', 0, 3, 3.3, 'Kg'),
    ('粗料', 'All', 1, 0.8, 0.9, 'Kg'),
    ('条料', 'All', 1, 0.8, 0.9, 'Kg'),
    ('光板', 'All', 1, 2, 2.2, 'Kg'),
    ('精料', 'All', 1, 3.8, 4.2, 'Kg');

-- Small pieces are charged by the piece.
INSERT INTO BS_Prod_Price (SalesType, IsPieceWt, PieceWtStart, PieceWtEnd, Price, PriceTax, Unit) VALUES
    ('光板', 1, 0, 4.99, 8, 9, '件'),
    ('精料', 1, 0, 4.99, 15, 16.5, '件');

-- Grinding is charged by the area ground.
INSERT INTO BS_Prod_Price (SalesType, ProdType, Shape, Price, PriceTax, Unit, AreaExp) VALUES
    ('精料', '精磨两面', '方料', 320, 350, '平方', 'W*L*2'),
    ('精料', '精磨六面', '方料', 380, 420, '平方', '(T*W+T*L+W*L)*2'),
    ('精料', '车外圆', '圆料', 450, 495, '平方', 'PI*T*L');

INSERT INTO BS_Prod_Price (CustId, SalesType, Price, PriceTax, Unit) VALUES
    (1, '光板', 1.3, 1.45, 'Kg'),
    (1, '精料', 2.7, 3, 'Kg');

-- Heat treatment, with a price per piece for small ones.
INSERT INTO BS_Hot_Price (HotType, Price, PriceTax, LowPrice, LowPriceTax, LowUnit) VALUES
    ('真空淬火', 9, 9.9, 7.2, 7.9, 'Kg'),
    ('调质', 3.5, 3.9, 2.8, 3.1, 'Kg'),
    ('氮化', 7, 7.7, 5.6, 6.2, 'Kg'),
    ('深冷', 12, 13.2, 9.6, 10.6, 'Kg'),
    ('退火', 2.5, 2.8, 2.0, 2.2, 'Kg');

INSERT INTO BS_Hot_Price (HotType, IsPieceWt, PieceWtStart, PieceWtEnd, Price, PriceTax, Unit) VALUES
    ('真空淬火', 1, 0, 1.99, 18, 20, '件'),
    ('氮化', 1, 0, 1.99, 14, 15.5, '件');

INSERT INTO BS_Hot_Price (SteelId, HotType, Price, PriceTax, Remark) VALUES (13, '真空淬火', 18, 20, '高温淬火');
INSERT INTO BS_Hot_Price (CustId, HotType, Price, PriceTax, Remark) VALUES (1, '真空淬火', 8, 8.8, '年度协议价');

-- What sawing and machining take off, in millimetres. Other sales types fall to the rules that add nothing.
INSERT INTO BS_Steel_Margin (SalesType, Shape, ThickAdd, WidthAdd, LengthAdd) VALUES
    ('粗料', '方料', 2, 3, 3),
    ('粗料', '圆料', 0, 0, 3),
    ('条料', '方料', 2, 3, 0),
    ('光板', '方料', 3, 4, 4),
    ('光板', '圆料', 3, 0, 4),
    ('光板', '圆环', 4, 0, 4),
    ('精料', '方料', 4, 5, 5),
    ('精料', '圆料', 4, 0, 5),
    ('精料', '圆环', 5, 0, 5);

INSERT INTO BS_Steel_Margin (SalesType, Shape, IsThick, ThickStart, ThickEnd, ThickAdd, WidthAdd, LengthAdd) VALUES
    ('光板', '方料', 1, 200.01, 9999, 6, 6, 6),
    ('精料', '方料', 1, 200.01, 9999, 8, 8, 8);

INSERT INTO BS_Steel_Margin (CustId, SalesType, Shape, ThickAdd, WidthAdd, LengthAdd) VALUES
    (1, '精料', '方料', 3, 4, 4);

INSERT INTO BS_Steel_LowThick (SteelId, LowThick, Remark, CreateId, CreateBy) VALUES
    (9, 8, '最薄板为8mm', 1, '管理员'),
    (13, 6, '最薄板为6mm', 1, '管理员');

INSERT INTO BS_Sales_Tolerance (SalesType, Tolerance, SortNo) VALUES
    ('粗料', '+2/+5', 1), ('条料', '+2/+5', 1), ('光板', '+0.3/+0.5', 1), ('光板', '+0.5/+1.0', 2),
    ('精料', '±0.05', 1), ('精料', '±0.02', 2), ('精料', '0/+0.1', 3);

INSERT INTO BS_Sales_Tolerance (CustId, SalesType, Tolerance, SortNo) VALUES (2, '精料', '±0.01', 0);

-- Everything above was entered by the administrator.
UPDATE BS_Steel_Price SET OrgId = 1, CreateId = 1, CreateBy = '管理员';
UPDATE BS_Prod_Price SET OrgId = 1, CreateId = 1, CreateBy = '管理员';
UPDATE BS_Hot_Price SET OrgId = 1, CreateId = 1, CreateBy = '管理员';
UPDATE BS_Steel_Margin SET OrgId = 1, CreateId = 1, CreateBy = '管理员';
UPDATE BS_Sales_Tolerance SET OrgId = 1, CreateId = 1, CreateBy = '管理员';
