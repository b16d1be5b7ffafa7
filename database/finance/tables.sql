-- The two ledgers, and the receipts, invoices, statements and payments that settle their rows.
--
-- A line with a DiffDesc is a write-off; the other lines of a receipt, an invoice or a payment add up to its amount.

-- Receivables: one row per printed delivery note, per opening entry, and per credit (numbers beginning with 'YF').
CREATE TABLE AR_Account_List (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    DeliveryId BIGINT NOT NULL DEFAULT 0,
    DeliveryNo NVARCHAR(50) NOT NULL DEFAULT '',
    QuoNumber NVARCHAR(MAX) NOT NULL DEFAULT '',
    CustId INT NOT NULL DEFAULT 0,
    CustNumber NVARCHAR(20) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    OrgName NVARCHAR(100) NOT NULL DEFAULT '',
    BookDate DATE NOT NULL,
    Qty INT NOT NULL DEFAULT 0,
    Weight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    IsTax BIT NOT NULL DEFAULT 0,
    Amt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    rcAmt DECIMAL(15, 2) NOT NULL DEFAULT 0, -- received
    nrcAmt DECIMAL(15, 2) NOT NULL DEFAULT 0, -- open
    icAmt DECIMAL(15, 2) NOT NULL DEFAULT 0, -- invoiced
    nicAmt DECIMAL(15, 2) NOT NULL DEFAULT 0, -- still to be invoiced
    IsChk BIT NOT NULL DEFAULT 0, -- it is on the statement ChkId
    ChkId INT NOT NULL DEFAULT 0,
    rcDesc NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE INDEX IX_AR_Account_List_DeliveryId ON AR_Account_List (DeliveryId);
CREATE INDEX IX_AR_Account_List_DeliveryNo ON AR_Account_List (DeliveryNo);
CREATE INDEX IX_AR_Account_List_CustId ON AR_Account_List (CustId, BookDate);
CREATE INDEX IX_AR_Account_List_BookDate ON AR_Account_List (BookDate);
CREATE INDEX IX_AR_Account_List_ChkId ON AR_Account_List (ChkId, CustId);
-- Most lists want only the few rows that are still open.
CREATE INDEX IX_AR_Account_List_Open ON AR_Account_List (BookDate) WHERE nrcAmt <> 0;
CREATE INDEX IX_AR_Account_List_ToInvoice ON AR_Account_List (BookDate) WHERE nicAmt <> 0;
-- Rows on which nothing has been received or invoiced yet, which may still move to another customer.
CREATE INDEX IX_AR_Account_List_Untouched ON AR_Account_List (BookDate) WHERE rcAmt = 0 AND icAmt = 0;

-- What is still open of each customer's ledger (from its InitDate on), by the month of the rows: what the receivables
-- report shows. Sp_AR_Open_Month_Apply counts a month again whenever one of its rows or its customer's InitDate
-- changes, so that the report reads the open months and not the years of settled rows behind them.
CREATE TABLE AR_Open_Month (
    CustId INT NOT NULL,
    BookMonth DATE NOT NULL, -- the first day of the month
    nrcAmt DECIMAL(18, 2) NOT NULL,
    Lines INT NOT NULL, -- the open rows, which may add up to nothing
    PRIMARY KEY (CustId, BookMonth)
);

-- The months that one statement touched, until Sp_AR_Open_Month_Apply has counted them again.
CREATE TABLE AR_Open_Month_Stale (
    CustId INT NOT NULL,
    BookMonth DATE NOT NULL,
    PRIMARY KEY (CustId, BookMonth)
);

-- Ledger rows as they were before somebody changed them by hand.
CREATE TABLE AR_Account_Log (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    OrgId INT NOT NULL DEFAULT 0,
    BookId BIGINT NOT NULL,
    DeliveryNo NVARCHAR(50) NOT NULL DEFAULT '',
    CustId INT NOT NULL DEFAULT 0,
    BookDate DATE NOT NULL,
    Amt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    Remark NVARCHAR(200) NOT NULL DEFAULT '',
    EmpCode NVARCHAR(20) NOT NULL DEFAULT '',
    EmpName NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE()
);

-- Shares of receivables handed to Sp_AR_Receipt or Sp_AR_Receipt2 under one Guid. The difference row, BookId 0, holds the
-- difference that the window wants booked: all of an advance, or what a reason writes off.
CREATE TABLE AR_Receipt_Temp (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    Guid NVARCHAR(50) NOT NULL DEFAULT '',
    CustId INT NOT NULL DEFAULT 0,
    BookId BIGINT NOT NULL,
    nrcAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    rcAmt DECIMAL(15, 2) NOT NULL DEFAULT 0
);
CREATE INDEX IX_AR_Receipt_Temp_Guid ON AR_Receipt_Temp (Guid);

CREATE TABLE AR_Receipt_Head (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    OrgId INT NOT NULL DEFAULT 0,
    CustId INT NOT NULL DEFAULT 0,
    CustNumber NVARCHAR(20) NOT NULL DEFAULT '',
    rcType NVARCHAR(10) NOT NULL DEFAULT '',
    rcDate DATE NOT NULL,
    rcAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    rcBank NVARCHAR(100) NOT NULL DEFAULT '',
    PaymentType NVARCHAR(50) NOT NULL DEFAULT '',
    ValidDate DATE NULL,
    DiffAmt DECIMAL(15, 2) NOT NULL DEFAULT 0, -- how much less it was than the rows' open amounts
    DiffDesc NVARCHAR(50) NOT NULL DEFAULT '', -- the reason, when the difference was written off
    CreditId BIGINT NOT NULL DEFAULT 0, -- the ledger row that holds what was left over
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    Active BIT NOT NULL DEFAULT 1,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE INDEX IX_AR_Receipt_Head_CustId ON AR_Receipt_Head (CustId);
CREATE INDEX IX_AR_Receipt_Head_rcDate ON AR_Receipt_Head (rcDate);
CREATE INDEX IX_AR_Receipt_Head_CreateTime ON AR_Receipt_Head (CreateTime, PaymentType);

CREATE TABLE AR_Receipt_Line (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    HeadId BIGINT NOT NULL,
    BookId BIGINT NOT NULL,
    rcAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    DiffDesc NVARCHAR(50) NOT NULL DEFAULT ''
);
CREATE INDEX IX_AR_Receipt_Line_HeadId ON AR_Receipt_Line (HeadId);
CREATE INDEX IX_AR_Receipt_Line_BookId ON AR_Receipt_Line (BookId);

-- Shares handed to Sp_AR_Tax under one Guid.
CREATE TABLE AR_Tax_Temp (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    Guid NVARCHAR(50) NOT NULL DEFAULT '',
    BookId BIGINT NOT NULL,
    nicAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    icAmt DECIMAL(15, 2) NOT NULL DEFAULT 0
);
CREATE INDEX IX_AR_Tax_Temp_Guid ON AR_Tax_Temp (Guid);

-- Invoices.
CREATE TABLE AR_Tax_Head (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    OrgId INT NOT NULL DEFAULT 0,
    CustId INT NOT NULL DEFAULT 0,
    CustNumber NVARCHAR(20) NOT NULL DEFAULT '',
    icType NVARCHAR(10) NOT NULL DEFAULT '',
    icDate DATE NOT NULL,
    icAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    TaxCode NVARCHAR(200) NOT NULL DEFAULT '',
    DiffAmt DECIMAL(15, 2) NOT NULL DEFAULT 0, -- how much less it was than the rows' open amounts
    DiffDesc NVARCHAR(50) NOT NULL DEFAULT '', -- the reason, when the difference was written off
    CreditId BIGINT NOT NULL DEFAULT 0, -- the ledger row that holds what was left over
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    Active BIT NOT NULL DEFAULT 1,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE INDEX IX_AR_Tax_Head_CustId ON AR_Tax_Head (CustId);
CREATE INDEX IX_AR_Tax_Head_icDate ON AR_Tax_Head (icDate);

CREATE TABLE AR_Tax_Line (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    HeadId BIGINT NOT NULL,
    BookId BIGINT NOT NULL,
    icAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    DiffDesc NVARCHAR(50) NOT NULL DEFAULT ''
);
CREATE INDEX IX_AR_Tax_Line_HeadId ON AR_Tax_Line (HeadId);
CREATE INDEX IX_AR_Tax_Line_BookId ON AR_Tax_Line (BookId);

-- Rows handed to Sp_AR_Make_ChkReport under one Guid.
CREATE TABLE AR_Account_ChkTemp (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    Guid NVARCHAR(50) NOT NULL DEFAULT '',
    BookId BIGINT NOT NULL,
    DeliveryNo NVARCHAR(50) NOT NULL DEFAULT ''
);
CREATE INDEX IX_AR_Account_ChkTemp_Guid ON AR_Account_ChkTemp (Guid);

-- Monthly statements.
CREATE TABLE AR_Account_ChkReport (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    BillNo NVARCHAR(20) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    CustId INT NOT NULL DEFAULT 0,
    CustNumber NVARCHAR(20) NOT NULL DEFAULT '',
    ChkMonth NVARCHAR(7) NOT NULL DEFAULT '',
    BeginDate DATE NOT NULL,
    EndDate DATE NOT NULL,
    ReturnBy NVARCHAR(50) NULL,
    ReturnTime DATETIME NULL,
    FileName NVARCHAR(200) NULL,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE UNIQUE INDEX UX_AR_Account_ChkReport_BillNo ON AR_Account_ChkReport (BillNo);
CREATE UNIQUE INDEX UX_AR_Account_ChkReport_CustId ON AR_Account_ChkReport (CustId, ChkMonth);

-- Payables: one row per steel receipt, per return from a processor, and per advance payment.
CREATE TABLE AP_Account_List (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    BillType NVARCHAR(20) NOT NULL DEFAULT '',
    BillId BIGINT NOT NULL DEFAULT 0,
    BillNo NVARCHAR(20) NOT NULL DEFAULT '',
    SupId INT NOT NULL DEFAULT 0,
    SupNumber NVARCHAR(20) NOT NULL DEFAULT '',
    OrgId INT NOT NULL DEFAULT 0,
    OrgName NVARCHAR(100) NOT NULL DEFAULT '',
    BookDate DATE NOT NULL,
    Qty INT NOT NULL DEFAULT 0,
    Weight DECIMAL(15, 3) NOT NULL DEFAULT 0,
    IsTax BIT NOT NULL DEFAULT 0,
    Amt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    rcAmt DECIMAL(15, 2) NOT NULL DEFAULT 0, -- paid
    nrcAmt DECIMAL(15, 2) NOT NULL DEFAULT 0, -- open
    icAmt DECIMAL(15, 2) NOT NULL DEFAULT 0, -- invoiced
    nicAmt DECIMAL(15, 2) NOT NULL DEFAULT 0, -- still to be invoiced
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE INDEX IX_AP_Account_List_SupId ON AP_Account_List (SupId, BookDate);
CREATE INDEX IX_AP_Account_List_BillId ON AP_Account_List (BillId);
CREATE INDEX IX_AP_Account_List_BookDate ON AP_Account_List (BookDate);
-- The payables report adds up only the few rows that are still to be paid.
CREATE INDEX IX_AP_Account_List_Open ON AP_Account_List (BookDate) WHERE nrcAmt <> 0;

-- Shares of payables handed to Sp_AP_Receipt under one Guid, with a difference row as in AR_Receipt_Temp.
CREATE TABLE AP_Receipt_Temp (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    Guid NVARCHAR(50) NOT NULL DEFAULT '',
    BookId BIGINT NOT NULL,
    nrcAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    rcAmt DECIMAL(15, 2) NOT NULL DEFAULT 0
);
CREATE INDEX IX_AP_Receipt_Temp_Guid ON AP_Receipt_Temp (Guid);

-- Payments to suppliers.
CREATE TABLE AP_Receipt_Head (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    OrgId INT NOT NULL DEFAULT 0,
    SupId INT NOT NULL DEFAULT 0,
    SupNumber NVARCHAR(20) NOT NULL DEFAULT '',
    rcType NVARCHAR(10) NOT NULL DEFAULT '',
    rcDate DATE NOT NULL,
    rcAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    rcBank NVARCHAR(100) NOT NULL DEFAULT '',
    PaymentType NVARCHAR(50) NOT NULL DEFAULT '',
    ValidDate DATE NULL,
    DiffAmt DECIMAL(15, 2) NOT NULL DEFAULT 0, -- how much less it was than the rows' open amounts
    DiffDesc NVARCHAR(50) NOT NULL DEFAULT '', -- the reason, when the difference was written off
    CreditId BIGINT NOT NULL DEFAULT 0, -- the ledger row that holds what was left over
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    Active BIT NOT NULL DEFAULT 1,
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
CREATE INDEX IX_AP_Receipt_Head_SupId ON AP_Receipt_Head (SupId);
CREATE INDEX IX_AP_Receipt_Head_rcDate ON AP_Receipt_Head (rcDate);

CREATE TABLE AP_Receipt_Line (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    HeadId BIGINT NOT NULL,
    BookId BIGINT NOT NULL,
    rcAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    DiffDesc NVARCHAR(50) NOT NULL DEFAULT ''
);
CREATE INDEX IX_AP_Receipt_Line_HeadId ON AP_Receipt_Line (HeadId);
CREATE INDEX IX_AP_Receipt_Line_BookId ON AP_Receipt_Line (BookId);
