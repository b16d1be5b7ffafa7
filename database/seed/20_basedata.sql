-- The base data that the program relies on, or that no window creates.

INSERT INTO BS_Sales_Type (SalesType, DefaultWt, ParentType) VALUES
    ('粗料', '理论', '开料'),
    ('条料', '理论', '开料'),
    ('光板', '理论', '加工'),
    ('精料', '理论', '精料'),
    ('热处理', '理论', '热处理'),
    ('批发', '实重', '开料');

INSERT INTO BS_Payment_List (Payment, Days, IsReceive) VALUES ('现金', 0, 0);

INSERT INTO BS_Steel_Type2 (Type, Remark) VALUES ('圆钢', '按直径和长度计重');

-- A contract line that no margin rule fits draws a warning, so every shape starts with a rule that adds nothing.
INSERT INTO BS_Steel_Margin (Shape, OrgId) VALUES ('方料', 1), ('圆料', 1), ('圆环', 1);

INSERT INTO BS_Nation_List (Nation) VALUES
    ('汉族'), ('蒙古族'), ('回族'), ('藏族'), ('维吾尔族'), ('苗族'), ('彝族'), ('壮族'), ('布依族'), ('朝鲜族'),
    ('满族'), ('侗族'), ('瑶族'), ('白族'), ('土家族'), ('哈尼族'), ('哈萨克族'), ('傣族'), ('黎族'), ('傈僳族'),
    ('佤族'), ('畲族'), ('高山族'), ('拉祜族'), ('水族'), ('东乡族'), ('纳西族'), ('景颇族'), ('柯尔克孜族'), ('土族'),
    ('达斡尔族'), ('仫佬族'), ('羌族'), ('布朗族'), ('撒拉族'), ('毛南族'), ('仡佬族'), ('锡伯族'), ('阿昌族'),
    ('普米族'), ('塔吉克族'), ('怒族'), ('乌孜别克族'), ('俄罗斯族'), ('鄂温克族'), ('德昂族'), ('保安族'), ('裕固族'),
    ('京族'), ('塔塔尔族'), ('独龙族'), ('鄂伦春族'), ('赫哲族'), ('门巴族'), ('珞巴族'), ('基诺族'), ('其他');

INSERT INTO BS_Kuaidi_List (KDCode, KDName) VALUES
    ('SF', '顺丰速运'), ('DBL', '德邦快递'), ('KYSY', '跨越速运'), ('JD', '京东物流'), ('EMS', '邮政EMS'),
    ('ZTO', '中通快递'), ('YTO', '圆通速递'), ('STO', '申通快递'), ('YD', '韵达快递'), ('UC', '优速快递'),
    ('ANE', '安能物流');
