-- The totals under a statement: what was still to be paid (@nrcAmt) and to be invoiced (@nicAmt) before its period, and
-- what was received (@rcAmt) and invoiced (@icAmt) in it, write-offs included. They go by the dates of the bookings, so
-- a statement prints the same whenever it is printed, and @nrcAmt + its rows - @rcAmt is the debt at its end.
CREATE PROCEDURE Sp_Get_ChkReport_Data
    @BillNo NVARCHAR(20), @nrcAmt DECIMAL(15, 2) OUTPUT, @nicAmt DECIMAL(15, 2) OUTPUT, @rcAmt DECIMAL(15, 2) OUTPUT,
    @icAmt DECIMAL(15, 2) OUTPUT, @RInt INT OUTPUT, @RValue NVARCHAR(500) OUTPUT
AS
BEGIN
    DECLARE @ChkId INT, @CustId INT, @Begin DATE, @End DATE;
    SELECT @ChkId = Id, @CustId = CustId, @Begin = BeginDate, @End = EndDate
    FROM AR_Account_ChkReport
    WHERE BillNo = @BillNo;
    SET @RValue = IIF(@ChkId IS NULL, '对账单【' + @BillNo + '】不存在，请刷新重试 ...', '');
    SET @RInt = IIF(@RValue = '', 0, 1);
    IF @RInt <> 0 RETURN;

    DECLARE @InitDate DATE = (SELECT InitDate FROM BS_Customer_List WHERE Id = @CustId);

    -- A late row that is on this statement is listed there, and so is not carried forward as well.
    SELECT @nrcAmt = ISNULL(SUM(rcAmt + nrcAmt), 0), @nicAmt = ISNULL(SUM(icAmt + nicAmt), 0)
    FROM AR_Account_List
    WHERE CustId = @CustId AND ChkId <> @ChkId AND BookDate >= @InitDate
      AND (BookDate < @Begin OR (DeliveryId = 0 AND BookDate <= @End));

    SELECT @nrcAmt = @nrcAmt - ISNULL(SUM(IIF(H.rcDate < @Begin, L.rcAmt, 0)), 0),
           @rcAmt = ISNULL(SUM(IIF(H.rcDate >= @Begin, L.rcAmt, 0)), 0)
    FROM AR_Receipt_Head H
    JOIN AR_Receipt_Line L ON L.HeadId = H.Id
    JOIN AR_Account_List A ON A.Id = L.BookId
    WHERE H.CustId = @CustId AND H.rcDate <= @End AND A.BookDate >= @InitDate;

    SELECT @nicAmt = @nicAmt - ISNULL(SUM(IIF(H.icDate < @Begin, L.icAmt, 0)), 0),
           @icAmt = ISNULL(SUM(IIF(H.icDate >= @Begin, L.icAmt, 0)), 0)
    FROM AR_Tax_Head H
    JOIN AR_Tax_Line L ON L.HeadId = H.Id
    JOIN AR_Account_List A ON A.Id = L.BookId
    WHERE H.CustId = @CustId AND H.icDate <= @End AND A.BookDate >= @InitDate;
END
