-- Whether Sp_IV_In2 has made the pieces of a steel receipt.
CREATE FUNCTION Fn_Receipt_IsBooked (@BillId BIGINT)
RETURNS BIT
AS
BEGIN
    RETURN IIF(EXISTS (SELECT 1 FROM IV_Steel_In_Line L JOIN IV_Steel_On_Hand P ON P.IVId = L.Id
                       WHERE L.HeadId = @BillId), 1, 0);
END
