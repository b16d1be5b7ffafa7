-- What the main window records: sign-ins, the use of commands, and each employee's own layouts and favourites.

CREATE TABLE SS_Log_Login (
    Id          INT IDENTITY(1, 1) PRIMARY KEY,
    LoginType   NVARCHAR(10),
    Version     NVARCHAR(30),
    CreateId    INT,
    CreateBy    NVARCHAR(50),
    CreateTime  DATETIME,
    OrgId       INT
);

CREATE TABLE SS_Log_Menu (
    Id          INT IDENTITY(1, 1) PRIMARY KEY,
    MenuCode    NVARCHAR(20),
    MenuName    NVARCHAR(50),
    CreateId    INT,
    CreateBy    NVARCHAR(50),
    CreateTime  DATETIME,
    OrgId       INT
);

CREATE TABLE SS_Grid_Custom (
    Id          INT IDENTITY(1, 1) PRIMARY KEY,
    FormName    NVARCHAR(100) NOT NULL,
    GridName    NVARCHAR(100) NOT NULL,
    Data        VARBINARY(MAX),
    CreateId    INT NOT NULL,
    CreateBy    NVARCHAR(50),
    CreateTime  DATETIME
);
CREATE UNIQUE INDEX UX_SS_Grid_Custom ON SS_Grid_Custom (CreateId, FormName, GridName);

CREATE TABLE SS_Menu_Custom (
    Id          INT IDENTITY(1, 1) PRIMARY KEY,
    MenuCode    NVARCHAR(20),
    FormName    NVARCHAR(50),
    CreateId    INT,
    CreateBy    NVARCHAR(50),
    CreateTime  DATETIME
);
CREATE INDEX IX_SS_Menu_Custom_CreateId ON SS_Menu_Custom (CreateId);
