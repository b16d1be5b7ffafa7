-- Makes or corrects the payable of a booked purchase receipt; other receipts owe nothing. Company and tax are those of
-- its first purchase contract, or else the supplier's.
CREATE PROCEDURE Sp_IV_In_Payable @BillId BIGINT, @EmpId INT, @EmpName NVARCHAR(50)
AS
BEGIN
    DECLARE @BillNo NVARCHAR(20), @SupId INT, @InDate DATE, @OrgId INT, @OrgName NVARCHAR(100), @IsTax BIT,
            @Qty INT, @Weight DECIMAL(15, 3), @Amt DECIMAL(15, 2);

    SELECT @BillNo = H.BillNo, @SupId = H.SupId, @InDate = ISNULL(H.InDate, H.CreateTime), @OrgId = ISNULL(S.OrgId, 0),
           @OrgName = ISNULL(O.OrgName, ''), @IsTax = IIF(S.TaxRate <> 0, 1, 0)
    FROM IV_Steel_In_Head H
    LEFT JOIN BS_Supplier_List S ON S.Id = H.SupId
    LEFT JOIN BS_Org_List O ON O.Id = S.OrgId
    WHERE H.Id = @BillId AND H.InType = '采购入库';
    IF @BillNo IS NULL RETURN;

    SELECT TOP 1 @OrgName = C.OrgName, @IsTax = C.IsTax
    FROM IV_Steel_In_Line L
    JOIN Po_Purchase_Line P ON P.Id = L.PoLineId
    JOIN Po_Purchase_Head C ON C.Id = P.HeadId
    WHERE L.HeadId = @BillId
    ORDER BY L.SortNo;

    SELECT @Qty = ISNULL(SUM(Qty), 0), @Weight = ISNULL(SUM(Weight), 0), @Amt = ISNULL(SUM(ROUND(Weight * Price, 2)), 0)
    FROM IV_Steel_In_Line
    WHERE HeadId = @BillId AND IsCancelled = 0;

    EXEC Sp_AP_Make '钢材入库', @BillId, @BillNo, @SupId, @OrgId, @OrgName, @InDate, @Qty, @Weight, @IsTax, @Amt,
        @EmpId, @EmpName;
END
