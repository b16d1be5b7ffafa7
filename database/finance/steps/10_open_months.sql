-- Each customer's open receivables are kept by month: every month with an open row is counted by
-- Sp_AR_Open_Month_Apply, as Tr_AR_Open_Month has it counted when a row changes.
CREATE INDEX IX_AR_Account_List_Untouched ON AR_Account_List (BookDate) WHERE rcAmt = 0 AND icAmt = 0;
CREATE TABLE AR_Open_Month (
    CustId INT NOT NULL,
    BookMonth DATE NOT NULL,
    nrcAmt DECIMAL(18, 2) NOT NULL,
    Lines INT NOT NULL,
    PRIMARY KEY (CustId, BookMonth)
);
CREATE TABLE AR_Open_Month_Stale (
    CustId INT NOT NULL,
    BookMonth DATE NOT NULL,
    PRIMARY KEY (CustId, BookMonth)
);
GO
INSERT INTO AR_Open_Month_Stale (CustId, BookMonth)
SELECT DISTINCT CustId, DATEFROMPARTS(YEAR(BookDate), MONTH(BookDate), 1) FROM AR_Account_List WHERE nrcAmt <> 0;
EXEC Sp_AR_Open_Month_Apply;
