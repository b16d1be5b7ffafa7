-- The demo company's customers and suppliers. All names, numbers and addresses are invented.

INSERT INTO BS_Customer_Type (CustType) VALUES
    ('模具厂'), ('注塑厂'), ('压铸厂'), ('五金厂'), ('经销商');

INSERT INTO BS_Customer_Area (Area) VALUES
    ('东莞组'), ('深圳组'), ('外埠组');

INSERT INTO BS_Customer_DeliveryType (Delivery) VALUES
    ('送货'), ('自提'), ('快递'), ('物流');

INSERT INTO BS_Customer_Route (Route) VALUES
    ('长安虎门线'), ('横沥常平线'), ('塘厦凤岗线'), ('深圳线'), ('广佛线');

-- Customers 1 to 12.
INSERT INTO BS_Customer_List (CustNumber, CustName, CustAliasName, CustType, CustLevel, SalesMan, SalesArea,
    DeliveryType, Route, PaymentType, LimitAmt, CheckDay, IsTax) VALUES
    ('K0001', '东莞市锐锋精密模具有限公司', '锐锋精密', '模具厂', 'A', '李晓梅', '东莞组', '送货', '长安虎门线',
        '月结30天', 500000, 0, 1),
    ('K0002', '深圳市博远塑胶模具有限公司', '博远塑胶', '注塑厂', 'A', '王俊杰', '深圳组', '送货', '深圳线', '月结60天',
        800000, 25, 1),
    ('K0003', '东莞市鑫泰五金制品有限公司', '鑫泰五金', '五金厂', 'B', '李晓梅', '东莞组', '送货', '横沥常平线',
        '月结30天', 200000, 0, 0),
    ('K0004', '佛山市顺德区联铸压铸有限公司', '联铸压铸', '压铸厂', 'A', '陈志强', '外埠组', '送货', '广佛线',
        '月结60天', 600000, 25, 1),
    ('K0005', '东莞市凯达模具厂', '凯达模具', '模具厂', 'C', '李晓梅', '东莞组', '自提', '长安虎门线', '现金', 0, 0, 0),
    ('K0006', '深圳市精诚电子科技有限公司', '精诚电子', '五金厂', 'B', '王俊杰', '深圳组', '送货', '深圳线', '月结30天',
        300000, 0, 1),
    ('K0007', '惠州市宏图汽车模具有限公司', '宏图汽模', '模具厂', 'A', '陈志强', '外埠组', '物流', '', '月结90天',
        1000000, 20, 1),
    ('K0008', '东莞市永盛塑胶制品有限公司', '永盛塑胶', '注塑厂', 'B', '李晓梅', '东莞组', '送货', '塘厦凤岗线',
        '月结30天', 150000, 0, 1),
    ('K0009', '广州市骏腾冲压件有限公司', '骏腾冲压', '五金厂', 'B', '王俊杰', '外埠组', '送货', '广佛线', '月结60天',
        250000, 0, 1),
    ('K0010', '昆山华信模具材料有限公司', '昆山华信', '经销商', 'B', '陈志强', '外埠组', '物流', '', '款到发货', 0, 0,
        1),
    ('K0011', '宁波甬创压铸模具有限公司', '甬创压铸', '压铸厂', 'C', '王俊杰', '外埠组', '快递', '', '货到付款', 50000,
        0, 1),
    ('K0012', '东莞市顺兴机械加工店', '顺兴机械', '五金厂', 'D', '李晓梅', '东莞组', '自提', '横沥常平线', '现金', 0, 0,
        0);

UPDATE BS_Customer_List SET OrgName = '东莞市恒岳模具钢材有限公司';
UPDATE BS_Customer_List
SET Bank = '中国建设银行', Account = '44050177000900' + RIGHT(CustNumber, 4),
    Tax = '91440000MA5K' + RIGHT(CustNumber, 4) + 'XD'
WHERE IsTax = 1;

-- Their particular wishes.
UPDATE BS_Customer_List SET DeliveryRemark = '送到模具部一楼收货区' WHERE CustNumber = 'K0001';
UPDATE BS_Customer_List SET IsQC = 1, IsLabel = 1, Attribute1 = '零件名称', Attribute2 = '物料编码'
WHERE CustNumber = 'K0002';
UPDATE BS_Customer_List SET IsQC = 1, Remark2 = '压铸模仁须用电渣料，随货附材质证明。' WHERE CustNumber = 'K0004';
UPDATE BS_Customer_List SET MoneyDigit = 0, WeightDigit = 1, LowWeight = 1 WHERE CustNumber = 'K0005';
UPDATE BS_Customer_List SET IsNoMoney = 1, DeliveryRemark = '下午五点后不收货' WHERE CustNumber = 'K0006';
UPDATE BS_Customer_List SET IsAll = 1, IsQC = 1, IsFQC = 1, IsLabel = 1 WHERE CustNumber = 'K0007';
UPDATE BS_Customer_List SET Formula = '617速算法' WHERE CustNumber = 'K0010';
INSERT INTO BS_Customer_WtType (CustId, SalesType, WtType) VALUES (10, '粗料', '实重');

-- Each has a buyer who also takes the goods in, and an accountant.
INSERT INTO BS_Customer_Contacts (HeadId, Name, Sex, Postion, Mobile, Tel) VALUES
    (1, '张伟', '男', '采购', '13900000101', '0769-85551101'),
    (1, '刘芳', '女', '会计', '13900000102', '0769-85551102'),
    (2, '杨帆', '男', '采购', '13900000201', '0755-85551201'),
    (2, '朱红', '女', '会计', '13900000202', '0755-85551202'),
    (3, '胡军', '男', '采购', '13900000301', '0769-85551301'),
    (3, '高婷', '女', '会计', '13900000302', '0769-85551302'),
    (4, '冯志明', '男', '采购', '13900000401', '0757-85551401'),
    (4, '邓丽', '女', '会计', '13900000402', '0757-85551402'),
    (5, '许凯', '男', '采购', '13900000501', '0769-85551501'),
    (5, '许小燕', '女', '会计', '13900000502', '0769-85551502'),
    (6, '曾伟东', '男', '采购', '13900000601', '0755-85551601'),
    (6, '彭静', '女', '会计', '13900000602', '0755-85551602'),
    (7, '谢永康', '男', '采购', '13900000701', '0752-85551701'),
    (7, '苏敏', '女', '会计', '13900000702', '0752-85551702'),
    (8, '潘文', '男', '采购', '13900000801', '0769-85551801'),
    (8, '蔡玉兰', '女', '会计', '13900000802', '0769-85551802'),
    (9, '卢家俊', '男', '采购', '13900000901', '020-85551901'),
    (9, '叶青', '女', '会计', '13900000902', '020-85551902'),
    (10, '顾建华', '男', '采购', '13900001001', '0512-85552001'),
    (10, '陆萍', '女', '会计', '13900001002', '0512-85552002'),
    (11, '沈涛', '男', '采购', '13900001101', '0574-85552101'),
    (11, '章晓', '女', '会计', '13900001102', '0574-85552102'),
    (12, '钟顺', '男', '采购', '13900001201', '0769-85552201'),
    (12, '钟丽珍', '女', '会计', '13900001202', '0769-85552202');

UPDATE BS_Customer_Contacts SET IsPo = 1, IsPoDefault = 1, IsDelivery = 1, IsDeliveryDefault = 1 WHERE Postion = '采购';
UPDATE BS_Customer_Contacts SET IsAccount = 1, IsAccountDefault = 1, IsFinance = 1, IsFinanceDefault = 1
WHERE Postion = '会计';
INSERT INTO BS_Customer_Contacts (HeadId, Name, Sex, Postion, Mobile, IsDelivery)
VALUES (1, '唐国庆', '男', '仓管', '13900000103', 1);

INSERT INTO BS_Customer_Address (HeadId, Province, City, County, Town, Detail, IsDefault) VALUES
    (1, '广东省', '东莞市', '长安镇', '', '乌沙兴发南路36号', 1),
    (2, '广东省', '深圳市', '宝安区', '松岗街道', '东方大道118号B栋', 1),
    (3, '广东省', '东莞市', '横沥镇', '', '新城工业区兴业路9号', 1),
    (4, '广东省', '佛山市', '顺德区', '北滘镇', '三乐东路52号', 1),
    (5, '广东省', '东莞市', '虎门镇', '', '怀德大坑路17号', 1),
    (6, '广东省', '深圳市', '龙华区', '', '观澜环观南路206号', 1),
    (7, '广东省', '惠州市', '惠阳区', '', '秋长将军路88号', 1),
    (8, '广东省', '东莞市', '塘厦镇', '', '林村西湖路21号', 1),
    (9, '广东省', '广州市', '番禺区', '', '石楼创启路63号', 1),
    (10, '江苏省', '苏州市', '昆山市', '', '城北模具路300号', 1),
    (11, '浙江省', '宁波市', '北仑区', '', '大碶璎珞河路45号', 1),
    (12, '广东省', '东莞市', '常平镇', '', '环常北路502号', 1),
    (1, '广东省', '东莞市', '大岭山镇', '', '杨屋工业区二厂', 0);

-- Suppliers 1 to 7.
INSERT INTO BS_Supplier_List (SupNumber, SupAliasName, SupName, SupType, SupLevel, PaymentType, TaxRate, ContactPerson,
    ContactTel, SupAddress) VALUES
    ('G001', '北辰特钢', '辽宁北辰特殊钢有限公司', '钢材', 'A', '月结30天', 0.13, '于洪波', '13700000101',
        '辽宁省抚顺市望花区工农街18号'),
    ('G002', '楚冶锻材', '黄石楚冶锻材有限公司', '钢材', 'A', '款到发货', 0.13, '程刚', '13700000102',
        '湖北省黄石市西塞山区河西大道66号'),
    ('G003', '粤海钢贸', '佛山市粤海钢材贸易有限公司', '全部', 'B', '月结30天', 0.13, '黎国华', '13700000103',
        '广东省佛山市顺德区乐从镇钢铁大道B区12号'),
    ('W001', '金刚热处理', '东莞市金刚真空热处理有限公司', '外协加工', 'A', '月结60天', 0.13, '邱金水', '13700000104',
        '广东省东莞市长安镇厦岗复兴路7号'),
    ('W002', '力锋深孔', '东莞市力锋深孔钻加工店', '外协加工', 'C', '现金', 0, '石力', '13700000105',
        '广东省东莞市长安镇沙头裕成路31号'),
    ('Y001', '通达物流', '东莞市通达物流有限公司', '物流', 'B', '月结30天', 0.09, '方志远', '13700000106',
        '广东省东莞市大岭山镇物流园3栋'),
    ('Y002', '安捷货运', '东莞市安捷货运部', '运费', 'C', '现金', 0, '廖安', '13700000107',
        '广东省东莞市虎门镇路东货运市场15号');

UPDATE BS_Supplier_List SET OrgId = 1, Purchaser = '何文斌', Account = SupName;

-- Everything above was entered by the administrator.
UPDATE BS_Customer_Type SET CreateId = 1, CreateBy = '管理员';
UPDATE BS_Customer_Area SET CreateId = 1, CreateBy = '管理员';
UPDATE BS_Customer_DeliveryType SET CreateId = 1, CreateBy = '管理员';
UPDATE BS_Customer_Route SET CreateId = 1, CreateBy = '管理员';
UPDATE BS_Customer_List SET CreateId = 1, CreateBy = '管理员';
UPDATE BS_Customer_WtType SET CreateId = 1, CreateBy = '管理员';
UPDATE BS_Customer_Contacts SET CreateId = 1, CreateBy = '管理员';
UPDATE BS_Customer_Address SET CreateId = 1, CreateBy = '管理员';
UPDATE BS_Supplier_List SET CreateId = 1, CreateBy = '管理员';
