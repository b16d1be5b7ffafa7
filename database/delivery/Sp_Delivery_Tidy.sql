-- Follows up a move of lines into or out of a note: numbers them from 1, and makes its head and its completions agree.
CREATE PROCEDURE Sp_Delivery_Tidy @DeliveryId BIGINT
AS
BEGIN
    DECLARE @Places TABLE (Id BIGINT, SortNo INT);
    INSERT INTO @Places (Id, SortNo)
    SELECT Id, ROW_NUMBER() OVER (ORDER BY IIF(LineNo = 999, 1, 0), SortNo, Id)
    FROM DV_Delivery_Line
    WHERE HeadId = @DeliveryId AND SortNo <> 0;
    UPDATE L SET SortNo = P.SortNo FROM DV_Delivery_Line L JOIN @Places P ON P.Id = L.Id;

    UPDATE OE_Order_Complete
    SET DeliveryNo = (SELECT DeliveryNo FROM DV_Delivery_Head WHERE Id = @DeliveryId)
    WHERE Id IN (SELECT CompleteId FROM DV_Delivery_Line WHERE HeadId = @DeliveryId);

    EXEC Sp_Delivery_References @DeliveryId;
END
