-- Each grade's stock is kept, counted from all its moves by Sp_Steel_Stock_Apply.
CREATE TABLE IV_Steel_Stock (
    SteelId INT PRIMARY KEY,
    Moves INT NOT NULL DEFAULT 0,
    Weight DECIMAL(18, 3) NOT NULL DEFAULT 0,
    InWeight DECIMAL(18, 3) NOT NULL DEFAULT 0,
    InAmount FLOAT NOT NULL DEFAULT 0,
    LastBy NVARCHAR(50) NULL,
    LastTime DATETIME NULL
);
CREATE TABLE IV_Steel_Stock_Delta (
    SteelId INT NOT NULL,
    Sign INT NOT NULL,
    Weight DECIMAL(15, 3) NOT NULL,
    InWeight DECIMAL(15, 3) NOT NULL,
    InAmount FLOAT NOT NULL,
    MadeBy NVARCHAR(50) NULL,
    MadeTime DATETIME NULL
);
GO
INSERT INTO IV_Steel_Stock_Delta (SteelId, Sign, Weight, InWeight, InAmount, MadeBy, MadeTime)
SELECT SteelId, 1, Weight, InWeight, InAmount, MadeBy, MadeTime FROM V_Steel_Moves;
EXEC Sp_Steel_Stock_Apply;
