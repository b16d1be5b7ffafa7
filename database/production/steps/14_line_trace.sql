-- What each line has been through is kept, looked up for all lines by Sp_Line_Trace_Lines.
CREATE TABLE OE_Line_Trace (
    LineId BIGINT PRIMARY KEY,
    DeliveryNo NVARCHAR(MAX) NULL,
    SupAliasName NVARCHAR(MAX) NULL,
    IsOutsourced BIT NOT NULL,
    LastProcess NVARCHAR(50) NULL
);
GO
DECLARE @LineIds NVARCHAR(MAX) = (SELECT STRING_AGG(CAST(Id AS NVARCHAR(20)), ',') FROM OP_Quotation_Line);
EXEC Sp_Line_Trace_Lines @LineIds;
