-- Names on a note's head the contracts and the customer's order numbers of its lines.
CREATE PROCEDURE Sp_Delivery_References @DeliveryId BIGINT
AS
BEGIN
    UPDATE DV_Delivery_Head
    SET QuoNumber = ISNULL(STUFF((
            SELECT '/' + QuoNumber FROM DV_Delivery_Line
            WHERE HeadId = @DeliveryId AND QuoNumber <> ''
            GROUP BY QuoNumber ORDER BY QuoNumber FOR XML PATH('')), 1, 1, ''), ''),
        CustPo = ISNULL((
            SELECT STRING_AGG(CustPo, '/')
            FROM (SELECT DISTINCT CustPo FROM DV_Delivery_Line WHERE HeadId = @DeliveryId AND CustPo <> '') Orders), '')
    WHERE Id = @DeliveryId;
END
