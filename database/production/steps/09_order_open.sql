-- The lines open for finishing are kept, found among all lines by Sp_Order_Open_Lines.
CREATE TABLE OE_Order_Open (
    LineId BIGINT PRIMARY KEY,
    HeadId BIGINT NOT NULL
);
GO
DECLARE @LineIds NVARCHAR(MAX) = (SELECT STRING_AGG(CAST(Id AS NVARCHAR(20)), ',') FROM OP_Quotation_Line);
EXEC Sp_Order_Open_Lines @LineIds;
