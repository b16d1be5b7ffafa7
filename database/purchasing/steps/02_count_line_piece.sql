-- A count line names its piece of the register (PieceId), which comes second after HeadId; so the table is made anew.
-- The lines of an older count get the piece that they were copied from: the one of their receipt line and parent with
-- the same material number. Where that piece is gone, 0, which the checks take for "not known" and no window reads.
CREATE TABLE Step02_IV_Count_Line (
    Id BIGINT NOT NULL,
    HeadId BIGINT NOT NULL,
    PieceId BIGINT NOT NULL,
    IVId BIGINT NOT NULL,
    ParentId BIGINT NOT NULL,
    IVNumber NVARCHAR(20) NOT NULL,
    SteelId INT NOT NULL,
    SteelCode NVARCHAR(50) NOT NULL,
    Thick DECIMAL(12, 2) NOT NULL,
    Width DECIMAL(12, 2) NOT NULL,
    Length DECIMAL(12, 2) NOT NULL,
    Qty INT NOT NULL,
    Weight DECIMAL(15, 3) NOT NULL,
    Production NVARCHAR(50) NOT NULL,
    Store NVARCHAR(50) NOT NULL,
    Stock NVARCHAR(50) NOT NULL,
    Flag NVARCHAR(10) NOT NULL,
    CreateId INT NOT NULL,
    CreateBy NVARCHAR(50) NOT NULL,
    CreateTime DATETIME NOT NULL,
    UpdateId INT NULL,
    UpdateBy NVARCHAR(50) NULL,
    UpdateTime DATETIME NULL
);
INSERT INTO Step02_IV_Count_Line (
    Id, HeadId, PieceId, IVId, ParentId, IVNumber, SteelId, SteelCode, Thick, Width, Length, Qty, Weight, Production,
    Store, Stock, Flag, CreateId, CreateBy, CreateTime, UpdateId, UpdateBy, UpdateTime)
SELECT C.Id, C.HeadId,
       ISNULL((SELECT MIN(P.Id) FROM IV_Steel_On_Hand P
               WHERE P.IVId = C.IVId AND P.ParentId = C.ParentId AND P.IVNumber = C.IVNumber), 0),
       C.IVId, C.ParentId, C.IVNumber, C.SteelId, C.SteelCode, C.Thick, C.Width, C.Length, C.Qty, C.Weight, C.Production,
       C.Store, C.Stock, C.Flag, C.CreateId, C.CreateBy, C.CreateTime, C.UpdateId, C.UpdateBy, C.UpdateTime
FROM IV_Count_Line C;
DROP TABLE IV_Count_Line;

CREATE TABLE IV_Count_Line (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    HeadId BIGINT NOT NULL,
    PieceId BIGINT NOT NULL DEFAULT 0,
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
CREATE INDEX IX_IV_Count_Line_HeadId ON IV_Count_Line (HeadId);
SET IDENTITY_INSERT IV_Count_Line ON;
INSERT INTO IV_Count_Line (
    Id, HeadId, PieceId, IVId, ParentId, IVNumber, SteelId, SteelCode, Thick, Width, Length, Qty, Weight, Production,
    Store, Stock, Flag, CreateId, CreateBy, CreateTime, UpdateId, UpdateBy, UpdateTime)
SELECT Id, HeadId, PieceId, IVId, ParentId, IVNumber, SteelId, SteelCode, Thick, Width, Length, Qty, Weight, Production,
       Store, Stock, Flag, CreateId, CreateBy, CreateTime, UpdateId, UpdateBy, UpdateTime
FROM Step02_IV_Count_Line;
SET IDENTITY_INSERT IV_Count_Line OFF;
DROP TABLE Step02_IV_Count_Line;
