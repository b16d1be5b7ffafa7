-- Delivery notes, hand-made bills, defects and material certificates.

-- A note made from completions has a number beginning with 'D', one made from a hand bill with 'H'.
CREATE TABLE DV_Delivery_Head (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    OrgId INT NOT NULL DEFAULT 0,
    DeliveryNo NVARCHAR(20) NOT NULL DEFAULT '',
    OrgName NVARCHAR(100) NOT NULL DEFAULT '',
    BillType NVARCHAR(20) NOT NULL DEFAULT '',
    CustId INT NOT NULL DEFAULT 0,
    CustNumber NVARCHAR(20) NOT NULL DEFAULT '',
    CustName NVARCHAR(100) NOT NULL DEFAULT '',
    CustAliasName NVARCHAR(50) NOT NULL DEFAULT '',
    CustAdd NVARCHAR(500) NOT NULL DEFAULT '',
    CustMan NVARCHAR(50) NOT NULL DEFAULT '',
    CustTel NVARCHAR(50) NOT NULL DEFAULT '',
    DeliveryType NVARCHAR(50) NOT NULL DEFAULT '',
    Route NVARCHAR(50) NOT NULL DEFAULT '',
    DeliveryDate DATE NULL,
    SalesMan NVARCHAR(200) NOT NULL DEFAULT '',
    PaymentType NVARCHAR(50) NOT NULL DEFAULT '',
    IsTax BIT NOT NULL DEFAULT 0,
    IsFromCust BIT NOT NULL DEFAULT 0,
    IsActive BIT NOT NULL DEFAULT 1,
    CustDeliveryNo NVARCHAR(50) NOT NULL DEFAULT '',
    DeliveryRemark NVARCHAR(300) NOT NULL DEFAULT '',
    QuoNumber NVARCHAR(MAX) NOT NULL DEFAULT '', -- the contracts of its lines, joined by '/'
    CustPo NVARCHAR(MAX) NOT NULL DEFAULT '',
    SourceBill NVARCHAR(20) NOT NULL DEFAULT '', -- the hand bill it was made from, or the note it was split from
    Driver NVARCHAR(50) NOT NULL DEFAULT '',
    IsEdit BIT NOT NULL DEFAULT 0,
    IsMerge BIT NOT NULL DEFAULT 0, -- keeps it from being merged
    IsBooked BIT NOT NULL DEFAULT 0, -- its ledger row is up to date; Sp_AR_Make looks at the others only
    BookDate DATE NULL, -- kept while its ledger row is withdrawn
    PrintId INT NULL,
    PrintBy NVARCHAR(50) NULL,
    PrintTime DATETIME NULL,
    ReceiveBy NVARCHAR(50) NULL, -- who took the signed copy back
    ReceiveTime DATETIME NULL,
    -- Filled by the couriers' tracking feed and the drivers' scanners.
    KDBy NVARCHAR(50) NULL,
    KDCom NVARCHAR(50) NULL,
    KDNum NVARCHAR(50) NULL,
    KDPhone NVARCHAR(50) NULL,
    KDState NVARCHAR(50) NULL,
    KDTime DATETIME NULL,
    KDContext NVARCHAR(500) NULL,
    KDUpdate DATETIME NULL,
    CarNo NVARCHAR(20) NULL,
    DriverCode NVARCHAR(20) NULL,
    DriverBy NVARCHAR(50) NULL,
    DriverTime DATETIME NULL,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE()
);
CREATE UNIQUE INDEX UX_DV_Delivery_Head_DeliveryNo ON DV_Delivery_Head (DeliveryNo);
CREATE INDEX IX_DV_Delivery_Head_CustId ON DV_Delivery_Head (CustId);
CREATE INDEX IX_DV_Delivery_Head_IsBooked ON DV_Delivery_Head (IsBooked);
CREATE INDEX IX_DV_Delivery_Head_CreateTime ON DV_Delivery_Head (CreateTime);
CREATE INDEX IX_DV_Delivery_Head_PrintTime ON DV_Delivery_Head (PrintTime);
CREATE INDEX IX_DV_Delivery_Head_DriverTime ON DV_Delivery_Head (DriverTime);

-- Of lines weighed together, the first carries the material amount and the line amount of them all.
CREATE TABLE DV_Delivery_Line (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    HeadId BIGINT NOT NULL,
    SortNo INT NOT NULL DEFAULT 0, -- 0 is the adjustment made when the signed copy comes back
    SalesType NVARCHAR(50) NOT NULL DEFAULT '',
    ProdType NVARCHAR(50) NOT NULL DEFAULT '',
    HotType NVARCHAR(50) NOT NULL DEFAULT '',
    SteelId INT NOT NULL DEFAULT 0,
    SteelCode NVARCHAR(50) NOT NULL DEFAULT '',
    SteelDesc NVARCHAR(100) NOT NULL DEFAULT '',
    Production NVARCHAR(50) NOT NULL DEFAULT '',
    Hardness NVARCHAR(50) NOT NULL DEFAULT '',
    IsRing BIT NOT NULL DEFAULT 0,
    Thick DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Width DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Length DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Chamfer NVARCHAR(20) NOT NULL DEFAULT '',
    MouldNo NVARCHAR(200) NOT NULL DEFAULT '',
    Qty INT NOT NULL DEFAULT 0,
    WtType NVARCHAR(10) NOT NULL DEFAULT '',
    Weight DECIMAL(15, 3) NOT NULL DEFAULT 0, -- charged
    LLWeight DECIMAL(15, 3) NOT NULL DEFAULT 0, -- theoretical
    NetWeight DECIMAL(15, 3) NOT NULL DEFAULT 0, -- theoretical without allowances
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
    IsMerge BIT NOT NULL DEFAULT 0,
    MergeTag NVARCHAR(10) NOT NULL DEFAULT '',
    MergeWeight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    MergeAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    Remark NVARCHAR(200) NOT NULL DEFAULT '',
    Remark2 NVARCHAR(200) NOT NULL DEFAULT '',
    ProdRemark NVARCHAR(200) NOT NULL DEFAULT '',
    KLRemark NVARCHAR(200) NOT NULL DEFAULT '',
    Attribute1 NVARCHAR(200) NOT NULL DEFAULT '',
    Attribute2 NVARCHAR(200) NOT NULL DEFAULT '',
    Attribute3 NVARCHAR(200) NOT NULL DEFAULT '',
    Attribute4 NVARCHAR(200) NOT NULL DEFAULT '',
    Attribute5 NVARCHAR(200) NOT NULL DEFAULT '',
    Attribute6 NVARCHAR(200) NOT NULL DEFAULT '',
    Attribute7 NVARCHAR(200) NOT NULL DEFAULT '',
    CustPo NVARCHAR(100) NOT NULL DEFAULT '',
    QuoNumber NVARCHAR(20) NOT NULL DEFAULT '',
    QuoId BIGINT NOT NULL DEFAULT 0,
    BookTime DATETIME NULL,
    LineNo INT NOT NULL DEFAULT 0, -- in the contract; 999 is a fee
    LineId BIGINT NOT NULL DEFAULT 0,
    CompleteId BIGINT NOT NULL DEFAULT 0, -- the row of OE_Order_Complete that it delivers
    WithFees BIT NOT NULL DEFAULT 0, -- it charges fees of the contract, which no other note may charge again
    -- A heat treatment that was split off has no pieces and no weight of its own, so that nothing counts them twice.
    HeatOfId BIGINT NOT NULL DEFAULT 0, -- the delivery line that it was split from
    HeatQty DECIMAL(15, 3) NOT NULL DEFAULT 0 -- the pieces or kilograms that it charges for
);
-- With the amounts that the lists of notes add up for each note, so that they are added up from the index alone.
CREATE INDEX IX_DV_Delivery_Line_HeadId ON DV_Delivery_Line (HeadId, SortNo, Qty, Weight, LineAmt);
CREATE INDEX IX_DV_Delivery_Line_LineId ON DV_Delivery_Line (LineId);
CREATE INDEX IX_DV_Delivery_Line_QuoId ON DV_Delivery_Line (QuoId);
CREATE INDEX IX_DV_Delivery_Line_CompleteId ON DV_Delivery_Line (CompleteId);
CREATE INDEX IX_DV_Delivery_Line_HeatOfId ON DV_Delivery_Line (HeatOfId);

-- Fees of one line; their sum is its OtherAmt.
CREATE TABLE DV_Delivery_Line_Item (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    LineId BIGINT NOT NULL,
    Item NVARCHAR(50) NOT NULL DEFAULT '',
    ItemDesc NVARCHAR(100) NOT NULL DEFAULT '',
    Qty DECIMAL(15, 3) NOT NULL DEFAULT 0,
    Price DECIMAL(15, 4) NOT NULL DEFAULT 0,
    Unit NVARCHAR(10) NOT NULL DEFAULT '',
    Amt DECIMAL(15, 2) NOT NULL DEFAULT 0
);
CREATE INDEX IX_DV_Delivery_Line_Item_LineId ON DV_Delivery_Line_Item (LineId);

-- Earlier versions of notes, written by Sp_Delivery_Log.
CREATE TABLE DV_Delivery_Head_Log (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    DeliveryId BIGINT NOT NULL,
    Type NVARCHAR(20) NOT NULL DEFAULT '', -- what was about to be done to it
    DeliveryNo NVARCHAR(20) NOT NULL DEFAULT '',
    OrgName NVARCHAR(100) NOT NULL DEFAULT '',
    BillType NVARCHAR(20) NOT NULL DEFAULT '',
    CustId INT NOT NULL DEFAULT 0,
    CustNumber NVARCHAR(20) NOT NULL DEFAULT '',
    CustName NVARCHAR(100) NOT NULL DEFAULT '',
    CustAliasName NVARCHAR(50) NOT NULL DEFAULT '',
    CustAdd NVARCHAR(500) NOT NULL DEFAULT '',
    CustMan NVARCHAR(50) NOT NULL DEFAULT '',
    CustTel NVARCHAR(50) NOT NULL DEFAULT '',
    DeliveryType NVARCHAR(50) NOT NULL DEFAULT '',
    Route NVARCHAR(50) NOT NULL DEFAULT '',
    DeliveryDate DATE NULL,
    SalesMan NVARCHAR(200) NOT NULL DEFAULT '',
    PaymentType NVARCHAR(50) NOT NULL DEFAULT '',
    IsTax BIT NOT NULL DEFAULT 0,
    IsFromCust BIT NOT NULL DEFAULT 0,
    IsActive BIT NOT NULL DEFAULT 1,
    CustDeliveryNo NVARCHAR(50) NOT NULL DEFAULT '',
    DeliveryRemark NVARCHAR(300) NOT NULL DEFAULT '',
    QuoNumber NVARCHAR(MAX) NOT NULL DEFAULT '',
    CustPo NVARCHAR(MAX) NOT NULL DEFAULT '',
    Driver NVARCHAR(50) NOT NULL DEFAULT '',
    PrintBy NVARCHAR(50) NULL,
    PrintTime DATETIME NULL,
    ReceiveBy NVARCHAR(50) NULL,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NULL,
    EditId INT NOT NULL DEFAULT 0,
    EditName NVARCHAR(50) NOT NULL DEFAULT '',
    EditTime DATETIME NOT NULL DEFAULT GETDATE()
);
CREATE INDEX IX_DV_Delivery_Head_Log_DeliveryNo ON DV_Delivery_Head_Log (DeliveryNo);
CREATE INDEX IX_DV_Delivery_Head_Log_EditTime ON DV_Delivery_Head_Log (EditTime);

CREATE TABLE DV_Delivery_Line_Log (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    HeadId BIGINT NOT NULL,
    DeliveryLineId BIGINT NOT NULL,
    SortNo INT NOT NULL DEFAULT 0,
    SalesType NVARCHAR(50) NOT NULL DEFAULT '',
    ProdType NVARCHAR(50) NOT NULL DEFAULT '',
    HotType NVARCHAR(50) NOT NULL DEFAULT '',
    SteelId INT NOT NULL DEFAULT 0,
    SteelCode NVARCHAR(50) NOT NULL DEFAULT '',
    SteelDesc NVARCHAR(100) NOT NULL DEFAULT '',
    Production NVARCHAR(50) NOT NULL DEFAULT '',
    Hardness NVARCHAR(50) NOT NULL DEFAULT '',
    IsRing BIT NOT NULL DEFAULT 0,
    Thick DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Width DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Length DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Chamfer NVARCHAR(20) NOT NULL DEFAULT '',
    MouldNo NVARCHAR(200) NOT NULL DEFAULT '',
    Qty INT NOT NULL DEFAULT 0,
    WtType NVARCHAR(10) NOT NULL DEFAULT '',
    Weight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    LLWeight DECIMAL(15, 3) NOT NULL DEFAULT 0,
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
    IsMerge BIT NOT NULL DEFAULT 0,
    MergeTag NVARCHAR(10) NOT NULL DEFAULT '',
    MergeWeight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    MergeAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    Remark NVARCHAR(200) NOT NULL DEFAULT '',
    Remark2 NVARCHAR(200) NOT NULL DEFAULT '',
    ProdRemark NVARCHAR(200) NOT NULL DEFAULT '',
    KLRemark NVARCHAR(200) NOT NULL DEFAULT '',
    Attribute1 NVARCHAR(200) NOT NULL DEFAULT '',
    Attribute2 NVARCHAR(200) NOT NULL DEFAULT '',
    Attribute3 NVARCHAR(200) NOT NULL DEFAULT '',
    Attribute4 NVARCHAR(200) NOT NULL DEFAULT '',
    Attribute5 NVARCHAR(200) NOT NULL DEFAULT '',
    Attribute6 NVARCHAR(200) NOT NULL DEFAULT '',
    Attribute7 NVARCHAR(200) NOT NULL DEFAULT '',
    CustPo NVARCHAR(100) NOT NULL DEFAULT '',
    QuoNumber NVARCHAR(20) NOT NULL DEFAULT '',
    QuoId BIGINT NOT NULL DEFAULT 0,
    BookTime DATETIME NULL,
    LineNo INT NOT NULL DEFAULT 0,
    LineId BIGINT NOT NULL DEFAULT 0
);
-- With the amounts that the list of changed notes adds up, as the lines' own index has them.
CREATE INDEX IX_DV_Delivery_Line_Log_HeadId ON DV_Delivery_Line_Log (HeadId, Qty, Weight, LineAmt);

CREATE TABLE DV_Delivery_Line_Item_Log (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    LineId BIGINT NOT NULL,
    Item NVARCHAR(50) NOT NULL DEFAULT '',
    ItemDesc NVARCHAR(100) NOT NULL DEFAULT '',
    Qty DECIMAL(15, 3) NOT NULL DEFAULT 0,
    Price DECIMAL(15, 4) NOT NULL DEFAULT 0,
    Unit NVARCHAR(10) NOT NULL DEFAULT '',
    Amt DECIMAL(15, 2) NOT NULL DEFAULT 0
);
CREATE INDEX IX_DV_Delivery_Line_Item_Log_LineId ON DV_Delivery_Line_Item_Log (LineId);

-- Returns, disputes and other deliveries that come from no contract. An approved bill becomes a note.
CREATE TABLE DV_Delivery_Hand_Head (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    BillNo NVARCHAR(20) NOT NULL DEFAULT '',
    BillType NVARCHAR(20) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    OrgName NVARCHAR(100) NOT NULL DEFAULT '',
    CustId INT NOT NULL DEFAULT 0,
    CustNumber NVARCHAR(20) NOT NULL DEFAULT '',
    CustName NVARCHAR(100) NOT NULL DEFAULT '',
    CustAliasName NVARCHAR(50) NOT NULL DEFAULT '',
    CustLevel NVARCHAR(10) NOT NULL DEFAULT '',
    PaymentType NVARCHAR(50) NOT NULL DEFAULT '',
    WeightDigit INT NOT NULL DEFAULT 2,
    CustPo NVARCHAR(100) NOT NULL DEFAULT '',
    DeliveryRoute NVARCHAR(50) NOT NULL DEFAULT '',
    DeliveryType NVARCHAR(50) NOT NULL DEFAULT '',
    DeliveryRemark NVARCHAR(200) NOT NULL DEFAULT '',
    DeliveryDate DATE NULL,
    SalesMan NVARCHAR(200) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    IsFromCust BIT NOT NULL DEFAULT 0,
    IsFree BIT NOT NULL DEFAULT 0,
    IsTax BIT NOT NULL DEFAULT 0,
    IsQc BIT NOT NULL DEFAULT 0,
    IsUrgent BIT NOT NULL DEFAULT 0,
    IsLabel BIT NOT NULL DEFAULT 0,
    IsActive BIT NOT NULL DEFAULT 1,
    HasNote BIT NOT NULL DEFAULT 0, -- stays set when the note is merged into another or deleted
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
CREATE UNIQUE INDEX UX_DV_Delivery_Hand_Head_BillNo ON DV_Delivery_Hand_Head (BillNo);
CREATE INDEX IX_DV_Delivery_Hand_Head_ApproveStatus ON DV_Delivery_Hand_Head (ApproveStatus);

CREATE TABLE DV_Delivery_Hand_Line (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    HeadId BIGINT NOT NULL,
    SortNo INT NOT NULL DEFAULT 0,
    SteelId INT NOT NULL DEFAULT 0,
    SteelCode NVARCHAR(50) NOT NULL DEFAULT '',
    SteelDesc NVARCHAR(100) NOT NULL DEFAULT '',
    IsRing BIT NOT NULL DEFAULT 0,
    Thick DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Width DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Length DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Qty INT NOT NULL DEFAULT 0,
    IsHandWt BIT NOT NULL DEFAULT 0,
    Weight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    Price DECIMAL(15, 4) NOT NULL DEFAULT 0,
    Unit NVARCHAR(10) NOT NULL DEFAULT '',
    PPrice DECIMAL(15, 4) NOT NULL DEFAULT 0,
    PUnit NVARCHAR(10) NOT NULL DEFAULT '',
    LineAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    Remark NVARCHAR(200) NOT NULL DEFAULT ''
);
CREATE INDEX IX_DV_Delivery_Hand_Line_HeadId ON DV_Delivery_Hand_Line (HeadId);

-- Defect bills.
CREATE TABLE QC_NG_Head (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    BillNo NVARCHAR(20) NOT NULL DEFAULT '',
    NGType NVARCHAR(20) NOT NULL DEFAULT '',
    NGProcess NVARCHAR(50) NOT NULL DEFAULT '',
    NGCode NVARCHAR(20) NOT NULL DEFAULT '',
    NGMan NVARCHAR(50) NOT NULL DEFAULT '',
    NGManagerCode NVARCHAR(20) NOT NULL DEFAULT '',
    NGManager NVARCHAR(50) NOT NULL DEFAULT '',
    QCCode NVARCHAR(20) NOT NULL DEFAULT '',
    QCMan NVARCHAR(50) NOT NULL DEFAULT '',
    QCDate DATE NULL,
    LostMoney DECIMAL(15, 2) NOT NULL DEFAULT 0,
    NGFail NVARCHAR(1000) NOT NULL DEFAULT '',
    NGCause NVARCHAR(1000) NOT NULL DEFAULT '',
    NGResult NVARCHAR(10) NOT NULL DEFAULT '', -- '放行', '换料' or '返修'
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    FlowId INT NOT NULL DEFAULT 0,
    ApproveStatus NVARCHAR(10) NOT NULL DEFAULT '制单',
    SubmitId INT NULL,
    SubmitBy NVARCHAR(50) NULL,
    SubmitTime DATETIME NULL,
    ApproveBy NVARCHAR(50) NULL,
    ApproveTime DATETIME NULL,
    QCPrintId INT NULL,
    QCPrintBy NVARCHAR(50) NULL,
    QCPrintTime DATETIME NULL,
    OrderPrintId INT NULL,
    OrderPrintBy NVARCHAR(50) NULL,
    OrderPrintTime DATETIME NULL,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE UNIQUE INDEX UX_QC_NG_Head_BillNo ON QC_NG_Head (BillNo);
CREATE INDEX IX_QC_NG_Head_ApproveStatus ON QC_NG_Head (ApproveStatus, QCDate);

CREATE TABLE QC_NG_Line (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    HeadId BIGINT NOT NULL,
    OrderId BIGINT NOT NULL,
    OrderNo NVARCHAR(20) NOT NULL DEFAULT '',
    LineId BIGINT NOT NULL,
    LineNo INT NOT NULL DEFAULT 0,
    NGQty INT NOT NULL DEFAULT 0
);
CREATE INDEX IX_QC_NG_Line_HeadId ON QC_NG_Line (HeadId);
CREATE INDEX IX_QC_NG_Line_LineId ON QC_NG_Line (LineId);

-- The share of a defect bill's loss that falls to one scan of piece-work. A scan's QCSalary is the sum of its shares.
CREATE TABLE QC_NG_Deduction (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    HeadId BIGINT NOT NULL,
    ScanId BIGINT NOT NULL,
    Amt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE()
);
CREATE INDEX IX_QC_NG_Deduction_HeadId ON QC_NG_Deduction (HeadId);
CREATE INDEX IX_QC_NG_Deduction_ScanId ON QC_NG_Deduction (ScanId);

-- Material certificates. The columns beginning with f are the mill's data.
CREATE TABLE QC_Certificate_Head (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    BillNo NVARCHAR(20) NOT NULL DEFAULT '',
    QuoId BIGINT NOT NULL DEFAULT 0, -- the contract it was made for, or
    DeliveryId BIGINT NOT NULL DEFAULT 0, -- the delivery note
    OrgName NVARCHAR(100) NOT NULL DEFAULT '',
    CustId INT NOT NULL DEFAULT 0,
    CustNumber NVARCHAR(20) NOT NULL DEFAULT '',
    CustName NVARCHAR(100) NOT NULL DEFAULT '',
    CustAdd NVARCHAR(500) NOT NULL DEFAULT '',
    fSteelCode NVARCHAR(50) NULL,
    fStove NVARCHAR(50) NULL,
    fDeliveryStatus NVARCHAR(50) NULL,
    fHardness NVARCHAR(50) NULL,
    fThick INT NULL,
    fWidth INT NULL,
    fLength INT NULL,
    fQty INT NULL,
    FileName NVARCHAR(200) NULL,
    PrintId INT NULL,
    PrintBy NVARCHAR(50) NULL,
    PrintTime DATETIME NULL,
    LastPrintId INT NULL,
    LastPrintBy NVARCHAR(50) NULL,
    LastPrintTime DATETIME NULL,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE UNIQUE INDEX UX_QC_Certificate_Head_BillNo ON QC_Certificate_Head (BillNo);
CREATE INDEX IX_QC_Certificate_Head_QuoId ON QC_Certificate_Head (QuoId);
CREATE INDEX IX_QC_Certificate_Head_DeliveryId ON QC_Certificate_Head (DeliveryId);
CREATE INDEX IX_QC_Certificate_Head_CreateTime ON QC_Certificate_Head (CreateTime);

CREATE TABLE QC_Certificate_Line (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    HeadId BIGINT NOT NULL,
    DeliveryNo NVARCHAR(20) NOT NULL DEFAULT '',
    CustPo NVARCHAR(100) NOT NULL DEFAULT '',
    OrderNo NVARCHAR(20) NOT NULL DEFAULT '',
    LineNo INT NOT NULL DEFAULT 0,
    LineId BIGINT NOT NULL DEFAULT 0,
    SteelId INT NOT NULL DEFAULT 0,
    SteelCode NVARCHAR(50) NOT NULL DEFAULT '',
    IsRing BIT NOT NULL DEFAULT 0,
    Thick DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Width DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Length DECIMAL(12, 2) NOT NULL DEFAULT 0,
    Qty INT NOT NULL DEFAULT 0,
    MouldNo NVARCHAR(200) NOT NULL DEFAULT ''
);
CREATE INDEX IX_QC_Certificate_Line_HeadId ON QC_Certificate_Line (HeadId);

-- The composition as certified, which later changes of the base data leave alone.
CREATE TABLE QC_Certificate_Element (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    HeadId BIGINT NOT NULL,
    SteelId INT NOT NULL DEFAULT 0,
    Element NVARCHAR(10) NOT NULL DEFAULT '',
    Value NVARCHAR(50) NOT NULL DEFAULT ''
);
CREATE INDEX IX_QC_Certificate_Element_HeadId ON QC_Certificate_Element (HeadId);
