-- The kept stock adds up the inflow's amount in whole ten-millionths of a yuan, where it added doubles that drifted from
-- the sum of its moves. Both tables are made anew and the stock is counted again from all its moves.
DROP TABLE IV_Steel_Stock;
DROP TABLE IV_Steel_Stock_Delta;
CREATE TABLE IV_Steel_Stock (
    SteelId INT PRIMARY KEY,
    Moves INT NOT NULL DEFAULT 0,
    Weight DECIMAL(18, 3) NOT NULL DEFAULT 0,
    InWeight DECIMAL(18, 3) NOT NULL DEFAULT 0,
    InAmount BIGINT NOT NULL DEFAULT 0,
    LastBy NVARCHAR(50) NULL,
    LastTime DATETIME NULL
);
CREATE TABLE IV_Steel_Stock_Delta (
    SteelId INT NOT NULL,
    Sign INT NOT NULL,
    Weight DECIMAL(15, 3) NOT NULL,
    InWeight DECIMAL(15, 3) NOT NULL,
    InAmount BIGINT NOT NULL,
    MadeBy NVARCHAR(50) NULL,
    MadeTime DATETIME NULL
);
GO
-- An account set older than step 3 has had its stock counted by that step's filling already.
DELETE IV_Steel_Stock;
INSERT INTO IV_Steel_Stock_Delta (SteelId, Sign, Weight, InWeight, InAmount, MadeBy, MadeTime)
SELECT SteelId, 1, Weight, InWeight, InAmount, MadeBy, MadeTime FROM V_Steel_Moves;
EXEC Sp_Steel_Stock_Apply;
