-- The demo company, its people and its premises. All names, numbers and addresses are invented.
-- Rows get their ids in the order of this file, after those of the first organisation, department and employee.

UPDATE BS_Org_List
SET OrgCode = 'H', OrgName = '东莞市恒岳模具钢材有限公司', OrgEName = 'Dongguan Hengyue Mould Steel Co., Ltd.',
    OrgAddress = '广东省东莞市长安镇振安东路268号',
    OrgEAddress = '268 Zhen''an East Road, Chang''an, Dongguan, Guangdong',
    OrgBank = '中国工商银行东莞长安支行', OrgAccount = '2010028809200066818', OrgTax = '91441900MA5HY00X8K',
    OrgTel = '0769-85550168', OrgFax = '0769-85550169', OrgEmail = 'sales@hengyue.example'
WHERE Id = 1;

-- Departments 2 to 11.
INSERT INTO BS_Dept_List (DeptCode, DeptName, ParentId, OrgId) VALUES
    ('02', '销售部', 1, 1),
    ('03', '生产部', 1, 1),
    ('0301', '开料车间', 3, 1),
    ('0302', '精加工车间', 3, 1),
    ('0303', '热处理车间', 3, 1),
    ('04', '品质部', 1, 1),
    ('05', '物流部', 1, 1),
    ('06', '采购部', 1, 1),
    ('07', '仓储部', 1, 1),
    ('08', '财务部', 1, 1);

INSERT INTO BS_Position_List (Position, OrgId) VALUES
    ('总经理', 1), ('系统管理员', 1), ('销售经理', 1), ('销售员', 1), ('跟单员', 1), ('生产主管', 1), ('锯床工', 1),
    ('铣磨工', 1), ('热处理工', 1), ('品质主管', 1), ('司机', 1), ('采购员', 1), ('仓管员', 1), ('会计', 1);

INSERT INTO BS_Education_List (Education, OrgId) VALUES
    ('初中', 1), ('高中', 1), ('中专', 1), ('大专', 1), ('本科', 1), ('硕士', 1);

UPDATE BS_Employee_List
SET Sex = '男', Position = '系统管理员', Nation = '汉族', StudyCertificate = '本科', InDate = '2016-03-01',
    Birthday = '1988-05-20', Mobile = '13800000001', Tel = '0769-85550168', Email = 'admin@hengyue.example'
WHERE Id = 1;

-- Employees 2 to 17.
INSERT INTO BS_Employee_List (EmpCode, EmpName, DeptId, Sex, Position, StudyCertificate, InDate, Birthday, Province,
    City, Mobile) VALUES
    ('10001', '梁振邦', 1, '男', '总经理', '本科', '2012-06-01', '1972-09-14', '湖南省', '长沙市', '13800010001'),
    ('10002', '陈志强', 2, '男', '销售经理', '大专', '2014-03-10', '1983-02-08', '广东省', '东莞市', '13800010002'),
    ('10003', '李晓梅', 2, '女', '销售员', '大专', '2018-07-02', '1992-11-23', '江西省', '赣州市', '13800010003'),
    ('10004', '王俊杰', 2, '男', '销售员', '本科', '2020-04-13', '1995-06-17', '湖北省', '黄石市', '13800010004'),
    ('10005', '黄丽华', 2, '女', '跟单员', '中专', '2019-02-18', '1996-01-30', '广东省', '梅州市', '13800010005'),
    ('10006', '刘建国', 3, '男', '生产主管', '中专', '2013-08-05', '1978-10-01', '河南省', '南阳市', '13800010006'),
    ('10007', '赵大勇', 4, '男', '锯床工', '初中', '2017-03-06', '1985-04-12', '四川省', '达州市', '13800010007'),
    ('10008', '孙海涛', 5, '男', '铣磨工', '中专', '2018-09-17', '1990-08-25', '湖南省', '邵阳市', '13800010008'),
    ('10009', '韦家明', 6, '男', '热处理工', '中专', '2021-03-01', '1993-12-05', '广西壮族自治区', '柳州市',
        '13800010009'),
    ('10010', '周敏', 7, '女', '品质主管', '本科', '2016-05-16', '1987-07-19', '湖北省', '武汉市', '13800010010'),
    ('10011', '吴国平', 8, '男', '司机', '高中', '2015-10-12', '1980-03-27', '广东省', '茂名市', '13800010011'),
    ('10012', '郑小龙', 8, '男', '司机', '高中', '2022-02-21', '1991-09-09', '江西省', '吉安市', '13800010012'),
    ('10013', '何文斌', 9, '男', '采购员', '大专', '2017-11-06', '1986-05-03', '广东省', '佛山市', '13800010013'),
    ('10014', '罗春生', 10, '男', '仓管员', '高中', '2016-02-22', '1982-02-15', '湖南省', '永州市', '13800010014'),
    ('10015', '林秀英', 11, '女', '会计', '本科', '2014-09-01', '1984-12-11', '福建省', '泉州市', '13800010015'),
    ('10016', '马文辉', 2, '男', '销售员', '大专', '2019-05-06', '1994-03-21', '安徽省', '阜阳市', '13800010016');

UPDATE BS_Employee_List SET OrgId = 1, Nation = CASE WHEN EmpName = '韦家明' THEN '壮族' ELSE '汉族' END;
UPDATE BS_Employee_List SET Tel = '0769-85550168', Fax = '0769-85550169', Email = 'sales@hengyue.example'
WHERE DeptId = 2;
UPDATE BS_Employee_List SET IsResign = 1, ResignDate = '2023-06-30' WHERE EmpName = '马文辉';

INSERT INTO BS_Customer_Sales (EmpId, OrgId)
SELECT Id, OrgId FROM BS_Employee_List WHERE Position IN ('销售经理', '销售员') AND IsResign = 0 ORDER BY Id;

INSERT INTO BS_Driver_List (EmpId, OrgId) SELECT Id, OrgId FROM BS_Employee_List WHERE Position = '司机' ORDER BY Id;

INSERT INTO BS_Car_List (CarNo, CarType, Remark) VALUES
    ('粤S6H218', '货车', '4.2米平板，载重5吨'),
    ('粤S8Y635', '货车', '3.3米厢式，载重2吨'),
    ('粤S2K907', '客车', '业务用车');

INSERT INTO BS_Bank_List (Code, Bank, AsiasName, Account, OrgId) VALUES
    ('ICBC', '中国工商银行东莞长安支行', '工行长安', '2010028809200066818', 1),
    ('DRCB', '东莞农村商业银行长安支行', '农商行', '100010190010035562', 1),
    ('CASH', '库存现金', '现金', '-', 1);

-- Stores 1 to 4.
INSERT INTO BS_Store_List (StoreCode, StoreName, ParentId, StoreType, OrgId) VALUES
    ('Y01', '板材仓', 0, '原料仓', 1),
    ('Y02', '圆钢仓', 0, '原料仓', 1),
    ('Y0101', '余料仓', 1, '半成品', 1),
    ('C01', '成品仓', 0, '成品仓', 1);

INSERT INTO BS_Stock_List (StockCode, StockName, StoreId, OrgId) VALUES
    ('A01', 'A区1号位', 1, 1), ('A02', 'A区2号位', 1, 1), ('A03', 'A区3号位', 1, 1), ('A04', 'A区4号位', 1, 1),
    ('B01', 'B区1号位', 2, 1), ('B02', 'B区2号位', 2, 1), ('C01', 'C区1号位', 3, 1), ('D01', 'D区1号位', 4, 1),
    ('D02', 'D区2号位', 4, 1);

INSERT INTO BS_Unit_List (Unit) VALUES
    ('Kg'), ('件'), ('吨'), ('米'), ('平方'), ('套');

INSERT INTO BS_Payment_List (Payment, Days, IsReceive) VALUES
    ('款到发货', 0, 0), ('货到付款', 0, 1), ('月结30天', 30, 1), ('月结60天', 60, 1), ('月结90天', 90, 1);

INSERT INTO BS_Customer_Money (Code, Money) VALUES
    ('CNY', '人民币'), ('HKD', '港币'), ('USD', '美元');

-- Everything above was entered by the administrator.
UPDATE BS_Dept_List SET CreateId = 1, CreateBy = '管理员';
UPDATE BS_Position_List SET CreateId = 1, CreateBy = '管理员';
UPDATE BS_Education_List SET CreateId = 1, CreateBy = '管理员';
UPDATE BS_Employee_List SET CreateId = 1, CreateBy = '管理员';
UPDATE BS_Customer_Sales SET CreateId = 1, CreateBy = '管理员';
UPDATE BS_Driver_List SET CreateId = 1, CreateBy = '管理员';
UPDATE BS_Car_List SET CreateId = 1, CreateBy = '管理员';
UPDATE BS_Bank_List SET CreateId = 1, CreateBy = '管理员';
UPDATE BS_Store_List SET CreateId = 1, CreateBy = '管理员';
UPDATE BS_Stock_List SET CreateId = 1, CreateBy = '管理员';
UPDATE BS_Unit_List SET CreateId = 1, CreateBy = '管理员';
UPDATE BS_Payment_List SET CreateId = 1, CreateBy = '管理员';
UPDATE BS_Customer_Money SET CreateId = 1, CreateBy = '管理员';
