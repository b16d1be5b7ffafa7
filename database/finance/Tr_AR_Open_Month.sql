-- The months of the rows that are or were open are counted again.
CREATE TRIGGER Tr_AR_Open_Month ON AR_Account_List
AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    INSERT INTO AR_Open_Month_Stale (CustId, BookMonth)
    SELECT DISTINCT CustId, DATEFROMPARTS(YEAR(BookDate), MONTH(BookDate), 1)
    FROM (SELECT CustId, BookDate FROM inserted WHERE nrcAmt <> 0
          UNION ALL
          SELECT CustId, BookDate FROM deleted WHERE nrcAmt <> 0) Touched;
    IF @@ROWCOUNT > 0
        EXEC Sp_AR_Open_Month_Apply;
END
