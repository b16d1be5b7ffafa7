-- Users, rights and the approval workflow.
--
-- CreateId and UpdateId hold an employee's id, CreateBy and UpdateBy the employee's name at that time.

---------------------------------------------------------------------------------------------------- Users and rights

-- Roles. The code ADMIN, in any case, marks the administrators.
CREATE TABLE SS_User_Group (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    GroupCode NVARCHAR(50) NOT NULL DEFAULT '',
    GroupName NVARCHAR(50) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- Accounts, one per employee.
CREATE TABLE SS_User_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    UserCode NVARCHAR(50) NOT NULL DEFAULT '',
    UserPassword NVARCHAR(200) NOT NULL DEFAULT '', -- salted hash
    UserDesc NVARCHAR(100) NOT NULL DEFAULT '',
    IsActive BIT NOT NULL DEFAULT 1,
    EmpId INT NOT NULL DEFAULT 0,
    IsApp BIT NOT NULL DEFAULT 0, -- may use the mobile application
    IsSale BIT NOT NULL DEFAULT 0,
    OrgId INT NOT NULL DEFAULT 0, -- 0: the employee's organisation
    OrgName NVARCHAR(100) NOT NULL DEFAULT '',
    IsLocked INT NOT NULL DEFAULT 0,
    LoginCount INT NOT NULL DEFAULT 0,
    LoginFailedCount INT NOT NULL DEFAULT 0,
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE UNIQUE INDEX UX_SS_User_List_UserCode ON SS_User_List (UserCode);
CREATE INDEX IX_SS_User_List_EmpId ON SS_User_List (EmpId);

-- A user's membership of a role. Without one the user cannot sign in.
CREATE TABLE SS_User_Grant (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    GroupId INT NOT NULL,
    UserId INT NOT NULL,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE()
);
CREATE INDEX IX_SS_User_Grant_UserId ON SS_User_Grant (UserId);

-- Sign-in tokens of the mobile application; they go when their user is deleted.
CREATE TABLE PD_User_Token (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    UserId INT NOT NULL,
    Token NVARCHAR(500) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE()
);

-- The catalogue of menu commands.
CREATE TABLE SS_Menu_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    MenuCode NVARCHAR(20) NOT NULL DEFAULT '',
    MenuName NVARCHAR(50) NOT NULL DEFAULT '',
    FormPath NVARCHAR(200) NOT NULL DEFAULT '', -- the captions from the top menu down, joined by '-'
    FormClass NVARCHAR(100) NOT NULL DEFAULT '',
    IsActive BIT NOT NULL DEFAULT 1,
    FlowType INT NOT NULL DEFAULT 0, -- a bill that no flow fits: 0 is approved, 1 awaits a confirmation, 2 is refused
    FlowSelect INT NOT NULL DEFAULT 0, -- several flows fit: 0 the first by priority, 1 the submitter chooses
    OrgName NVARCHAR(100) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE UNIQUE INDEX UX_SS_Menu_List_MenuCode ON SS_Menu_List (MenuCode);

CREATE TABLE SS_Menu_Grant (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    GroupId INT NOT NULL,
    MenuId INT NOT NULL,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE()
);
CREATE INDEX IX_SS_Menu_Grant_GroupId ON SS_Menu_Grant (GroupId, MenuId);

-- The catalogue of guarded buttons, known by the names of the control and of its form.
CREATE TABLE SS_Action_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    ActionName NVARCHAR(100) NOT NULL DEFAULT '',
    ActionDesc NVARCHAR(100) NOT NULL DEFAULT '',
    FormName NVARCHAR(100) NOT NULL DEFAULT '',
    FormDesc NVARCHAR(100) NOT NULL DEFAULT '', -- the form's caption, which is also the name of its menu command
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE INDEX IX_SS_Action_List_FormName ON SS_Action_List (FormName, ActionName);

CREATE TABLE SS_Action_Grant (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    GroupId INT NOT NULL,
    ActionId INT NOT NULL,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE()
);
CREATE INDEX IX_SS_Action_Grant_GroupId ON SS_Action_Grant (GroupId, ActionId);

-- The computers from which an employee works.
CREATE TABLE SS_Device_Grant (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    EmpId INT NOT NULL DEFAULT 0,
    DeviceName NVARCHAR(100) NOT NULL DEFAULT '',
    DeviceSn NVARCHAR(200) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-------------------------------------------------------------------------------------------------------- Bill numbers

-- The last serial number given out per stem (prefix, date and connector). All organisations and kinds of bill share
-- the counters, so no two bills ever get the same number. The other columns only say who drew it.
CREATE TABLE SS_BillNo_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    Stem NVARCHAR(20) NOT NULL,
    LastNo INT NOT NULL DEFAULT 0,
    BillType NVARCHAR(50) NOT NULL DEFAULT '',
    BillName NVARCHAR(50) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    UpdateId INT NOT NULL DEFAULT 0,
    UpdateTime DATETIME NOT NULL DEFAULT GETDATE()
);
CREATE UNIQUE INDEX UX_SS_BillNo_List_Stem ON SS_BillNo_List (Stem);

---------------------------------------------------------------------------------------------------- Flow definitions

-- Folders of the flow catalogue; ParentId 0 is the root.
CREATE TABLE SS_Flow_Work (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    WorkName NVARCHAR(100) NOT NULL DEFAULT '',
    ParentId INT NOT NULL DEFAULT 0,
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

CREATE TABLE SS_Flow_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    HeadId INT NOT NULL DEFAULT 0, -- SS_Flow_Work
    FlowName NVARCHAR(100) NOT NULL DEFAULT '',
    IsActive BIT NOT NULL DEFAULT 1,
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- The steps of a flow, numbered 1, 2, 3 by Sort. Step 1 is the submitter.
CREATE TABLE SS_Flow_Node (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    HeadId INT NOT NULL, -- SS_Flow_List
    Sort INT NOT NULL,
    NodeName NVARCHAR(100) NOT NULL DEFAULT '',
    ConfirmType NVARCHAR(20) NOT NULL DEFAULT '固定审批人', -- '自定义审批人' on step 1
    IsOverStep BIT NOT NULL DEFAULT 0, -- its people may decide before the bill has reached them
    ConfirmQty INT NOT NULL DEFAULT 1, -- the approvals it needs
    IsSync BIT NOT NULL DEFAULT 0, -- its deputies may decide alongside its approvers
    IsWechat BIT NOT NULL DEFAULT 0, -- its people get a notice
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpateId INT NULL, -- spelled so
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE INDEX IX_SS_Flow_Node_HeadId ON SS_Flow_Node (HeadId, Sort);

-- The approvers and deputies (IsAgent) of a step.
CREATE TABLE SS_Flow_Confirm (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    HeadId INT NOT NULL, -- SS_Flow_Node
    EmpName NVARCHAR(50) NOT NULL DEFAULT '',
    EmpCode NVARCHAR(20) NOT NULL DEFAULT '',
    IsAgent BIT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE()
);
CREATE INDEX IX_SS_Flow_Confirm_HeadId ON SS_Flow_Confirm (HeadId);

-- A flow that may serve a bill-entry form.
CREATE TABLE SS_FrmFlow_Head (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    FrmFlowDesc NVARCHAR(100) NOT NULL DEFAULT '',
    FormName NVARCHAR(100) NOT NULL DEFAULT '', -- the class name without its leading 'T'
    FlowId INT NOT NULL, -- SS_Flow_List
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    SortNo INT NOT NULL DEFAULT 0, -- the smallest wins
    OrgId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE INDEX IX_SS_FrmFlow_Head_FormName ON SS_FrmFlow_Head (FormName);

-- The conditions under which it does; all must hold.
CREATE TABLE SS_FrmFlow_Line (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    HeadId INT NOT NULL, -- SS_FrmFlow_Head
    ControlName NVARCHAR(100) NOT NULL DEFAULT '', -- a control, a '_' property, or an attribute of the submitter
    Property NVARCHAR(50) NOT NULL DEFAULT '',
    DataType NVARCHAR(20) NOT NULL DEFAULT '',
    Operator NVARCHAR(20) NOT NULL DEFAULT '',
    DataValue NVARCHAR(1000) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE()
);
CREATE INDEX IX_SS_FrmFlow_Line_HeadId ON SS_FrmFlow_Line (HeadId);

------------------------------------------------------------------------------------------------------- Running flows

-- The flow of one submitted bill. The FlowId of a bill head points here.
CREATE TABLE SS_BillFlow_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    FlowId INT NOT NULL DEFAULT 0, -- SS_Flow_List; 0 for a plain confirmation without steps
    FlowName NVARCHAR(100) NOT NULL DEFAULT '',
    SubmitCode NVARCHAR(20) NOT NULL DEFAULT '',
    SubmitBy NVARCHAR(50) NOT NULL DEFAULT '',
    SubmitTime DATETIME NOT NULL DEFAULT GETDATE(),
    State NVARCHAR(10) NOT NULL DEFAULT '启动', -- '已完成' after the final approval
    Process INT NOT NULL DEFAULT 2, -- Sort of the step at which the bill stands
    FormClass NVARCHAR(100) NOT NULL DEFAULT '',
    TableName NVARCHAR(50) NOT NULL DEFAULT '',
    FieldName NVARCHAR(50) NOT NULL DEFAULT '',
    FieldValue NVARCHAR(50) NOT NULL DEFAULT '', -- the bill's number
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    BillType NVARCHAR(50) NOT NULL DEFAULT ''
);
CREATE INDEX IX_SS_BillFlow_List_FieldValue ON SS_BillFlow_List (FieldValue, TableName);
CREATE INDEX IX_SS_BillFlow_List_FormClass ON SS_BillFlow_List (FormClass, State);
CREATE INDEX IX_SS_BillFlow_List_FlowId ON SS_BillFlow_List (FlowId, State);

-- The people of each step, copied from the definition at submission, with their decisions.
CREATE TABLE SS_BillFlow_Confirm (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    HeadId INT NOT NULL, -- SS_BillFlow_List
    NodeId INT NOT NULL, -- SS_Flow_Node
    EmpCode NVARCHAR(20) NOT NULL DEFAULT '',
    EmpName NVARCHAR(50) NOT NULL DEFAULT '',
    State INT NOT NULL DEFAULT 0, -- 0 pending, 1 approved, 2 rejected, 3 an approval voided by a rejection
    OverStepQty INT NOT NULL DEFAULT 0, -- how many steps ahead of the bill the approval was given
    ConfirmOpinion NVARCHAR(500) NOT NULL DEFAULT '',
    ConfirmTime DATETIME NULL,
    ConfirmSource NVARCHAR(20) NOT NULL DEFAULT '',
    IsAgent BIT NOT NULL DEFAULT 0
);
CREATE INDEX IX_SS_BillFlow_Confirm_HeadId ON SS_BillFlow_Confirm (HeadId, NodeId);

-- Every decision ever taken in the flow, also those that a rejection voided.
CREATE TABLE SS_BillFlow_Confirm_History (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    HeadId INT NOT NULL, -- SS_BillFlow_List
    EmpName NVARCHAR(50) NOT NULL DEFAULT '',
    EmpCode NVARCHAR(20) NOT NULL DEFAULT '',
    ConfirmOperate NVARCHAR(20) NOT NULL DEFAULT '',
    ConfirmOpinions NVARCHAR(500) NOT NULL DEFAULT '',
    ConfirmTime DATETIME NOT NULL DEFAULT GETDATE()
);
CREATE INDEX IX_SS_BillFlow_Confirm_History_HeadId ON SS_BillFlow_Confirm_History (HeadId);

-- To-do rows of the first approvers.
CREATE TABLE SS_BillFlow_Self (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    HeadId INT NOT NULL, -- SS_BillFlow_List
    NodeId INT NOT NULL,
    FormClass NVARCHAR(100) NOT NULL DEFAULT '',
    TableName NVARCHAR(50) NOT NULL DEFAULT '',
    FieldName NVARCHAR(50) NOT NULL DEFAULT '',
    FieldValue NVARCHAR(50) NOT NULL DEFAULT '',
    State NVARCHAR(10) NOT NULL DEFAULT '',
    BillType NVARCHAR(50) NOT NULL DEFAULT '',
    BillNo NVARCHAR(50) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    PreUser NVARCHAR(50) NOT NULL DEFAULT '',
    EmpCode NVARCHAR(20) NOT NULL DEFAULT '',
    EmpName NVARCHAR(50) NOT NULL DEFAULT '',
    NextUser NVARCHAR(50) NOT NULL DEFAULT '',
    ReceiveTime DATETIME NOT NULL DEFAULT GETDATE(),
    OrgId INT NOT NULL DEFAULT 0
);
CREATE INDEX IX_SS_BillFlow_Self_HeadId ON SS_BillFlow_Self (HeadId);

-- Notices for the WeChat message service, which sends those with ConfirmStatus 0 and fills in Response.
CREATE TABLE SS_BillFlow_Msg (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    HeadId INT NOT NULL, -- SS_BillFlow_List
    NodeId INT NOT NULL,
    MsgTitle NVARCHAR(100) NOT NULL DEFAULT '',
    FlowName NVARCHAR(500) NOT NULL DEFAULT '',
    IsComplete BIT NOT NULL DEFAULT 0, -- the flow has ended
    MsgText NVARCHAR(500) NOT NULL DEFAULT '',
    FromEmpCode NVARCHAR(20) NOT NULL DEFAULT '',
    FromEmpName NVARCHAR(50) NOT NULL DEFAULT '',
    ToEmpCode NVARCHAR(20) NOT NULL DEFAULT '',
    ToEmpName NVARCHAR(50) NOT NULL DEFAULT '',
    BillType NVARCHAR(50) NOT NULL DEFAULT '',
    BillNo NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    IsAgent BIT NOT NULL DEFAULT 0,
    MsgType NVARCHAR(20) NOT NULL DEFAULT '审批',
    ConfirmStatus INT NOT NULL DEFAULT 0, -- 0 awaits a decision, 1 approved, 2 rejected
    Response NVARCHAR(1000) NULL
);
CREATE INDEX IX_SS_BillFlow_Msg_HeadId ON SS_BillFlow_Msg (HeadId);
CREATE INDEX IX_SS_BillFlow_Msg_BillNo ON SS_BillFlow_Msg (BillNo);
