-- Looks again at whether each contract line of a list of ids has pieces left to be weighed from the saw: its pieces,
-- and those of its defects that are replaced, less those weighed already.
CREATE PROCEDURE Sp_KL_Open_Lines @LineIds NVARCHAR(MAX)
AS
BEGIN
    DELETE OE_KL_Open WHERE LineId IN (SELECT Id FROM dbo.Fn_Ids(@LineIds));
    INSERT INTO OE_KL_Open (LineId)
    SELECT L.Id
    FROM OP_Quotation_Line L
    WHERE L.Id IN (SELECT Id FROM dbo.Fn_Ids(@LineIds)) AND L.WtType = '毛重' AND L.Qty > 0
      AND L.Qty + ISNULL((SELECT SUM(N.NGQty) FROM QC_NG_Line N JOIN QC_NG_Head B ON B.Id = N.HeadId
                          WHERE N.LineId = L.Id AND B.NGResult = '换料'), 0)
          > ISNULL((SELECT SUM(Qty) FROM OE_KL_Complete WHERE LineId = L.Id), 0);
END
