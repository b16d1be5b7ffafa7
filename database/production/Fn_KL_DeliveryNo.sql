-- The first delivery note that was made from a contract line after its cutting at @CutTime, and so has charged the cut
-- weight; empty while there is none.
CREATE FUNCTION Fn_KL_DeliveryNo (@LineId BIGINT, @CutTime DATETIME)
RETURNS NVARCHAR(20)
AS
BEGIN
    RETURN ISNULL(
        (SELECT TOP 1 H.DeliveryNo FROM DV_Delivery_Line L JOIN DV_Delivery_Head H ON H.Id = L.HeadId
         WHERE L.LineId = @LineId AND H.CreateTime >= @CutTime ORDER BY H.Id), '');
END
