-- Buying steel, sending work to outside processors, and the steel in stock.

-- Purchase contracts. Ship is the carrier.
CREATE TABLE Po_Purchase_Head (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    PoNumber NVARCHAR(20) NOT NULL DEFAULT '',
    OrgName NVARCHAR(100) NOT NULL DEFAULT '',
    SupId INT NOT NULL DEFAULT 0,
    SupNumber NVARCHAR(20) NOT NULL DEFAULT '',
    SupName NVARCHAR(100) NOT NULL DEFAULT '',
    IsTax BIT NOT NULL DEFAULT 0,
    Payment NVARCHAR(50) NOT NULL DEFAULT '',
    Currency NVARCHAR(50) NOT NULL DEFAULT '',
    DeliveryType NVARCHAR(50) NOT NULL DEFAULT '',
    DeliveryDate DATE NULL,
    ShipId INT NOT NULL DEFAULT 0,
    ShipNumber NVARCHAR(20) NOT NULL DEFAULT '',
    ShipName NVARCHAR(100) NOT NULL DEFAULT '',
    ShipPrice DECIMAL(15, 4) NOT NULL DEFAULT 0,
    ShipTax BIT NOT NULL DEFAULT 0,
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    Active BIT NOT NULL DEFAULT 1,
    FlowId INT NOT NULL DEFAULT 0,
    ApproveStatus NVARCHAR(10) NOT NULL DEFAULT '制单',
    SubmitId INT NULL,
    SubmitBy NVARCHAR(50) NULL,
    SubmitTime DATETIME NULL,
    ApproveBy NVARCHAR(50) NULL,
    ApproveTime DATETIME NULL,
    PrintId INT NULL,
    PrintBy NVARCHAR(50) NULL,
    PrintTime DATETIME NULL,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE UNIQUE INDEX UX_Po_Purchase_Head_PoNumber ON Po_Purchase_Head (PoNumber);
CREATE INDEX IX_Po_Purchase_Head_ApproveStatus ON Po_Purchase_Head (ApproveStatus, ApproveTime);

CREATE TABLE Po_Purchase_Line (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    HeadId BIGINT NOT NULL,
    SteelId INT NOT NULL DEFAULT 0,
    SteelCode NVARCHAR(50) NOT NULL DEFAULT '',
    Production NVARCHAR(50) NOT NULL DEFAULT '',
    IsRing BIT NOT NULL DEFAULT 0,
    Thick DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Width DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Length DECIMAL(12, 2) NOT NULL DEFAULT 0,
    ThickAdd DECIMAL(12, 2) NOT NULL DEFAULT 0,
    WidthAdd DECIMAL(12, 2) NOT NULL DEFAULT 0,
    LengthAdd DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Qty INT NOT NULL DEFAULT 0,
    PoWeight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    MPrice DECIMAL(15, 4) NOT NULL DEFAULT 0,
    MUnit NVARCHAR(10) NOT NULL DEFAULT '',
    PPrice DECIMAL(15, 4) NOT NULL DEFAULT 0,
    PUnit NVARCHAR(10) NOT NULL DEFAULT '',
    Amt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    DeliveryStatus NVARCHAR(50) NOT NULL DEFAULT '',
    Hardness NVARCHAR(50) NOT NULL DEFAULT '',
    Tolerance NVARCHAR(100) NOT NULL DEFAULT '',
    Remark NVARCHAR(200) NOT NULL DEFAULT '',
    QuoId BIGINT NOT NULL DEFAULT 0,
    QuoNumber NVARCHAR(20) NOT NULL DEFAULT '',
    LineId BIGINT NOT NULL DEFAULT 0, -- the contract line it is bought for, if any
    LineNo INT NOT NULL DEFAULT 0,
    Status NVARCHAR(10) NULL
);
CREATE INDEX IX_Po_Purchase_Line_HeadId ON Po_Purchase_Line (HeadId);
CREATE INDEX IX_Po_Purchase_Line_LineId ON Po_Purchase_Line (LineId);

-- Outsourcing orders.
CREATE TABLE AP_ExProd_Head (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    BillNo NVARCHAR(20) NOT NULL DEFAULT '',
    ExProdType NVARCHAR(20) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    OrgName NVARCHAR(100) NOT NULL DEFAULT '',
    SupId INT NOT NULL DEFAULT 0,
    SupNumber NVARCHAR(20) NOT NULL DEFAULT '',
    SupName NVARCHAR(100) NOT NULL DEFAULT '',
    SupAliasName NVARCHAR(50) NOT NULL DEFAULT '',
    ExProdDate DATE NULL,
    DeliveryDate DATE NULL,
    IsTax BIT NOT NULL DEFAULT 0,
    DeliveryType NVARCHAR(50) NOT NULL DEFAULT '',
    PaymentType NVARCHAR(50) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    Active BIT NOT NULL DEFAULT 1,
    FlowId INT NOT NULL DEFAULT 0,
    ApproveStatus NVARCHAR(10) NOT NULL DEFAULT '制单',
    SubmitId INT NULL,
    SubmitBy NVARCHAR(50) NULL,
    SubmitTime DATETIME NULL,
    ApproveBy NVARCHAR(50) NULL,
    ApproveTime DATETIME NULL,
    PrintId INT NULL,
    PrintBy NVARCHAR(50) NULL,
    PrintTime DATETIME NULL,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE UNIQUE INDEX UX_AP_ExProd_Head_BillNo ON AP_ExProd_Head (BillNo);
CREATE INDEX IX_AP_ExProd_Head_ApproveStatus ON AP_ExProd_Head (ApproveStatus, ApproveTime);

CREATE TABLE AP_ExProd_Line (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    HeadId BIGINT NOT NULL,
    SortNo INT NOT NULL DEFAULT 0,
    OrderId BIGINT NOT NULL,
    OrderNo NVARCHAR(20) NOT NULL DEFAULT '',
    LineId BIGINT NOT NULL,
    LineNo INT NOT NULL DEFAULT 0,
    CustAliasName NVARCHAR(50) NOT NULL DEFAULT '',
    SalesType NVARCHAR(20) NOT NULL DEFAULT '',
    SteelDesc NVARCHAR(100) NOT NULL DEFAULT '',
    Qty INT NOT NULL DEFAULT 0,
    IsHandWt BIT NOT NULL DEFAULT 0,
    Weight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    Price DECIMAL(15, 4) NOT NULL DEFAULT 0,
    Unit NVARCHAR(10) NOT NULL DEFAULT '',
    LineAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    Hardness NVARCHAR(50) NOT NULL DEFAULT '',
    Tolerance NVARCHAR(100) NOT NULL DEFAULT '',
    Chamfer NVARCHAR(20) NOT NULL DEFAULT '',
    Remark NVARCHAR(200) NOT NULL DEFAULT ''
);
CREATE INDEX IX_AP_ExProd_Line_HeadId ON AP_ExProd_Line (HeadId);
CREATE INDEX IX_AP_ExProd_Line_LineId ON AP_ExProd_Line (LineId);

-- Rows handed to Sp_ExOrder_Return under one Guid.
CREATE TABLE AP_ExProd_Temp (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    Guid NVARCHAR(50) NOT NULL DEFAULT '',
    BillNo NVARCHAR(20) NOT NULL DEFAULT '',
    ExLineId BIGINT NOT NULL,
    Qty INT NOT NULL DEFAULT 0,
    Weight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    Active BIT NOT NULL DEFAULT 1,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE()
);
CREATE INDEX IX_AP_ExProd_Temp_Guid ON AP_ExProd_Temp (Guid);

-- Goods that came back from a processor.
CREATE TABLE AP_ExProd_CompHead (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    BillNo NVARCHAR(20) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    OrgName NVARCHAR(100) NOT NULL DEFAULT '',
    SupId INT NOT NULL DEFAULT 0,
    SupNumber NVARCHAR(20) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE()
);
CREATE UNIQUE INDEX UX_AP_ExProd_CompHead_BillNo ON AP_ExProd_CompHead (BillNo);
CREATE INDEX IX_AP_ExProd_CompHead_CreateTime ON AP_ExProd_CompHead (CreateTime);

CREATE TABLE AP_ExProd_CompLine (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    HeadId BIGINT NOT NULL,
    ExLineId BIGINT NOT NULL,
    Qty INT NOT NULL DEFAULT 0,
    Weight DECIMAL(15, 3) NOT NULL DEFAULT 0
);
CREATE INDEX IX_AP_ExProd_CompLine_HeadId ON AP_ExProd_CompLine (HeadId);
CREATE INDEX IX_AP_ExProd_CompLine_ExLineId ON AP_ExProd_CompLine (ExLineId);

-- Steel receipts.
CREATE TABLE IV_Steel_In_Head (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    BillNo NVARCHAR(20) NOT NULL DEFAULT '',
    InType NVARCHAR(20) NOT NULL DEFAULT '', -- '采购入库', '盘点入库' or '退货入库'
    InDate DATE NULL,
    SupId INT NOT NULL DEFAULT 0,
    SupCode NVARCHAR(20) NOT NULL DEFAULT '',
    Po NVARCHAR(100) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    FlowId INT NOT NULL DEFAULT 0,
    ApproveStatus NVARCHAR(10) NOT NULL DEFAULT '制单',
    SubmitId INT NULL,
    SubmitBy NVARCHAR(50) NULL,
    SubmitTime DATETIME NULL,
    ApproveBy NVARCHAR(50) NULL,
    ApproveTime DATETIME NULL,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE UNIQUE INDEX UX_IV_Steel_In_Head_BillNo ON IV_Steel_In_Head (BillNo);
CREATE INDEX IX_IV_Steel_In_Head_ApproveStatus ON IV_Steel_In_Head (ApproveStatus, InDate);

CREATE TABLE IV_Steel_In_Line (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    HeadId BIGINT NOT NULL,
    SortNo INT NOT NULL DEFAULT 0,
    SteelId INT NOT NULL DEFAULT 0,
    SteelCode NVARCHAR(50) NOT NULL DEFAULT '',
    SteelType NVARCHAR(20) NOT NULL DEFAULT '',
    Thick DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Width DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Length DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Qty INT NOT NULL DEFAULT 0,
    Weight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    ThWeight DECIMAL(15, 3) NOT NULL DEFAULT 0, -- theoretical
    Production NVARCHAR(50) NOT NULL DEFAULT '',
    Store NVARCHAR(50) NOT NULL DEFAULT '',
    Stock NVARCHAR(50) NOT NULL DEFAULT '',
    Stove NVARCHAR(50) NOT NULL DEFAULT '', -- heat number
    Hardness NVARCHAR(50) NOT NULL DEFAULT '',
    Flaw NVARCHAR(20) NOT NULL DEFAULT '',
    Polishing NVARCHAR(20) NOT NULL DEFAULT '',
    Price DECIMAL(15, 4) NOT NULL DEFAULT 0,
    IVNumber NVARCHAR(20) NOT NULL DEFAULT '', -- material number, given by Sp_IV_In2
    Remark NVARCHAR(200) NOT NULL DEFAULT '',
    PoNumber NVARCHAR(20) NOT NULL DEFAULT '',
    PoLineId BIGINT NOT NULL DEFAULT 0,
    IsCancelled BIT NOT NULL DEFAULT 0 -- its piece was taken out again after the booking
);
CREATE INDEX IX_IV_Steel_In_Line_HeadId ON IV_Steel_In_Line (HeadId);
CREATE INDEX IX_IV_Steel_In_Line_PoLineId ON IV_Steel_In_Line (PoLineId);
CREATE INDEX IX_IV_Steel_In_Line_SteelId ON IV_Steel_In_Line (SteelId, IsCancelled, Weight, Price);

-- Every piece in stock and every piece cut from one.
CREATE TABLE IV_Steel_On_Hand (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    IVId BIGINT NOT NULL, -- the receipt line that it descends from
    ParentId BIGINT NOT NULL DEFAULT -1, -- the piece that it was cut from
    IVNumber NVARCHAR(20) NOT NULL DEFAULT '',
    SteelId INT NOT NULL DEFAULT 0,
    SteelCode NVARCHAR(50) NOT NULL DEFAULT '',
    Thick DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Width DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Length DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Qty INT NOT NULL DEFAULT 0,
    OutQty INT NOT NULL DEFAULT 0,
    Weight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    Production NVARCHAR(50) NOT NULL DEFAULT '',
    Store NVARCHAR(50) NOT NULL DEFAULT '',
    Stock NVARCHAR(50) NOT NULL DEFAULT '',
    IsOrder BIT NOT NULL DEFAULT 0, -- cut for the contract line LineId
    OrderNo NVARCHAR(20) NOT NULL DEFAULT '',
    LineNo INT NOT NULL DEFAULT 0,
    LineId BIGINT NOT NULL DEFAULT 0,
    IsActive BIT NOT NULL DEFAULT 1, -- still on hand
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE INDEX IX_IV_Steel_On_Hand_IVId ON IV_Steel_On_Hand (IVId);
-- Most rows are cuts; these are the pieces as they were received.
CREATE INDEX IX_IV_Steel_On_Hand_Received ON IV_Steel_On_Hand (IVId, ParentId, CreateTime, CreateBy) WHERE ParentId = -1;
CREATE INDEX IX_IV_Steel_On_Hand_LineId ON IV_Steel_On_Hand (LineId);
CREATE INDEX IX_IV_Steel_On_Hand_IsActive ON IV_Steel_On_Hand (IsActive, IsOrder, UpdateTime);
CREATE INDEX IX_IV_Steel_On_Hand_CreateTime ON IV_Steel_On_Hand (CreateTime);

-- The issues that were taken back, and why.
CREATE TABLE IV_Steel_Out_Cancel (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    HandId BIGINT NOT NULL,
    IVId BIGINT NOT NULL,
    OrderNo NVARCHAR(20) NOT NULL DEFAULT '',
    LineNo INT NOT NULL DEFAULT 0,
    Qty INT NOT NULL DEFAULT 0,
    Weight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    Remark NVARCHAR(50) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE()
);

-- Stocktaking tasks.
CREATE TABLE IV_Count_Head (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    Title NVARCHAR(100) NOT NULL DEFAULT '',
    Store NVARCHAR(50) NOT NULL DEFAULT '',
    SteelCode NVARCHAR(50) NOT NULL DEFAULT '',
    BeginDate DATE NULL,
    EndDate DATE NULL,
    LastPieceId BIGINT NOT NULL DEFAULT 0, -- the newest piece in the register when the task was made
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- The pieces to count: those on hand when the task was made. Flag is '亏' until the counters' scanners find the piece.
CREATE TABLE IV_Count_Line (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    HeadId BIGINT NOT NULL,
    PieceId BIGINT NOT NULL DEFAULT 0, -- IV_Steel_On_Hand
    IVId BIGINT NOT NULL DEFAULT 0,
    ParentId BIGINT NOT NULL DEFAULT 0,
    IVNumber NVARCHAR(20) NOT NULL DEFAULT '',
    SteelId INT NOT NULL DEFAULT 0,
    SteelCode NVARCHAR(50) NOT NULL DEFAULT '',
    Thick DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Width DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Length DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Qty INT NOT NULL DEFAULT 0,
    Weight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    Production NVARCHAR(50) NOT NULL DEFAULT '',
    Store NVARCHAR(50) NOT NULL DEFAULT '',
    Stock NVARCHAR(50) NOT NULL DEFAULT '',
    Flag NVARCHAR(10) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE INDEX IX_IV_Count_Line_HeadId ON IV_Count_Line (HeadId, PieceId);

-- Opening stock per grade.
CREATE TABLE IV_Steel_Init (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    SteelId INT NOT NULL DEFAULT 0,
    SteelCode NVARCHAR(50) NOT NULL DEFAULT '',
    Weight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    Price DECIMAL(15, 4) NOT NULL DEFAULT 0,
    InitDate DATE NULL,
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    IsActive BIT NOT NULL DEFAULT 1,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- How much more steel leaves the stock than is delivered. 0 and 'All' match everything.
CREATE TABLE IV_Steel_Loss (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    SteelId INT NOT NULL DEFAULT 0,
    SteelTypeId INT NOT NULL DEFAULT 0,
    Shape NVARCHAR(10) NOT NULL DEFAULT '',
    SalesType NVARCHAR(20) NOT NULL DEFAULT '',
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
    Loss DECIMAL(15, 4) NOT NULL DEFAULT 0, -- a fraction
    LossBy NVARCHAR(10) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- Cost and gross profit of a delivery line.
CREATE TABLE IV_Steel_Profit (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    LineId BIGINT NOT NULL, -- DV_Delivery_Line
    DeliveryId BIGINT NOT NULL,
    SteelId INT NOT NULL DEFAULT 0,
    SteelCode NVARCHAR(50) NOT NULL DEFAULT '',
    Loss DECIMAL(15, 4) NOT NULL DEFAULT 0,
    OutWeight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    CostPrice DECIMAL(15, 4) NOT NULL DEFAULT 0,
    CostAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    Profit DECIMAL(15, 2) NOT NULL DEFAULT 0,
    Remark NVARCHAR(200) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE()
);
CREATE INDEX IX_IV_Steel_Profit_LineId ON IV_Steel_Profit (LineId, SteelId);
CREATE INDEX IX_IV_Steel_Profit_DeliveryId ON IV_Steel_Profit (DeliveryId);
CREATE INDEX IX_IV_Steel_Profit_CreateTime ON IV_Steel_Profit (CreateTime);
CREATE INDEX IX_IV_Steel_Profit_SteelId ON IV_Steel_Profit (SteelId, CreateTime);

-- Each grade's stock, kept up to date by the triggers on its moves, so that reading it does not cost the years behind
-- it. The moves are those of V_Steel_Moves; In* are the inflow that its cost price is the mean of. Every column is a
-- whole number of its smallest unit, so that the sums kept over the years are exactly those of the moves.
CREATE TABLE IV_Steel_Stock (
    SteelId INT PRIMARY KEY,
    Moves INT NOT NULL DEFAULT 0,
    Weight DECIMAL(18, 3) NOT NULL DEFAULT 0,
    InWeight DECIMAL(18, 3) NOT NULL DEFAULT 0,
    InAmount BIGINT NOT NULL DEFAULT 0, -- in ten-millionths of a yuan, as Fn_Steel_In_Amount gives it
    LastBy NVARCHAR(50) NULL, -- who made the latest move, and when
    LastTime DATETIME NULL
);

-- The moves that one statement added (Sign 1) or took back (Sign -1), until Sp_Steel_Stock_Apply has counted them.
CREATE TABLE IV_Steel_Stock_Delta (
    SteelId INT NOT NULL,
    Sign INT NOT NULL,
    Weight DECIMAL(15, 3) NOT NULL,
    InWeight DECIMAL(15, 3) NOT NULL,
    InAmount BIGINT NOT NULL,
    MadeBy NVARCHAR(50) NULL,
    MadeTime DATETIME NULL
);
