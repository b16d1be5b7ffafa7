-- The lines behind a supplier's payables, for its statement. Whatever the lines of a bill leave of its payable (a later
-- correction, or all of an advance) is a last line, so that the statement adds up to the ledger.
CREATE FUNCTION Fn_Payable_Lines (@SupId INT)
RETURNS @Lines TABLE (
    BookId BIGINT, SortNo INT, SteelCode NVARCHAR(100), Size NVARCHAR(30), Qty INT, Weight DECIMAL(15, 3),
    MPrice DECIMAL(15, 4), MUnit NVARCHAR(10), MAmt DECIMAL(15, 2),
    PPrice DECIMAL(15, 4), PUnit NVARCHAR(10), PAmt DECIMAL(15, 2),
    HotType NVARCHAR(50), HPrice DECIMAL(15, 4), HUnit NVARCHAR(10), HAmt DECIMAL(15, 2),
    Amt DECIMAL(15, 2), Remark NVARCHAR(200))
AS
BEGIN
    INSERT INTO @Lines (BookId, SortNo, SteelCode, Size, Qty, Weight, MPrice, MUnit, MAmt, Amt, Remark)
    SELECT A.Id, L.SortNo, L.SteelCode, dbo.Fn_GetSizeStr('', 0, L.Thick, L.Width, L.Length, 0, 0), L.Qty, L.Weight,
           L.Price, 'Kg', ROUND(L.Weight * L.Price, 2), ROUND(L.Weight * L.Price, 2), L.Remark
    FROM AP_Account_List A
    JOIN IV_Steel_In_Line L ON L.HeadId = A.BillId
    WHERE A.SupId = @SupId AND A.BillType = '钢材入库' AND L.IsCancelled = 0;

    INSERT INTO @Lines (
        BookId, SortNo, SteelCode, Size, Qty, Weight, PPrice, PUnit, PAmt, HotType, HPrice, HUnit, HAmt, Amt, Remark)
    SELECT BookId, SortNo, SteelCode, Size, Qty, Weight,
           IIF(IsHeat = 0, Price, NULL), IIF(IsHeat = 0, Unit, NULL), IIF(IsHeat = 0, Amt, NULL),
           IIF(IsHeat = 1, HotType, NULL), IIF(IsHeat = 1, Price, NULL), IIF(IsHeat = 1, Unit, NULL),
           IIF(IsHeat = 1, Amt, NULL), Amt, OrderNo
    FROM (SELECT A.Id AS BookId, X.SortNo, Q.SteelCode, R.Qty, R.Weight, X.Price, X.Unit, X.OrderNo, Q.HotType,
                 dbo.Fn_GetSizeStr(Q.SalesType, Q.IsRing, Q.Thick, Q.Width, Q.Length, 0, 0) AS Size,
                 IIF(H.ExProdType = '热处理', 1, 0) AS IsHeat,
                 -- The payable rounds the sum of a return once; its last line takes what rounding each line leaves.
                 ROUND(R.Amt, 2)
                 + IIF(ROW_NUMBER() OVER (PARTITION BY R.HeadId ORDER BY R.Id DESC) = 1,
                       ROUND(SUM(R.Amt) OVER (PARTITION BY R.HeadId), 2)
                       - SUM(ROUND(R.Amt, 2)) OVER (PARTITION BY R.HeadId), 0) AS Amt
          FROM AP_Account_List A
          JOIN V_ExProd_Return R ON R.HeadId = A.BillId
          JOIN AP_ExProd_Line X ON X.Id = R.ExLineId
          JOIN AP_ExProd_Head H ON H.Id = X.HeadId
          LEFT JOIN OP_Quotation_Line Q ON Q.Id = X.LineId
          WHERE A.SupId = @SupId AND A.BillType = '外发回货') Returned;

    INSERT INTO @Lines (BookId, SortNo, Amt, Remark)
    SELECT A.Id, 99999, A.Amt - ISNULL(L.Amt, 0), IIF(L.BookId IS NULL, A.BillType, '金额调整')
    FROM AP_Account_List A
    LEFT JOIN (SELECT BookId, SUM(Amt) AS Amt FROM @Lines GROUP BY BookId) L ON L.BookId = A.Id
    WHERE A.SupId = @SupId AND (L.BookId IS NULL OR A.Amt <> ISNULL(L.Amt, 0));
    RETURN;
END
