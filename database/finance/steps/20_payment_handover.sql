-- Payments to suppliers hand their shares over through a table of their own. Nothing is moved: a hand-over lives only
-- for the call that books it.
CREATE TABLE AP_Receipt_Temp (
    Id BIGINT IDENTITY(1, 1) PRIMARY KEY,
    Guid NVARCHAR(50) NOT NULL DEFAULT '',
    BookId BIGINT NOT NULL,
    nrcAmt DECIMAL(15, 2) NOT NULL DEFAULT 0,
    rcAmt DECIMAL(15, 2) NOT NULL DEFAULT 0
);
CREATE INDEX IX_AP_Receipt_Temp_Guid ON AP_Receipt_Temp (Guid);
