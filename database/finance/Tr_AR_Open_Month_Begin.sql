-- A customer that comes or goes, or whose ledger now begins on another day, has all its open months counted again.
CREATE TRIGGER Tr_AR_Open_Month_Begin ON BS_Customer_List
AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    DECLARE @Moved TABLE (CustId INT PRIMARY KEY);
    INSERT INTO @Moved (CustId)
    SELECT DISTINCT Id
    FROM (SELECT I.Id FROM inserted I LEFT JOIN deleted D ON D.Id = I.Id
          WHERE D.Id IS NULL OR D.InitDate <> I.InitDate
          UNION ALL
          SELECT D.Id FROM deleted D LEFT JOIN inserted I ON I.Id = D.Id WHERE I.Id IS NULL) Changed;
    IF @@ROWCOUNT = 0
        RETURN;

    INSERT INTO AR_Open_Month_Stale (CustId, BookMonth)
    SELECT CustId, BookMonth FROM AR_Open_Month WHERE CustId IN (SELECT CustId FROM @Moved)
    UNION
    SELECT CustId, DATEFROMPARTS(YEAR(BookDate), MONTH(BookDate), 1)
    FROM AR_Account_List
    WHERE CustId IN (SELECT CustId FROM @Moved) AND nrcAmt <> 0;
    IF @@ROWCOUNT > 0
        EXEC Sp_AR_Open_Month_Apply;
END
