-- The lines that name each grade are kept as Tr_Steel_Use counts them: each line once under its grade and code.
CREATE TABLE OP_Steel_Use (
    SteelId INT NOT NULL,
    SteelCode NVARCHAR(50) NOT NULL,
    Lines INT NOT NULL
);
CREATE UNIQUE INDEX UX_OP_Steel_Use ON OP_Steel_Use (SteelId, SteelCode);
GO
INSERT INTO OP_Steel_Use (SteelId, SteelCode, Lines)
SELECT SteelId, SteelCode, COUNT(*) FROM OP_Quotation_Line GROUP BY SteelId, SteelCode;
