-- Base data: the company, its customers and suppliers, the steels, and the rules that price them.
--
-- CreateId and UpdateId hold an employee's id, CreateBy and UpdateBy the employee's name at that time. Bills copy the
-- texts of the pick lists, so renaming an entry here never changes a bill.

--------------------------------------------------------------------------------------------------------- The company

-- The companies that share this account set. Each has its own folder 'Org<Id>' in the file area.
CREATE TABLE BS_Org_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    OrgCode NVARCHAR(20) NOT NULL DEFAULT '', -- part of its bill numbers
    OrgName NVARCHAR(100) NOT NULL DEFAULT '',
    OrgEName NVARCHAR(200) NOT NULL DEFAULT '',
    OrgAddress NVARCHAR(200) NOT NULL DEFAULT '',
    OrgEAddress NVARCHAR(300) NOT NULL DEFAULT '',
    OrgBank NVARCHAR(100) NOT NULL DEFAULT '',
    OrgAccount NVARCHAR(50) NOT NULL DEFAULT '',
    OrgTax NVARCHAR(50) NOT NULL DEFAULT '',
    OrgTel NVARCHAR(50) NOT NULL DEFAULT '',
    OrgFax NVARCHAR(50) NOT NULL DEFAULT '',
    OrgEmail NVARCHAR(100) NOT NULL DEFAULT '',
    WechatUrl NVARCHAR(200) NOT NULL DEFAULT '', -- base address of its message service; empty switches notices off
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- A tree; ParentId 0 is the top.
CREATE TABLE BS_Dept_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    DeptCode NVARCHAR(20) NOT NULL DEFAULT '',
    DeptName NVARCHAR(50) NOT NULL DEFAULT '',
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

CREATE TABLE BS_Employee_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    EmpCode NVARCHAR(20) NOT NULL DEFAULT '', -- five digits
    EmpName NVARCHAR(50) NOT NULL DEFAULT '',
    DeptId INT NOT NULL DEFAULT 0,
    Sex NVARCHAR(2) NOT NULL DEFAULT '',
    Position NVARCHAR(50) NOT NULL DEFAULT '',
    Nation NVARCHAR(20) NOT NULL DEFAULT '',
    InDate DATE NULL,
    IsResign BIT NOT NULL DEFAULT 0,
    ResignDate DATE NULL, -- means nothing unless IsResign
    Mobile NVARCHAR(30) NOT NULL DEFAULT '',
    Tel NVARCHAR(50) NOT NULL DEFAULT '',
    Fax NVARCHAR(50) NOT NULL DEFAULT '',
    Email NVARCHAR(100) NOT NULL DEFAULT '',
    Wechat NVARCHAR(50) NOT NULL DEFAULT '',
    IDNo NVARCHAR(18) NOT NULL DEFAULT '',
    StudyCertificate NVARCHAR(50) NOT NULL DEFAULT '',
    Birthday DATE NULL,
    BirthdayByCn BIT NOT NULL DEFAULT 0, -- Birthday is a lunar date
    Province NVARCHAR(50) NOT NULL DEFAULT '',
    City NVARCHAR(50) NOT NULL DEFAULT '',
    County NVARCHAR(50) NOT NULL DEFAULT '',
    Address NVARCHAR(200) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    Bank NVARCHAR(100) NOT NULL DEFAULT '',
    BankCard NVARCHAR(50) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE UNIQUE INDEX UX_BS_Employee_List_EmpCode ON BS_Employee_List (EmpCode);
CREATE INDEX IX_BS_Employee_List_DeptId ON BS_Employee_List (DeptId);

-- Job titles.
CREATE TABLE BS_Position_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    Position NVARCHAR(50) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- Levels of education.
CREATE TABLE BS_Education_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    Education NVARCHAR(50) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

CREATE TABLE BS_Nation_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    Nation NVARCHAR(20) NOT NULL
);

-- The employees who sell. A trigger fills OrgId from the employee.
CREATE TABLE BS_Customer_Sales (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    EmpId INT NOT NULL DEFAULT 0,
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- The employees who drive.
CREATE TABLE BS_Driver_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    EmpId INT NOT NULL DEFAULT 0,
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- The company's vehicles.
CREATE TABLE BS_Car_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    CarNo NVARCHAR(20) NOT NULL DEFAULT '',
    CarType NVARCHAR(10) NOT NULL DEFAULT '', -- '客车' or '货车'
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- The company's bank accounts.
CREATE TABLE BS_Bank_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    Code NVARCHAR(20) NOT NULL DEFAULT '',
    Bank NVARCHAR(100) NOT NULL DEFAULT '',
    AsiasName NVARCHAR(50) NOT NULL DEFAULT '', -- short name
    Account NVARCHAR(50) NOT NULL DEFAULT '',
    Active BIT NOT NULL DEFAULT 1,
    OrgId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- Stores, a tree; ParentId 0 is the top.
CREATE TABLE BS_Store_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    StoreCode NVARCHAR(20) NOT NULL DEFAULT '',
    StoreName NVARCHAR(50) NOT NULL DEFAULT '',
    ParentId INT NOT NULL DEFAULT 0,
    StoreType NVARCHAR(10) NOT NULL DEFAULT '', -- '成品仓', '原料仓' or '半成品'
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- The places within a store, a tree; ParentId 0 is the top.
CREATE TABLE BS_Stock_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    StockCode NVARCHAR(20) NOT NULL DEFAULT '',
    StockName NVARCHAR(50) NOT NULL DEFAULT '',
    ParentId INT NOT NULL DEFAULT 0,
    StoreId INT NOT NULL DEFAULT 0,
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

---------------------------------------------------------------------------------------------------------- Pick lists

-- Administrative divisions, by their official codes.
CREATE TABLE BS_Area_List (
    Id INT NOT NULL PRIMARY KEY,
    Name NVARCHAR(50) NOT NULL,
    ParentId INT NOT NULL DEFAULT 0,
    Level INT NOT NULL, -- 1 province, 2 city, 3 district, 4 town
    Code NVARCHAR(20) NOT NULL DEFAULT '',
    Details NVARCHAR(200) NOT NULL DEFAULT ''
);
CREATE INDEX IX_BS_Area_List_ParentId ON BS_Area_List (ParentId);

-- Courier companies.
CREATE TABLE BS_Kuaidi_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    KDCode NVARCHAR(30) NOT NULL,
    KDName NVARCHAR(50) NOT NULL,
    Active BIT NOT NULL DEFAULT 1
);

-- Units of measure.
CREATE TABLE BS_Unit_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    Unit NVARCHAR(20) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- Terms of payment.
CREATE TABLE BS_Payment_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    Payment NVARCHAR(50) NOT NULL DEFAULT '',
    Days INT NOT NULL DEFAULT 0, -- until the money is due
    IsReceive BIT NOT NULL DEFAULT 0, -- sold on account
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- Currencies.
CREATE TABLE BS_Customer_Money (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    Code NVARCHAR(10) NOT NULL DEFAULT '',
    Money NVARCHAR(50) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- Classes of customers.
CREATE TABLE BS_Customer_Type (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    CustType NVARCHAR(50) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- Sales groups.
CREATE TABLE BS_Customer_Area (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    Area NVARCHAR(50) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- Ways of delivery.
CREATE TABLE BS_Customer_DeliveryType (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    Delivery NVARCHAR(50) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- Delivery routes.
CREATE TABLE BS_Customer_Route (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    Route NVARCHAR(50) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

--------------------------------------------------------------------------------------------- Customers and suppliers

CREATE TABLE BS_Customer_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    CustNumber NVARCHAR(20) NOT NULL DEFAULT '',
    CustName NVARCHAR(100) NOT NULL DEFAULT '',
    CustAliasName NVARCHAR(50) NOT NULL DEFAULT '',
    UsedName NVARCHAR(100) NOT NULL DEFAULT '', -- former name
    CustType NVARCHAR(50) NOT NULL DEFAULT '',
    DeliveryType NVARCHAR(50) NOT NULL DEFAULT '',
    DeliveryRemark NVARCHAR(200) NOT NULL DEFAULT '',
    Route NVARCHAR(50) NOT NULL DEFAULT '',
    SalesMan NVARCHAR(200) NOT NULL DEFAULT '', -- names joined by ';'
    SalesArea NVARCHAR(50) NOT NULL DEFAULT '',
    CheckDay INT NOT NULL DEFAULT 0, -- statement day; 0 is the calendar month
    LimitAmt DECIMAL(15, 2) NOT NULL DEFAULT 0, -- credit limit
    PaymentType NVARCHAR(50) NOT NULL DEFAULT '',
    CustLevel NVARCHAR(10) NOT NULL DEFAULT '',
    Bank NVARCHAR(100) NOT NULL DEFAULT '',
    Account NVARCHAR(50) NOT NULL DEFAULT '',
    Tax NVARCHAR(50) NOT NULL DEFAULT '',
    IsActive BIT NOT NULL DEFAULT 1,
    IsAuto BIT NOT NULL DEFAULT 0, -- orders are released automatically
    IsAll BIT NOT NULL DEFAULT 0, -- takes whole contracts only
    IsTax BIT NOT NULL DEFAULT 0, -- pays the prices with tax invoice
    IsQC BIT NOT NULL DEFAULT 0, -- wants material certificates
    IsFQC BIT NOT NULL DEFAULT 0, -- wants final-inspection reports
    IsLabel BIT NOT NULL DEFAULT 0, -- wants shipping labels
    IsNoMoney BIT NOT NULL DEFAULT 0, -- wants delivery notes without amounts
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    Remark2 NVARCHAR(2000) NOT NULL DEFAULT '',
    WeightDigit INT NOT NULL DEFAULT 2,
    MoneyDigit INT NOT NULL DEFAULT 2,
    -- The weights by which material, processing and heat treatment are charged: '按合同', '理论' or '净理论'.
    MWtType NVARCHAR(10) NOT NULL DEFAULT '按合同',
    PWtType NVARCHAR(10) NOT NULL DEFAULT '理论',
    HWtType NVARCHAR(10) NOT NULL DEFAULT '按合同',
    Formula NVARCHAR(20) NOT NULL DEFAULT '国际标准', -- for the weight of round bars; or '617速算法'
    LowThick DECIMAL(12, 2) NOT NULL DEFAULT 0, -- the thinnest plate charged; 0 is none
    LowWeight DECIMAL(12, 2) NOT NULL DEFAULT 0, -- the lightest piece charged; 0 is none
    -- Captions of the customer's own columns on contract lines, and whether each must be filled.
    Attribute1 NVARCHAR(50) NOT NULL DEFAULT '',
    IsAttribute1 BIT NOT NULL DEFAULT 0,
    Attribute2 NVARCHAR(50) NOT NULL DEFAULT '',
    IsAttribute2 BIT NOT NULL DEFAULT 0,
    Attribute3 NVARCHAR(50) NOT NULL DEFAULT '',
    IsAttribute3 BIT NOT NULL DEFAULT 0,
    Attribute4 NVARCHAR(50) NOT NULL DEFAULT '',
    IsAttribute4 BIT NOT NULL DEFAULT 0,
    Attribute5 NVARCHAR(50) NOT NULL DEFAULT '',
    IsAttribute5 BIT NOT NULL DEFAULT 0,
    Attribute6 NVARCHAR(50) NOT NULL DEFAULT '',
    IsAttribute6 BIT NOT NULL DEFAULT 0,
    Attribute7 NVARCHAR(50) NOT NULL DEFAULT '',
    IsAttribute7 BIT NOT NULL DEFAULT 0,
    Attribute10 NVARCHAR(50) NOT NULL DEFAULT '',
    OrgName NVARCHAR(500) NOT NULL DEFAULT '', -- the company that serves it
    InitDate DATE NOT NULL DEFAULT '1900-01-01', -- where its ledger of receivables begins
    TaxInitDate DATE NOT NULL DEFAULT '1900-01-01',
    URL NVARCHAR(200) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE UNIQUE INDEX UX_BS_Customer_List_CustNumber ON BS_Customer_List (CustNumber);

-- How a customer's lines of one sales type are weighed, in place of the type's DefaultWt.
CREATE TABLE BS_Customer_WtType (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    CustId INT NOT NULL,
    SalesType NVARCHAR(20) NOT NULL DEFAULT '',
    WtType NVARCHAR(10) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE()
);
CREATE INDEX IX_BS_Customer_WtType_CustId ON BS_Customer_WtType (CustId);

-- Contact persons. Per customer and role at most one is the default.
CREATE TABLE BS_Customer_Contacts (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    HeadId INT NOT NULL, -- BS_Customer_List
    Name NVARCHAR(50) NOT NULL DEFAULT '',
    Sex NVARCHAR(2) NOT NULL DEFAULT '',
    Postion NVARCHAR(50) NOT NULL DEFAULT '', -- spelled so
    Mobile NVARCHAR(30) NOT NULL DEFAULT '',
    Tel NVARCHAR(50) NOT NULL DEFAULT '',
    Fax NVARCHAR(50) NOT NULL DEFAULT '',
    QQ NVARCHAR(20) NOT NULL DEFAULT '',
    Wechat NVARCHAR(50) NOT NULL DEFAULT '',
    Email NVARCHAR(100) NOT NULL DEFAULT '',
    IsPo BIT NOT NULL DEFAULT 0,
    IsPoDefault BIT NOT NULL DEFAULT 0,
    IsDelivery BIT NOT NULL DEFAULT 0,
    IsDeliveryDefault BIT NOT NULL DEFAULT 0,
    IsAccount BIT NOT NULL DEFAULT 0,
    IsAccountDefault BIT NOT NULL DEFAULT 0,
    IsFinance BIT NOT NULL DEFAULT 0,
    IsFinanceDefault BIT NOT NULL DEFAULT 0,
    IsBusiness BIT NOT NULL DEFAULT 0,
    IsBusinessDefault BIT NOT NULL DEFAULT 0,
    IsQC BIT NOT NULL DEFAULT 0,
    IsQCDefault BIT NOT NULL DEFAULT 0,
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE INDEX IX_BS_Customer_Contacts_HeadId ON BS_Customer_Contacts (HeadId);

CREATE TABLE BS_Customer_Address (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    HeadId INT NOT NULL, -- BS_Customer_List
    Province NVARCHAR(50) NOT NULL DEFAULT '',
    City NVARCHAR(50) NOT NULL DEFAULT '',
    County NVARCHAR(50) NOT NULL DEFAULT '',
    Town NVARCHAR(50) NOT NULL DEFAULT '',
    Detail NVARCHAR(200) NOT NULL DEFAULT '',
    IsDefault BIT NOT NULL DEFAULT 0,
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE INDEX IX_BS_Customer_Address_HeadId ON BS_Customer_Address (HeadId);

CREATE TABLE BS_Supplier_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    SupNumber NVARCHAR(20) NOT NULL DEFAULT '',
    SupAliasName NVARCHAR(50) NOT NULL DEFAULT '',
    SupName NVARCHAR(100) NOT NULL DEFAULT '',
    SupType NVARCHAR(20) NOT NULL DEFAULT '', -- '全部', '钢材', '外协加工', '运费' or '物流'
    LegalPerson NVARCHAR(50) NOT NULL DEFAULT '',
    SupAddress NVARCHAR(200) NOT NULL DEFAULT '',
    ContactPerson NVARCHAR(50) NOT NULL DEFAULT '',
    ContactTel NVARCHAR(50) NOT NULL DEFAULT '',
    Fax NVARCHAR(50) NOT NULL DEFAULT '',
    Email NVARCHAR(100) NOT NULL DEFAULT '',
    Purchaser NVARCHAR(50) NOT NULL DEFAULT '',
    PaymentType NVARCHAR(50) NOT NULL DEFAULT '',
    TaxRate DECIMAL(9, 4) NOT NULL DEFAULT 0, -- a fraction; 0 is no tax invoice
    TaxNumber NVARCHAR(50) NOT NULL DEFAULT '',
    Account NVARCHAR(100) NOT NULL DEFAULT '', -- name of the account
    Bank NVARCHAR(100) NOT NULL DEFAULT '',
    BankCode NVARCHAR(50) NOT NULL DEFAULT '', -- number of the account
    BankNo NVARCHAR(50) NOT NULL DEFAULT '', -- the bank's routing number
    SupLevel NVARCHAR(10) NOT NULL DEFAULT '',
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
CREATE UNIQUE INDEX UX_BS_Supplier_List_SupNumber ON BS_Supplier_List (SupNumber);

------------------------------------------------------------------------------------------------ Steels and processes

-- Families of steel grades.
CREATE TABLE BS_Steel_Type (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    SteelType NVARCHAR(50) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- The forms in which steel is stocked. '圆钢' is weighed as a round bar.
CREATE TABLE BS_Steel_Type2 (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    Type NVARCHAR(20) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- Origins (mills).
CREATE TABLE BS_Steel_Production (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    Production NVARCHAR(50) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- Steel grades.
CREATE TABLE BS_Steel_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    SteelNo NVARCHAR(50) NOT NULL DEFAULT '', -- short code
    SteelCode NVARCHAR(50) NOT NULL DEFAULT '',
    TypeId INT NOT NULL DEFAULT 0, -- BS_Steel_Type
    IsActive BIT NOT NULL DEFAULT 1,
    Density DECIMAL(8, 2) NOT NULL DEFAULT 7.85, -- g/cm³
    SteelColor NVARCHAR(50) NOT NULL DEFAULT '',
    CNCType NVARCHAR(20) NOT NULL DEFAULT '', -- machining class
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE UNIQUE INDEX UX_BS_Steel_List_SteelCode ON BS_Steel_List (SteelCode);

-- The standard composition and hardness of a grade, for the material certificates.
CREATE TABLE BS_Steel_Element (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    SteelId INT NOT NULL,
    Production NVARCHAR(50) NOT NULL DEFAULT '', -- empty: any origin
    Element NVARCHAR(10) NOT NULL DEFAULT '',
    Value NVARCHAR(50) NOT NULL DEFAULT '', -- such as '0.28-0.40' or '≤0.03'
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE INDEX IX_BS_Steel_Element_SteelId ON BS_Steel_Element (SteelId);

-- The thicknesses in which a grade is stocked, and how much thicker the plates really are.
CREATE TABLE BS_Steel_Thick (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    SteelId INT NOT NULL,
    Thick INT NOT NULL DEFAULT 0,
    AddThick NVARCHAR(10) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- The thinnest plate of a grade that is charged; SteelId 0 is every grade.
CREATE TABLE BS_Steel_LowThick (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    SteelId INT NOT NULL DEFAULT 0,
    LowThick DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- What is sold: how far the steel is worked.
CREATE TABLE BS_Sales_Type (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    SalesType NVARCHAR(20) NOT NULL DEFAULT '',
    DefaultWt NVARCHAR(10) NOT NULL DEFAULT '理论', -- or '实重', '毛重'
    ParentType NVARCHAR(10) NOT NULL DEFAULT '加工', -- its family; or '开料', '精料', '热处理'
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- The machining offered with a sales type.
CREATE TABLE BS_Prod_Process (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    SalesType NVARCHAR(20) NOT NULL DEFAULT 'All',
    ProdType NVARCHAR(50) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- Heat treatments.
CREATE TABLE BS_Hot_Process (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    HotType NVARCHAR(50) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

------------------------------------------------------------------------------------------------------- Pricing rules
--
-- In a rule's scope the id 0 and the text 'All' match everything. A range counts only when its flag is set, and
-- includes both ends; so does the period, whose dates are 'yyyy-MM-dd' or empty. Price is the price without tax
-- invoice, PriceTax the price with it. SnowId is made by the client, to find the row that it has inserted.

-- Material prices.
CREATE TABLE BS_Steel_Price (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    SnowId BIGINT NOT NULL DEFAULT 0,
    CustId INT NOT NULL DEFAULT 0,
    SteelId INT NOT NULL DEFAULT 0,
    Shape NVARCHAR(10) NOT NULL DEFAULT 'All',
    SalesType NVARCHAR(20) NOT NULL DEFAULT 'All',
    ProdType NVARCHAR(50) NOT NULL DEFAULT 'All',
    CustType NVARCHAR(50) NOT NULL DEFAULT 'All',
    Production NVARCHAR(50) NOT NULL DEFAULT 'All',
    IsThick BIT NOT NULL DEFAULT 0,
    ThickStart DECIMAL(12, 2) NOT NULL DEFAULT 0,
    ThickEnd DECIMAL(12, 2) NOT NULL DEFAULT 0,
    IsWidth BIT NOT NULL DEFAULT 0,
    WidthStart DECIMAL(12, 2) NOT NULL DEFAULT 0,
    WidthEnd DECIMAL(12, 2) NOT NULL DEFAULT 0,
    IsLength BIT NOT NULL DEFAULT 0,
    LengthStart DECIMAL(12, 2) NOT NULL DEFAULT 0,
    LengthEnd DECIMAL(12, 2) NOT NULL DEFAULT 0,
    IsPieceWt BIT NOT NULL DEFAULT 0,
    PieceWtStart DECIMAL(12, 2) NOT NULL DEFAULT 0,
    PieceWtEnd DECIMAL(12, 2) NOT NULL DEFAULT 0,
    IsActiveDate BIT NOT NULL DEFAULT 0,
    ActiveStart VARCHAR(10) NOT NULL DEFAULT '',
    ActiveEnd VARCHAR(10) NOT NULL DEFAULT '',
    Price DECIMAL(12, 2) NOT NULL DEFAULT 0,
    PriceTax DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Unit NVARCHAR(10) NOT NULL DEFAULT 'Kg', -- or '件'
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    KLRemark NVARCHAR(500) NOT NULL DEFAULT '', -- a note on the material to cut from
    -- The limits within which a salesman may change the price; 0 is no limit.
    MinPrice DECIMAL(12, 2) NOT NULL DEFAULT 0,
    MinPriceTax DECIMAL(12, 2) NOT NULL DEFAULT 0,
    MaxPrice DECIMAL(12, 2) NOT NULL DEFAULT 0,
    MaxPriceTax DECIMAL(12, 2) NOT NULL DEFAULT 0,
    RangUnit NVARCHAR(10) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE INDEX IX_BS_Steel_Price_CustId ON BS_Steel_Price (CustId, SteelId);

-- Machining fees.
CREATE TABLE BS_Prod_Price (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    SnowId BIGINT NOT NULL DEFAULT 0,
    CustId INT NOT NULL DEFAULT 0,
    SteelId INT NOT NULL DEFAULT 0,
    SteelTypeId INT NOT NULL DEFAULT 0,
    Shape NVARCHAR(10) NOT NULL DEFAULT 'All',
    SalesType NVARCHAR(20) NOT NULL DEFAULT 'All',
    ProdType NVARCHAR(50) NOT NULL DEFAULT 'All',
    CustType NVARCHAR(50) NOT NULL DEFAULT 'All',
    IsThick BIT NOT NULL DEFAULT 0,
    ThickStart DECIMAL(12, 2) NOT NULL DEFAULT 0,
    ThickEnd DECIMAL(12, 2) NOT NULL DEFAULT 0,
    IsWidth BIT NOT NULL DEFAULT 0,
    WidthStart DECIMAL(12, 2) NOT NULL DEFAULT 0,
    WidthEnd DECIMAL(12, 2) NOT NULL DEFAULT 0,
    IsLength BIT NOT NULL DEFAULT 0,
    LengthStart DECIMAL(12, 2) NOT NULL DEFAULT 0,
    LengthEnd DECIMAL(12, 2) NOT NULL DEFAULT 0,
    IsPieceWt BIT NOT NULL DEFAULT 0,
    PieceWtStart DECIMAL(12, 2) NOT NULL DEFAULT 0,
    PieceWtEnd DECIMAL(12, 2) NOT NULL DEFAULT 0,
    IsSizeThan BIT NOT NULL DEFAULT 0,
    SizeThan DECIMAL(12, 2) NOT NULL DEFAULT 0, -- length as a multiple of width
    IsActiveDate BIT NOT NULL DEFAULT 0,
    ActiveStart VARCHAR(10) NOT NULL DEFAULT '',
    ActiveEnd VARCHAR(10) NOT NULL DEFAULT '',
    IsFromCust BIT NOT NULL DEFAULT 0, -- for material that the customer supplies
    IsExpand BIT NOT NULL DEFAULT 0, -- adds up with other such fees by area or length
    Price DECIMAL(12, 2) NOT NULL DEFAULT 0,
    PriceTax DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Unit NVARCHAR(10) NOT NULL DEFAULT '件', -- or 'Kg', 'Pcs', '平方', '米'
    AreaExp NVARCHAR(500) NOT NULL DEFAULT '', -- the area or length charged, as arithmetic over T, W, L and PI
    LowPrice DECIMAL(12, 2) NOT NULL DEFAULT 0,
    LowPriceTax DECIMAL(12, 2) NOT NULL DEFAULT 0,
    LowUnit NVARCHAR(10) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE INDEX IX_BS_Prod_Price_CustId ON BS_Prod_Price (CustId, SteelId);

-- Heat-treatment fees.
CREATE TABLE BS_Hot_Price (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    SnowId BIGINT NOT NULL DEFAULT 0,
    CustId INT NOT NULL DEFAULT 0,
    SteelId INT NOT NULL DEFAULT 0,
    HotType NVARCHAR(50) NOT NULL DEFAULT '',
    CustType NVARCHAR(50) NOT NULL DEFAULT 'All',
    IsPieceWt BIT NOT NULL DEFAULT 0,
    PieceWtStart DECIMAL(12, 2) NOT NULL DEFAULT 0,
    PieceWtEnd DECIMAL(12, 2) NOT NULL DEFAULT 0,
    IsActiveDate BIT NOT NULL DEFAULT 0,
    ActiveStart VARCHAR(10) NOT NULL DEFAULT '',
    ActiveEnd VARCHAR(10) NOT NULL DEFAULT '',
    Price DECIMAL(12, 2) NOT NULL DEFAULT 0,
    PriceTax DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Unit NVARCHAR(10) NOT NULL DEFAULT 'Kg', -- or '件'
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    LowPrice DECIMAL(12, 2) NOT NULL DEFAULT 0,
    LowPriceTax DECIMAL(12, 2) NOT NULL DEFAULT 0,
    LowUnit NVARCHAR(10) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE INDEX IX_BS_Hot_Price_CustId ON BS_Hot_Price (CustId, SteelId);

-- The millimetres added to the ordered sizes before a piece is weighed.
CREATE TABLE BS_Steel_Margin (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    SnowId BIGINT NOT NULL DEFAULT 0,
    CustId INT NOT NULL DEFAULT 0,
    SteelId INT NOT NULL DEFAULT 0,
    SteelTypeId INT NOT NULL DEFAULT 0,
    Shape NVARCHAR(10) NOT NULL DEFAULT '方料', -- or '圆料', '圆环'
    SalesType NVARCHAR(20) NOT NULL DEFAULT 'All',
    IsThick BIT NOT NULL DEFAULT 0,
    ThickStart DECIMAL(12, 2) NOT NULL DEFAULT 0,
    ThickEnd DECIMAL(12, 2) NOT NULL DEFAULT 0,
    IsWidth BIT NOT NULL DEFAULT 0,
    WidthStart DECIMAL(12, 2) NOT NULL DEFAULT 0,
    WidthEnd DECIMAL(12, 2) NOT NULL DEFAULT 0,
    IsLength BIT NOT NULL DEFAULT 0,
    LengthStart DECIMAL(12, 2) NOT NULL DEFAULT 0,
    LengthEnd DECIMAL(12, 2) NOT NULL DEFAULT 0,
    IsPieceWt BIT NOT NULL DEFAULT 0,
    PieceWtStart DECIMAL(12, 2) NOT NULL DEFAULT 0,
    PieceWtEnd DECIMAL(12, 2) NOT NULL DEFAULT 0,
    IsActiveDate BIT NOT NULL DEFAULT 0,
    ActiveStart VARCHAR(10) NOT NULL DEFAULT '',
    ActiveEnd VARCHAR(10) NOT NULL DEFAULT '',
    ThickAdd DECIMAL(12, 2) NOT NULL DEFAULT 0,
    WidthAdd DECIMAL(12, 2) NOT NULL DEFAULT 0,
    LengthAdd DECIMAL(12, 2) NOT NULL DEFAULT 0,
    OrgId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE INDEX IX_BS_Steel_Margin_CustId ON BS_Steel_Margin (CustId, SteelId);

-- The tolerances offered on a contract line, the smallest SortNo first.
CREATE TABLE BS_Sales_Tolerance (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    SnowId BIGINT NOT NULL DEFAULT 0,
    CustId INT NOT NULL DEFAULT 0,
    SalesType NVARCHAR(20) NOT NULL DEFAULT 'All',
    Tolerance NVARCHAR(100) NOT NULL DEFAULT '',
    SortNo INT NULL,
    OrgId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE INDEX IX_BS_Sales_Tolerance_CustId ON BS_Sales_Tolerance (CustId);
