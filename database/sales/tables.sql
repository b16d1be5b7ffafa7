-- Sales contracts (numbers beginning with 'Q') and heat-treatment contracts ('R').
--
-- Sizes are millimetres and weights kilograms. M, P and H stand for material, processing and heat treatment.

-- Other tables call its Id QuoId, OrderId or HeadId.
CREATE TABLE OP_Quotation_Head (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    QuoNumber NVARCHAR(20) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    OrgName NVARCHAR(100) NOT NULL DEFAULT '', -- the company that makes it out
    CustId INT NOT NULL DEFAULT 0,
    CustNumber NVARCHAR(20) NOT NULL DEFAULT '',
    CustName NVARCHAR(100) NOT NULL DEFAULT '',
    CustAliasName NVARCHAR(50) NOT NULL DEFAULT '',
    CustLevel NVARCHAR(10) NOT NULL DEFAULT '',
    PaymentType NVARCHAR(50) NOT NULL DEFAULT '',
    WeightDigit INT NOT NULL DEFAULT 2,
    SalesMan NVARCHAR(200) NOT NULL DEFAULT '',
    SalesArea NVARCHAR(50) NOT NULL DEFAULT '',
    DeliveryDate DATE NULL,
    DeliveryType NVARCHAR(50) NOT NULL DEFAULT '',
    DeliveryRoute NVARCHAR(50) NOT NULL DEFAULT '',
    DeliveryRemark NVARCHAR(200) NOT NULL DEFAULT '',
    CustPo NVARCHAR(100) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    ContactMan NVARCHAR(50) NOT NULL DEFAULT '',
    ContactTel NVARCHAR(50) NOT NULL DEFAULT '',
    IsFromCust BIT NOT NULL DEFAULT 0, -- the customer supplies the material
    IsFree BIT NOT NULL DEFAULT 0,
    IsTax BIT NOT NULL DEFAULT 0, -- priced with tax invoice
    IsQc BIT NOT NULL DEFAULT 0, -- a material certificate goes with the goods
    IsUrgent BIT NOT NULL DEFAULT 0,
    IsLabel BIT NOT NULL DEFAULT 0,
    IsActive BIT NOT NULL DEFAULT 1, -- 0 once cancelled
    Guid NVARCHAR(50) NULL, -- version stamp, new at every save
    FlowId INT NOT NULL DEFAULT 0,
    ApproveStatus NVARCHAR(10) NOT NULL DEFAULT '制单',
    SubmitId INT NULL,
    SubmitBy NVARCHAR(50) NULL,
    SubmitTime DATETIME NULL,
    ApproveBy NVARCHAR(50) NULL,
    ApproveTime DATETIME NULL,
    QuoStatus NVARCHAR(10) NOT NULL DEFAULT '报价中',
    BookBy NVARCHAR(50) NULL, -- empty until it is handed to production
    BookTime DATETIME NULL,
    CancelType NVARCHAR(50) NULL,
    CancelDesc NVARCHAR(500) NULL,
    CancelId INT NULL,
    CancelBy NVARCHAR(50) NULL,
    CancelTime DATETIME NULL,
    PrintId INT NULL,
    PrintBy NVARCHAR(50) NULL,
    PrintTime DATETIME NULL,
    OrderPrintId INT NULL,
    OrderPrintBy NVARCHAR(50) NULL,
    OrderPrintTime DATETIME NULL, -- the processing order
    FQCPrintId INT NULL,
    FQCPrintBy NVARCHAR(50) NULL,
    FQCPrintTime DATETIME NULL, -- the final-inspection report
    ReturnBy NVARCHAR(50) NULL,
    ReturnTime DATETIME NULL,
    FileName NVARCHAR(200) NULL, -- the scan of the signed copy
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE UNIQUE INDEX UX_OP_Quotation_Head_QuoNumber ON OP_Quotation_Head (QuoNumber);
-- A customer's booked contracts can be told from the index alone, without reading the years of their rows.
CREATE INDEX IX_OP_Quotation_Head_CustId ON OP_Quotation_Head (CustId, ApproveStatus, OrgId, BookBy);
-- Nearly every contract is approved, so the status alone would lead the lists through the whole history.
CREATE INDEX IX_OP_Quotation_Head_Unbooked ON OP_Quotation_Head (ApproveStatus, BookBy);
CREATE INDEX IX_OP_Quotation_Head_Created ON OP_Quotation_Head (ApproveStatus, CreateTime);
CREATE INDEX IX_OP_Quotation_Head_Approved ON OP_Quotation_Head (ApproveStatus, ApproveTime);
CREATE INDEX IX_OP_Quotation_Head_Booked ON OP_Quotation_Head (ApproveStatus, BookTime);
CREATE INDEX IX_OP_Quotation_Head_Returned ON OP_Quotation_Head (ApproveStatus, ReturnTime);
-- With the number, a month's booked contracts are read in the order in which they are listed.
CREATE INDEX IX_OP_Quotation_Head_BookTime ON OP_Quotation_Head (BookTime, QuoNumber);
CREATE INDEX IX_OP_Quotation_Head_CreateTime ON OP_Quotation_Head (CreateTime);

-- A line that nothing uses yet is written anew at every save, and so gets a new Id; its Guid stays.
CREATE TABLE OP_Quotation_Line (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    HeadId BIGINT NOT NULL,
    LineNo INT NOT NULL DEFAULT 0, -- below 999, which marks contract fees in the editors
    Guid NVARCHAR(50) NOT NULL DEFAULT '',
    SteelId INT NOT NULL DEFAULT 0,
    SteelCode NVARCHAR(50) NOT NULL DEFAULT '',
    SteelDesc NVARCHAR(100) NOT NULL DEFAULT '',
    Production NVARCHAR(50) NOT NULL DEFAULT '',
    SalesType NVARCHAR(20) NOT NULL DEFAULT '',
    ProdType NVARCHAR(50) NOT NULL DEFAULT '',
    HotType NVARCHAR(50) NOT NULL DEFAULT '',
    HotProd NVARCHAR(20) NOT NULL DEFAULT '', -- '打直角' when a heat-treated piece is squared too
    Hardness NVARCHAR(50) NOT NULL DEFAULT '',
    Thick DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Width DECIMAL(12, 2) NOT NULL DEFAULT 0, -- 0 for a round bar; a ring's inner diameter
    Length DECIMAL(12, 2) NOT NULL DEFAULT 0,
    ThickAdd DECIMAL(12, 2) NOT NULL DEFAULT 0,
    WidthAdd DECIMAL(12, 2) NOT NULL DEFAULT 0,
    LengthAdd DECIMAL(12, 2) NOT NULL DEFAULT 0, -- allowances that are charged for
    ThickAdd2 DECIMAL(12, 2) NOT NULL DEFAULT 0,
    WidthAdd2 DECIMAL(12, 2) NOT NULL DEFAULT 0,
    LengthAdd2 DECIMAL(12, 2) NOT NULL DEFAULT 0, -- special tolerances, for the workshop
    MarginType NVARCHAR(20) NOT NULL DEFAULT '',
    IsRing BIT NOT NULL DEFAULT 0,
    MouldNo NVARCHAR(200) NOT NULL DEFAULT '',
    Qty INT NOT NULL DEFAULT 0,
    WtType NVARCHAR(10) NOT NULL DEFAULT '', -- '理论', '实重' or '毛重'
    IsHandWt BIT NOT NULL DEFAULT 0,
    Weight DECIMAL(15, 3) NOT NULL DEFAULT 0, -- of all pieces, with allowances
    NetWeight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    MPrice DECIMAL(15, 4) NOT NULL DEFAULT 0,
    MUnit NVARCHAR(10) NOT NULL DEFAULT '',
    MAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    PPrice DECIMAL(15, 4) NOT NULL DEFAULT 0,
    PArea DECIMAL(15, 4) NOT NULL DEFAULT 0,
    PUnit NVARCHAR(10) NOT NULL DEFAULT '',
    PAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    HPrice DECIMAL(15, 4) NOT NULL DEFAULT 0,
    HUnit NVARCHAR(10) NOT NULL DEFAULT '',
    HAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    OtherAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    LineAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    Tolerance NVARCHAR(100) NOT NULL DEFAULT '',
    Chamfer NVARCHAR(20) NOT NULL DEFAULT '',
    Remark NVARCHAR(200) NOT NULL DEFAULT '',
    ProdRemark NVARCHAR(200) NOT NULL DEFAULT '',
    KLRemark NVARCHAR(200) NOT NULL DEFAULT '',
    DeliveryFlag NVARCHAR(50) NOT NULL DEFAULT '',
    Attribute1 NVARCHAR(200) NOT NULL DEFAULT '',
    Attribute2 NVARCHAR(200) NOT NULL DEFAULT '',
    Attribute3 NVARCHAR(200) NOT NULL DEFAULT '',
    Attribute4 NVARCHAR(200) NOT NULL DEFAULT '',
    Attribute5 NVARCHAR(200) NOT NULL DEFAULT '',
    Attribute6 NVARCHAR(200) NOT NULL DEFAULT '',
    Attribute7 NVARCHAR(200) NOT NULL DEFAULT '',
    IsActive BIT NOT NULL DEFAULT 1,
    QuoStatus NVARCHAR(10) NOT NULL DEFAULT '',
    KLPage INT NOT NULL DEFAULT 0,
    JGPage INT NOT NULL DEFAULT 0, -- its page of the cutting and the processing sheet
    PlanBy NVARCHAR(50) NULL,
    PlanDate DATE NULL,
    PlanRemark NVARCHAR(200) NULL,
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE INDEX IX_OP_Quotation_Line_HeadId ON OP_Quotation_Line (HeadId, LineNo);
-- The processed lines, with what the workshop's earnings show of them, so that a month of them is read from the index
-- alone, in the order of their contracts.
CREATE INDEX IX_OP_Quotation_Line_Processed ON OP_Quotation_Line (HeadId, LineNo, SalesType, SteelCode, HotType, Hardness,
    IsRing, Thick, Width, Length, Qty, Weight, PAmt, ProdType, IsActive) WHERE IsActive = 1 AND (ProdType <> '' OR PAmt <> 0);
CREATE INDEX IX_OP_Quotation_Line_Undelivered ON OP_Quotation_Line (HeadId) WHERE QuoStatus <> '已送货';
-- The lines still to be delivered, which the delivery window starts from.
CREATE INDEX IX_OP_Quotation_Line_Open ON OP_Quotation_Line (HeadId) WHERE QuoStatus <> '已送货' AND QuoStatus <> '已取消';
CREATE INDEX IX_OP_Quotation_Line_Guid ON OP_Quotation_Line (Guid);
CREATE INDEX IX_OP_Quotation_Line_QuoStatus ON OP_Quotation_Line (QuoStatus, HeadId);
CREATE INDEX IX_OP_Quotation_Line_WtType ON OP_Quotation_Line (WtType);
-- The pick lists of grades begin with the most used.
CREATE INDEX IX_OP_Quotation_Line_SteelId ON OP_Quotation_Line (SteelId, SteelCode);

-- How many contract lines name each grade under each code, kept by Tr_Steel_Use, so that the pick lists of grades
-- begin with the most used without counting the years of lines. A grade that no line names has no row.
CREATE TABLE OP_Steel_Use (
    SteelId INT NOT NULL,
    SteelCode NVARCHAR(50) NOT NULL,
    Lines INT NOT NULL
);
CREATE UNIQUE INDEX UX_OP_Steel_Use ON OP_Steel_Use (SteelId, SteelCode);

-- Fees of a whole contract, such as freight.
CREATE TABLE OP_Quotation_Line2 (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    HeadId BIGINT NOT NULL,
    ItemName NVARCHAR(50) NOT NULL DEFAULT '',
    Qty DECIMAL(15, 3) NOT NULL DEFAULT 0,
    Weight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    Price DECIMAL(15, 4) NOT NULL DEFAULT 0,
    Unit NVARCHAR(10) NOT NULL DEFAULT '',
    Amt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    Remark NVARCHAR(200) NOT NULL DEFAULT '',
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE INDEX IX_OP_Quotation_Line2_HeadId ON OP_Quotation_Line2 (HeadId);

-- Fees of one line; their sum is its OtherAmt.
CREATE TABLE OP_Quotation_Line_Item (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    LineId BIGINT NOT NULL,
    Item NVARCHAR(50) NOT NULL DEFAULT '',
    ItemDesc NVARCHAR(100) NOT NULL DEFAULT '',
    Qty DECIMAL(15, 3) NOT NULL DEFAULT 0,
    Price DECIMAL(15, 4) NOT NULL DEFAULT 0,
    Unit NVARCHAR(10) NOT NULL DEFAULT '',
    Amt DECIMAL(15, 2) NOT NULL DEFAULT 0
);
CREATE INDEX IX_OP_Quotation_Line_Item_LineId ON OP_Quotation_Line_Item (LineId);

-- The same fees by the line's Guid, which outlives its Id. Sp_Quotation_OtherAmt rebuilds the items from them.
CREATE TABLE OP_Quotation_Line_Temp (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    Guid NVARCHAR(50) NOT NULL DEFAULT '',
    Item NVARCHAR(50) NOT NULL DEFAULT '',
    ItemDesc NVARCHAR(100) NOT NULL DEFAULT '',
    Qty DECIMAL(15, 3) NOT NULL DEFAULT 0,
    Price DECIMAL(15, 4) NOT NULL DEFAULT 0,
    Unit NVARCHAR(10) NOT NULL DEFAULT '',
    Amt DECIMAL(15, 2) NOT NULL DEFAULT 0
);
CREATE INDEX IX_OP_Quotation_Line_Temp_Guid ON OP_Quotation_Line_Temp (Guid);

-- What was agreed before a contract was reopened, re-priced or deleted.
CREATE TABLE OP_Quotation_Head_Log (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    QuoId BIGINT NOT NULL,
    Type NVARCHAR(20) NOT NULL DEFAULT '', -- 'Edit', 'Price' or 'Delete'
    QuoNumber NVARCHAR(20) NOT NULL DEFAULT '',
    OrgName NVARCHAR(100) NOT NULL DEFAULT '',
    CustId INT NOT NULL DEFAULT 0,
    CustNumber NVARCHAR(20) NOT NULL DEFAULT '',
    CustName NVARCHAR(100) NOT NULL DEFAULT '',
    CustAliasName NVARCHAR(50) NOT NULL DEFAULT '',
    CustPo NVARCHAR(100) NOT NULL DEFAULT '',
    SalesMan NVARCHAR(200) NOT NULL DEFAULT '',
    PaymentType NVARCHAR(50) NOT NULL DEFAULT '',
    DeliveryDate DATE NULL,
    IsTax BIT NOT NULL DEFAULT 0,
    IsFromCust BIT NOT NULL DEFAULT 0,
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    ApproveStatus NVARCHAR(10) NOT NULL DEFAULT '',
    BookBy NVARCHAR(50) NULL,
    BookTime DATETIME NULL,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE()
);
CREATE INDEX IX_OP_Quotation_Head_Log_QuoId ON OP_Quotation_Head_Log (QuoId);

-- Its lines, and as LineNo 999 its fees.
CREATE TABLE OP_Quotation_Line_Log (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    HeadId BIGINT NOT NULL,
    LineNo INT NOT NULL DEFAULT 0,
    SteelCode NVARCHAR(50) NOT NULL DEFAULT '',
    SalesType NVARCHAR(50) NOT NULL DEFAULT '',
    ProdType NVARCHAR(50) NOT NULL DEFAULT '',
    HotType NVARCHAR(50) NOT NULL DEFAULT '',
    IsRing BIT NOT NULL DEFAULT 0,
    Thick DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Width DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Length DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Qty DECIMAL(15, 3) NOT NULL DEFAULT 0,
    WtType NVARCHAR(10) NOT NULL DEFAULT '',
    Weight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    MPrice DECIMAL(15, 4) NOT NULL DEFAULT 0,
    MUnit NVARCHAR(10) NOT NULL DEFAULT '',
    MAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    PPrice DECIMAL(15, 4) NOT NULL DEFAULT 0,
    PArea DECIMAL(15, 4) NOT NULL DEFAULT 0,
    PUnit NVARCHAR(10) NOT NULL DEFAULT '',
    PAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    HPrice DECIMAL(15, 4) NOT NULL DEFAULT 0,
    HUnit NVARCHAR(10) NOT NULL DEFAULT '',
    HAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    OtherAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    LineAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    MouldNo NVARCHAR(200) NOT NULL DEFAULT '',
    Remark NVARCHAR(200) NOT NULL DEFAULT ''
);
CREATE INDEX IX_OP_Quotation_Line_Log_HeadId ON OP_Quotation_Line_Log (HeadId);
