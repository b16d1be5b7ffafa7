-- What the workshop earns: the processed lines of the contracts booked in the month of @Date, with their processing
-- charge. comQty is the number of pieces that were sent out.
-- The lines are read as V_Order_Line makes them, but without joining their heads a second time, and few of them are
-- sent out: OE_Line_Trace tells which, before their outsourcing lines are added up.
-- A contract number is unique, so H.Id changes no order; it lets the heads come from IX_OP_Quotation_Head_BookTime and
-- their lines from IX_OP_Quotation_Line_Processed already in order, with nothing left to sort. That index holds every
-- column of a line that is read here, and only the lines that are, so the lines' own rows are not read at all.
CREATE PROCEDURE Sp_Get_Prod_Amt @Date DATE
AS
BEGIN
    DECLARE @First DATETIME = DATEFROMPARTS(YEAR(@Date), MONTH(@Date), 1);
    DECLARE @Next DATETIME = DATEADD(MONTH, 1, @First);

    SELECT H.QuoNumber, H.CustNumber, H.CustName, H.SalesMan, CONVERT(CHAR(10), H.BookTime, 23) AS BookDate, H.OrgName,
           L.LineNo, L.SalesType, L.SteelCode,
           IIF(H.QuoNumber LIKE 'R%', CONCAT(L.HotType, ' ', L.Hardness),
               dbo.Fn_GetSizeStr(L.SalesType, L.IsRing, L.Thick, L.Width, L.Length, 1, 0)) AS Size, L.Qty,
           ISNULL(IIF(T.IsOutsourced = 1,
                      (SELECT SUM(Qty) FROM AP_ExProd_Line WHERE LineId = L.Id), NULL), 0) AS comQty,
           ROUND(L.Weight / NULLIF(L.Qty, 0), 2) AS pWeight, L.Weight, L.PAmt AS Amt
    FROM OP_Quotation_Head H
    JOIN OP_Quotation_Line L ON L.HeadId = H.Id
    LEFT JOIN OE_Line_Trace T ON T.LineId = L.Id
    WHERE H.BookTime >= @First AND H.BookTime < @Next AND H.BookBy <> '' AND H.IsActive = 1
      AND L.IsActive = 1 AND (L.ProdType <> '' OR L.PAmt <> 0)
    ORDER BY H.BookTime, H.QuoNumber, H.Id, L.LineNo;
END
