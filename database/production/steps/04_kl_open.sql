-- The lines open at the saw are kept, found among all lines by Sp_KL_Open_Lines.
CREATE TABLE OE_KL_Open (
    LineId BIGINT PRIMARY KEY
);
GO
DECLARE @LineIds NVARCHAR(MAX) = (SELECT STRING_AGG(CAST(Id AS NVARCHAR(20)), ',') FROM OP_Quotation_Line);
EXEC Sp_KL_Open_Lines @LineIds;
