-- Roles and users of the demo. Every user signs in with the administrator's password.

-- Roles 2 to 7.
INSERT INTO SS_User_Group (GroupCode, GroupName, Remark) VALUES
    ('Manager', '总经理', '全部业务，不含系统设置'),
    ('Sales', '销售', '合同、客户及送货查询'),
    ('Production', '生产品质', '加工、计件及品质'),
    ('Logistics', '仓储物流', '库存及发运'),
    ('Purchase', '采购', '采购及外发'),
    ('Finance', '财务', '应收及应付');

DECLARE @Users TABLE (UserCode NVARCHAR(50), EmpName NVARCHAR(50), GroupCode NVARCHAR(50));
INSERT INTO @Users (UserCode, EmpName, GroupCode) VALUES
    ('liang', '梁振邦', 'Manager'),
    ('chen', '陈志强', 'Sales'),
    ('li', '李晓梅', 'Sales'),
    ('wang', '王俊杰', 'Sales'),
    ('liu', '刘建国', 'Production'),
    ('zhou', '周敏', 'Production'),
    ('luo', '罗春生', 'Logistics'),
    ('he', '何文斌', 'Purchase'),
    ('lin', '林秀英', 'Finance');

INSERT INTO SS_User_List (UserCode, UserDesc, EmpId, IsSale, OrgId, OrgName)
SELECT U.UserCode, E.EmpName, E.Id, CASE WHEN E.Position = '销售员' THEN 1 ELSE 0 END, O.Id, O.OrgName
FROM @Users U
JOIN BS_Employee_List E ON E.EmpName = U.EmpName
JOIN BS_Org_List O ON O.Id = E.OrgId
ORDER BY E.Id;

INSERT INTO SS_User_Grant (GroupId, UserId)
SELECT G.Id, L.Id
FROM @Users U
JOIN SS_User_List L ON L.UserCode = U.UserCode
JOIN SS_User_Group G ON G.GroupCode = U.GroupCode;

-- The commands of each role, as patterns of their codes. Everybody may change the own settings.
DECLARE @Commands TABLE (GroupCode NVARCHAR(50), Pattern NVARCHAR(20));
INSERT INTO @Commands (GroupCode, Pattern) VALUES
    ('Manager', '[^S]%'),
    ('Sales', 'OP%'), ('Sales', 'OE_0[25678]'), ('Sales', 'DV_0[45]'), ('Sales', 'DV_10'), ('Sales', 'IV_04'),
    ('Sales', 'BS_1[13]'),
    ('Production', 'OE%'), ('Production', 'WM%'), ('Production', 'QC%'), ('Production', 'AP%'),
    ('Logistics', 'DV%'), ('Logistics', 'IV_0[1-6]'), ('Logistics', 'QC_05'),
    ('Purchase', 'PO%'), ('Purchase', 'AP%'), ('Purchase', 'IV_0[1-4]'), ('Purchase', 'BS_23'),
    ('Finance', 'AR%'), ('Finance', 'OP_0[26]'), ('Finance', 'DV_0[25]'), ('Finance', 'DV_1[03]'),
    ('Finance', 'IV_0[789]'), ('Finance', 'BS_1[03]');

INSERT INTO SS_Menu_Grant (GroupId, MenuId)
SELECT G.Id, M.Id
FROM SS_User_Group G
JOIN SS_Menu_List M ON M.MenuCode LIKE '[A-Z][A-Z]_[0-9][0-9]'
WHERE G.GroupCode <> 'Admin'
    AND (M.MenuCode = 'SS_11'
        OR EXISTS (SELECT 1 FROM @Commands C WHERE C.GroupCode = G.GroupCode AND M.MenuCode LIKE C.Pattern));

UPDATE SS_User_Group SET OrgId = 1, CreateId = 1, CreateBy = '管理员';
UPDATE SS_User_List SET CreateId = 1, CreateBy = '管理员';
UPDATE SS_User_Grant SET CreateId = 1, CreateBy = '管理员';
UPDATE SS_Menu_Grant SET CreateId = 1, CreateBy = '管理员';

-- The computers of those who work at a desk.
INSERT INTO SS_Device_Grant (EmpId, DeviceName, DeviceSn, Remark, OrgId, CreateId, CreateBy)
SELECT EmpId, 'PC-' + UPPER(UserCode), REPLACE(CAST(NEWID() AS VARCHAR(36)), '-', ''), '办公电脑', 1, 1, '管理员'
FROM SS_User_List
WHERE UserCode IN ('liang', 'chen', 'li', 'he', 'lin')
ORDER BY Id;
