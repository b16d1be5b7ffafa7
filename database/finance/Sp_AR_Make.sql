-- Brings the ledger up to date with the delivery notes: every active, printed note that is not being edited has one row
-- with its present sums. It may be run at any time, and looks only at notes that changed since they were booked.
CREATE PROCEDURE Sp_AR_Make
    @EmpId INT, @EmpName NVARCHAR(50), @IsAutoAR BIT, @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    SELECT @RInt = 0, @RValue = '';

    DECLARE @Due TABLE (Id BIGINT, Qty INT, Weight DECIMAL(15, 3), Amt DECIMAL(15, 2));
    INSERT INTO @Due (Id, Qty, Weight, Amt)
    SELECT H.Id, ISNULL(SUM(L.Qty), 0), ISNULL(SUM(L.Weight), 0), ISNULL(SUM(L.LineAmt), 0)
    FROM DV_Delivery_Head H
    LEFT JOIN DV_Delivery_Line L ON L.HeadId = H.Id
    WHERE H.Id IN (
        SELECT Id FROM DV_Delivery_Head WHERE IsBooked = 0 AND IsActive = 1 AND IsEdit = 0 AND PrintBy <> '')
    GROUP BY H.Id;

    UPDATE A
    SET Qty = D.Qty, Weight = D.Weight, Amt = D.Amt, QuoNumber = H.QuoNumber, IsTax = H.IsTax,
        nrcAmt = D.Amt - A.rcAmt, nicAmt = IIF(H.IsTax = 1, D.Amt - A.icAmt, 0),
        UpdateId = @EmpId, UpdateBy = @EmpName, UpdateTime = GETDATE()
    FROM AR_Account_List A
    JOIN @Due D ON D.Id = A.DeliveryId
    JOIN DV_Delivery_Head H ON H.Id = D.Id;

    INSERT INTO AR_Account_List (
        DeliveryId, DeliveryNo, QuoNumber, CustId, CustNumber, OrgId, OrgName, BookDate, Qty, Weight, IsTax,
        Amt, nrcAmt, nicAmt, CreateId, CreateBy)
    SELECT H.Id, H.DeliveryNo, H.QuoNumber, H.CustId, H.CustNumber, H.OrgId, H.OrgName,
           COALESCE(H.BookDate, H.PrintTime, GETDATE()), D.Qty, D.Weight, H.IsTax,
           D.Amt, D.Amt, IIF(H.IsTax = 1, D.Amt, 0), @EmpId, @EmpName
    FROM @Due D
    JOIN DV_Delivery_Head H ON H.Id = D.Id
    WHERE NOT EXISTS (SELECT 1 FROM AR_Account_List WHERE DeliveryId = D.Id)
    ORDER BY H.Id;

    DECLARE @DeliveryIds NVARCHAR(MAX) = (SELECT STRING_AGG(CONCAT(Id, ''), ',') FROM @Due);
    IF @DeliveryIds IS NOT NULL
        EXEC Sp_IV_Profit_Make @DeliveryIds, @EmpId, @EmpName;

    UPDATE DV_Delivery_Head SET IsBooked = 1 WHERE Id IN (SELECT Id FROM @Due);
END
