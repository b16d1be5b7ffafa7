-- A count remembers the newest piece in the register when it began (LastPieceId), which comes after EndDate; so the
-- table is made anew. An older count gets the newest piece that it lists, as it listed every piece then on hand; one
-- that lists none gets 0.
CREATE TABLE Step05_IV_Count_Head (
    Id INT NOT NULL,
    Title NVARCHAR(100) NOT NULL,
    Store NVARCHAR(50) NOT NULL,
    SteelCode NVARCHAR(50) NOT NULL,
    BeginDate DATE NULL,
    EndDate DATE NULL,
    LastPieceId BIGINT NOT NULL,
    Remark NVARCHAR(500) NOT NULL,
    CreateId INT NOT NULL,
    CreateBy NVARCHAR(50) NOT NULL,
    CreateTime DATETIME NOT NULL,
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
INSERT INTO Step05_IV_Count_Head (
    Id, Title, Store, SteelCode, BeginDate, EndDate, LastPieceId, Remark, CreateId, CreateBy, CreateTime, UpdateId,
    UpdateBy, UpdateTime)
SELECT H.Id, H.Title, H.Store, H.SteelCode, H.BeginDate, H.EndDate,
       ISNULL((SELECT MAX(PieceId) FROM IV_Count_Line WHERE HeadId = H.Id), 0),
       H.Remark, H.CreateId, H.CreateBy, H.CreateTime, H.UpdateId, H.UpdateBy, H.UpdateTime
FROM IV_Count_Head H;
DROP TABLE IV_Count_Head;

CREATE TABLE IV_Count_Head (
    Id INT IDENTITY(1, 1) PRIMARY KEY,
    Title NVARCHAR(100) NOT NULL DEFAULT '',
    Store NVARCHAR(50) NOT NULL DEFAULT '',
    SteelCode NVARCHAR(50) NOT NULL DEFAULT '',
    BeginDate DATE NULL,
    EndDate DATE NULL,
    LastPieceId BIGINT NOT NULL DEFAULT 0,
    Remark NVARCHAR(500) NOT NULL DEFAULT '',
    CreateId INT NOT NULL DEFAULT 0,
    CreateBy NVARCHAR(50) NOT NULL DEFAULT '',
    CreateTime DATETIME NOT NULL DEFAULT GETDATE(),
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
SET IDENTITY_INSERT IV_Count_Head ON;
INSERT INTO IV_Count_Head (
    Id, Title, Store, SteelCode, BeginDate, EndDate, LastPieceId, Remark, CreateId, CreateBy, CreateTime, UpdateId,
    UpdateBy, UpdateTime)
SELECT Id, Title, Store, SteelCode, BeginDate, EndDate, LastPieceId, Remark, CreateId, CreateBy, CreateTime, UpdateId,
       UpdateBy, UpdateTime
FROM Step05_IV_Count_Head;
SET IDENTITY_INSERT IV_Count_Head OFF;
DROP TABLE Step05_IV_Count_Head;
