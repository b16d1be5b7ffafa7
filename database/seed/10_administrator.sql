-- Nobody can do anything without grants, so a new installation gets one user who has them all. "quvex-server init"
-- fills the menu catalogue before this script, and sets the password after it.

INSERT INTO BS_Org_List (OrgCode, OrgName, CreateId, CreateBy) VALUES ('01', '本公司', 1, '管理员');

INSERT INTO BS_Dept_List (DeptCode, DeptName, OrgId, CreateId, CreateBy) VALUES ('01', '总经办', 1, 1, '管理员');

INSERT INTO BS_Employee_List (EmpCode, EmpName, DeptId, OrgId, CreateId, CreateBy)
VALUES ('00001', '管理员', 1, 1, 1, '管理员');

INSERT INTO SS_User_Group (GroupCode, GroupName, OrgId, CreateId, CreateBy)
VALUES ('Admin', '系统管理员', 1, 1, '管理员');

INSERT INTO SS_User_List (UserCode, UserDesc, EmpId, CreateId, CreateBy) VALUES ('admin', '管理员', 1, 1, '管理员');

INSERT INTO SS_User_Grant (GroupId, UserId, CreateId, CreateBy) VALUES (1, 1, 1, '管理员');

INSERT INTO SS_Menu_Grant (GroupId, MenuId, CreateId, CreateBy) SELECT 1, Id, 1, '管理员' FROM SS_Menu_List;
