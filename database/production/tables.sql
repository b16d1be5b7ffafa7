-- The workshop: what has been cut and finished, and the piece-work that is paid for it.

-- Rows handed to Sp_Order_Complete or Sp_KL_Complete under one Guid.
CREATE TABLE OE_Order_Complete_Temp (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    CustId INT NOT NULL DEFAULT 0,
    QuoId BIGINT NOT NULL,
    QuoNumber NVARCHAR(20) NOT NULL DEFAULT '',
    LineId BIGINT NOT NULL,
    LineNo INT NOT NULL DEFAULT 0,
    Qty INT NOT NULL DEFAULT 0,
    Weight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    IsMerge BIT NOT NULL DEFAULT 0,
    MergeWeight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    MergeTag NVARCHAR(10) NOT NULL DEFAULT '',
    Source NVARCHAR(10) NOT NULL DEFAULT '',
    Guid NVARCHAR(50) NOT NULL DEFAULT ''
);
CREATE INDEX IX_OE_Order_Complete_Temp_Guid ON OE_Order_Complete_Temp (Guid);

-- Finished pieces of a contract line. Lines weighed together share a MergeTag and the reading MergeWeight; Weight and
-- LLWeight then hold each one's share of it.
CREATE TABLE OE_Order_Complete (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    CustId INT NOT NULL DEFAULT 0,
    QuoId BIGINT NOT NULL,
    QuoNumber NVARCHAR(20) NOT NULL DEFAULT '',
    LineId BIGINT NOT NULL,
    LineNo INT NOT NULL DEFAULT 0,
    Qty INT NOT NULL DEFAULT 0,
    Weight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    LLWeight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    IsMerge BIT NOT NULL DEFAULT 0,
    MergeWeight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    MergeTag NVARCHAR(10) NOT NULL DEFAULT '',
    Source NVARCHAR(10) NOT NULL DEFAULT '',
    Guid NVARCHAR(50) NOT NULL DEFAULT '',
    IsSelect BIT NOT NULL DEFAULT 0, -- ticked for the next delivery note
    IsDelivery BIT NOT NULL DEFAULT 0,
    DeliveryNo NVARCHAR(20) NOT NULL DEFAULT '',
    LabelCount INT NOT NULL DEFAULT 0,
    LabelPrintId INT NULL,
    LabelPrintBy NVARCHAR(50) NULL,
    LabelPrintTime DATETIME NULL,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE()
);
CREATE INDEX IX_OE_Order_Complete_LineId ON OE_Order_Complete (LineId, Qty);
CREATE INDEX IX_OE_Order_Complete_QuoId ON OE_Order_Complete (QuoId);
CREATE INDEX IX_OE_Order_Complete_Guid ON OE_Order_Complete (Guid);
CREATE INDEX IX_OE_Order_Complete_IsDelivery ON OE_Order_Complete (IsDelivery, CustId);
CREATE INDEX IX_OE_Order_Complete_DeliveryNo ON OE_Order_Complete (DeliveryNo);
CREATE INDEX IX_OE_Order_Complete_CreateTime ON OE_Order_Complete (CreateTime);
CREATE INDEX IX_OE_Order_Complete_QuoNumber ON OE_Order_Complete (QuoNumber);

-- The contract lines that still have pieces to be finished, kept by Sp_Order_Open_Lines as lines and completions
-- change, so that listing them does not read the years of lines behind them.
CREATE TABLE OE_Order_Open (
    LineId BIGINT PRIMARY KEY,
    HeadId BIGINT NOT NULL
);

-- Of each contract line that has been delivered, sent out or scanned: its delivery notes, its outsourcing suppliers and
-- its latest step, kept by Sp_Line_Trace_Lines as V_Line_Trace tells them, so that a long list of booked lines does not
-- look each of them up in the years of notes and scans behind them. A line that has none of them has no row.
CREATE TABLE OE_Line_Trace (
    LineId BIGINT PRIMARY KEY,
    DeliveryNo NVARCHAR(MAX) NULL,
    SupAliasName NVARCHAR(MAX) NULL,
    IsOutsourced BIT NOT NULL,
    LastProcess NVARCHAR(50) NULL
);

-- Pieces weighed as they come from the saw, for lines sold by gross weight.
CREATE TABLE OE_KL_Complete (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    CustId INT NOT NULL DEFAULT 0,
    QuoId BIGINT NOT NULL,
    QuoNumber NVARCHAR(20) NOT NULL DEFAULT '',
    LineId BIGINT NOT NULL,
    LineNo INT NOT NULL DEFAULT 0,
    Qty INT NOT NULL DEFAULT 0,
    Weight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    LLWeight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    IsMerge BIT NOT NULL DEFAULT 0,
    MergeWeight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    MergeTag NVARCHAR(10) NOT NULL DEFAULT '',
    Source NVARCHAR(10) NOT NULL DEFAULT '',
    Guid NVARCHAR(50) NOT NULL DEFAULT '',
    IsSelect BIT NOT NULL DEFAULT 0,
    IsDelivery BIT NOT NULL DEFAULT 0,
    DeliveryNo NVARCHAR(20) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE()
);
CREATE INDEX IX_OE_KL_Complete_LineId ON OE_KL_Complete (LineId, Qty);

-- The contract lines sold by gross weight that still have pieces to be weighed from the saw, kept by Sp_KL_Open_Lines
-- as lines, cuttings and defects change, so that listing them does not read the years of lines behind them.
CREATE TABLE OE_KL_Open (
    LineId BIGINT PRIMARY KEY
);
CREATE INDEX IX_OE_KL_Complete_QuoId ON OE_KL_Complete (QuoId);
CREATE INDEX IX_OE_KL_Complete_Guid ON OE_KL_Complete (Guid);
CREATE INDEX IX_OE_KL_Complete_CreateTime ON OE_KL_Complete (CreateTime);

-- By how many per cent a weighed weight may differ from the theoretical one. 'All' and SteelId 0 match everything.
CREATE TABLE OE_Order_Difference (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    SalesType NVARCHAR(20) NOT NULL DEFAULT '',
    SteelId INT NOT NULL DEFAULT 0,
    SteelCode NVARCHAR(50) NOT NULL DEFAULT '',
    PieceBegin DECIMAL(12, 2) NOT NULL DEFAULT 0,
    PieceEnd DECIMAL(12, 2) NOT NULL DEFAULT 0,
    RangBegin INT NOT NULL DEFAULT 0,
    RangEnd INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- Work steps. The formulas are read by the scanning stations.
CREATE TABLE WM_Process_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    ProcessCode NVARCHAR(20) NOT NULL DEFAULT '',
    ProcessName NVARCHAR(50) NOT NULL DEFAULT '',
    AreaExp NVARCHAR(200) NOT NULL DEFAULT '',
    LengthExp NVARCHAR(200) NOT NULL DEFAULT '',
    CircleAreaExp NVARCHAR(200) NOT NULL DEFAULT '',
    IsComplete BIT NOT NULL DEFAULT 0,
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- The step that an employee usually works at.
CREATE TABLE WM_Process_Default (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    ProcessId INT NOT NULL DEFAULT 0,
    ProcessCode NVARCHAR(20) NOT NULL DEFAULT '',
    EmpId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE()
);
CREATE INDEX IX_WM_Process_Default_ProcessId ON WM_Process_Default (ProcessId);

-- Piece rates.
CREATE TABLE WM_Process_Price (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    ProcessId INT NOT NULL DEFAULT 0,
    Type NVARCHAR(10) NOT NULL DEFAULT '', -- '按件数', '按重量' or '按面积'
    TypePrice DECIMAL(15, 2) NOT NULL DEFAULT 0,
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE UNIQUE INDEX UX_WM_Process_Price_ProcessId ON WM_Process_Price (ProcessId, Type);

-- Shifts; one may end before it begins, over midnight.
CREATE TABLE WM_Process_Team (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    TeamName NVARCHAR(50) NOT NULL DEFAULT '',
    TimeBegin NVARCHAR(8) NOT NULL DEFAULT '',
    TimeEnd NVARCHAR(8) NOT NULL DEFAULT '',
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

CREATE TABLE WM_Machine_List (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    MachineType NVARCHAR(20) NOT NULL DEFAULT '',
    MachineNo NVARCHAR(20) NOT NULL DEFAULT '',
    MachineFactor DECIMAL(15, 4) NOT NULL DEFAULT 0,
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE UNIQUE INDEX UX_WM_Machine_List_MachineNo ON WM_Machine_List (MachineNo);

-- How much harder a grade is to work on a type of machine.
CREATE TABLE WM_Steel_Factor (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    SteelId INT NOT NULL DEFAULT 0,
    SteelCode NVARCHAR(50) NOT NULL DEFAULT '',
    MachineType NVARCHAR(20) NOT NULL DEFAULT '',
    SteelFactor DECIMAL(15, 4) NOT NULL DEFAULT 0,
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);

-- One scan of work done, written by the stations in the workshop.
CREATE TABLE WM_Process_Data (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    OrderNo NVARCHAR(20) NOT NULL DEFAULT '',
    LineNo INT NOT NULL DEFAULT 0,
    LineId BIGINT NOT NULL DEFAULT 0,
    MachineNo NVARCHAR(20) NOT NULL DEFAULT '',
    ProcessCode NVARCHAR(20) NOT NULL DEFAULT '',
    ProcessName NVARCHAR(50) NOT NULL DEFAULT '',
    Qty INT NOT NULL DEFAULT 0,
    Weight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    Area DECIMAL(15, 4) NOT NULL DEFAULT 0,
    QtyPrice DECIMAL(15, 4) NOT NULL DEFAULT 0,
    WtPrice DECIMAL(15, 4) NOT NULL DEFAULT 0,
    AreaPrice DECIMAL(15, 4) NOT NULL DEFAULT 0,
    MachineFactor DECIMAL(15, 4) NOT NULL DEFAULT 1,
    SteelFactor DECIMAL(15, 4) NOT NULL DEFAULT 1,
    ProdFactor DECIMAL(15, 4) NOT NULL DEFAULT 1,
    Salary DECIMAL(15, 2) NOT NULL DEFAULT 0,
    QCSalary DECIMAL(15, 2) NOT NULL DEFAULT 0, -- deducted for defects
    Salary2 AS Salary - QCSalary,
    ScanCode NVARCHAR(20) NOT NULL DEFAULT '',
    ScanName NVARCHAR(50) NOT NULL DEFAULT '',
    ScanTime DATETIME NOT NULL DEFAULT GETDATE(),
    SalaryDate DATE NULL,
    Team NVARCHAR(50) NOT NULL DEFAULT ''
);
-- Also finds the latest scan of a line (Fn_GetLastProcess) without sorting its scans.
CREATE INDEX IX_WM_Process_Data_LineId ON WM_Process_Data (LineId, ScanTime, Id);
CREATE INDEX IX_WM_Process_Data_OrderNo ON WM_Process_Data (OrderNo);
CREATE INDEX IX_WM_Process_Data_ScanTime ON WM_Process_Data (ScanTime);
CREATE INDEX IX_WM_Process_Data_SalaryDate ON WM_Process_Data (SalaryDate);

-- The scans that were cancelled, and by whom.
CREATE TABLE WM_Process_Cancel (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    ScanId BIGINT NOT NULL,
    OrderNo NVARCHAR(20) NOT NULL,
    LineNo INT NOT NULL,
    MachineNo NVARCHAR(20) NOT NULL,
    ProcessCode NVARCHAR(20) NOT NULL,
    ProcessName NVARCHAR(50) NOT NULL,
    Qty INT NOT NULL,
    Weight DECIMAL(15, 3) NOT NULL,
    Area DECIMAL(15, 4) NOT NULL,
    QtyPrice DECIMAL(15, 4) NOT NULL,
    WtPrice DECIMAL(15, 4) NOT NULL,
    AreaPrice DECIMAL(15, 4) NOT NULL,
    MachineFactor DECIMAL(15, 4) NOT NULL,
    SteelFactor DECIMAL(15, 4) NOT NULL,
    ProdFactor DECIMAL(15, 4) NOT NULL,
    Salary DECIMAL(15, 2) NOT NULL,
    ScanCode NVARCHAR(20) NOT NULL,
    ScanName NVARCHAR(50) NOT NULL,
    ScanTime DATETIME NOT NULL,
    SalaryDate DATE NULL,
    Team NVARCHAR(50) NOT NULL,
    Source NVARCHAR(20) NOT NULL,
    CancelId INT NOT NULL,
    CancelBy NVARCHAR(50) NOT NULL,
    CancelTime DATETIME NOT NULL DEFAULT GETDATE()
);

-- Wage slips, as imported. The message service marks them as sent and as confirmed.
CREATE TABLE HR_Wage_List (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    Month NVARCHAR(7) NOT NULL, -- 'yyyy-MM'
    EmpCode NVARCHAR(20) NOT NULL,
    EmpName NVARCHAR(50) NOT NULL,
    WageYF DECIMAL(15, 2) NOT NULL DEFAULT 0, -- gross
    Wage1 DECIMAL(15, 2) NOT NULL DEFAULT 0, -- additions
    Wage2 DECIMAL(15, 2) NOT NULL DEFAULT 0, -- deductions
    WageSF DECIMAL(15, 2) NOT NULL DEFAULT 0, -- net
    Column1 NVARCHAR(200) NULL,
    Column2 NVARCHAR(200) NULL,
    Column3 NVARCHAR(200) NULL,
    Column4 NVARCHAR(200) NULL,
    Column5 NVARCHAR(200) NULL,
    Column6 NVARCHAR(200) NULL,
    Column7 NVARCHAR(200) NULL,
    Column8 NVARCHAR(200) NULL,
    Column9 NVARCHAR(200) NULL,
    Column10 NVARCHAR(200) NULL,
    Column11 NVARCHAR(200) NULL,
    Column12 NVARCHAR(200) NULL,
    Column13 NVARCHAR(200) NULL,
    Column14 NVARCHAR(200) NULL,
    Column15 NVARCHAR(200) NULL,
    Column16 NVARCHAR(200) NULL,
    Column17 NVARCHAR(200) NULL,
    Column18 NVARCHAR(200) NULL,
    Column19 NVARCHAR(200) NULL,
    Column20 NVARCHAR(200) NULL,
    Column21 NVARCHAR(200) NULL,
    Column22 NVARCHAR(200) NULL,
    Column23 NVARCHAR(200) NULL,
    Column24 NVARCHAR(200) NULL,
    Column25 NVARCHAR(200) NULL,
    Column26 NVARCHAR(200) NULL,
    Column27 NVARCHAR(200) NULL,
    Column28 NVARCHAR(200) NULL,
    Column29 NVARCHAR(200) NULL,
    Column30 NVARCHAR(200) NULL,
    IsConfirm BIT NOT NULL DEFAULT 0,
    ConfirmTime DATETIME NULL,
    IsMsg BIT NOT NULL DEFAULT 0,
    MsgTime DATETIME NULL,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE()
);
CREATE INDEX IX_HR_Wage_List_Month ON HR_Wage_List (Month);

-- What Column1 to Column30 of a wage slip mean. No window edits it.
CREATE TABLE HR_Wage_Config (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    ColName NVARCHAR(50) NOT NULL,
    ColTitle NVARCHAR(50) NOT NULL DEFAULT '',
    DataType NVARCHAR(50) NOT NULL DEFAULT 'numeric(18,2)',
    IsBank BIT NOT NULL DEFAULT 0, -- the cell may be blank, or hold anything
    IsVisible BIT NOT NULL DEFAULT 1,
    SortNo INT NOT NULL DEFAULT 0
);
