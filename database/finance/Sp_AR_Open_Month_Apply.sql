-- Counts the months in AR_Open_Month_Stale again from the ledger into AR_Open_Month, and empties it. Writers take their
-- turns, so it holds only the months of the statement whose trigger calls this.
CREATE PROCEDURE Sp_AR_Open_Month_Apply
AS
BEGIN
    DELETE AR_Open_Month
    WHERE CustId IN (SELECT CustId FROM AR_Open_Month_Stale)
      AND EXISTS (SELECT 1 FROM AR_Open_Month_Stale S
                  WHERE S.CustId = AR_Open_Month.CustId AND S.BookMonth = AR_Open_Month.BookMonth);

    INSERT INTO AR_Open_Month (CustId, BookMonth, nrcAmt, Lines)
    SELECT S.CustId, S.BookMonth, SUM(A.nrcAmt), COUNT(*)
    FROM AR_Open_Month_Stale S
    JOIN BS_Customer_List C ON C.Id = S.CustId
    JOIN AR_Account_List A ON A.CustId = S.CustId AND A.BookDate >= S.BookMonth AND A.BookDate <= EOMONTH(S.BookMonth)
    WHERE A.nrcAmt <> 0 AND A.BookDate >= C.InitDate
    GROUP BY S.CustId, S.BookMonth;

    DELETE AR_Open_Month_Stale;
END
