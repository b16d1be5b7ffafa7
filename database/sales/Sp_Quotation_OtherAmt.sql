-- Run after every save: gives the contract's lines their fee items again, from the rows staged under the lines' Guids.
-- The staged rows stay, because the next save gives the lines new ids once more.
CREATE PROCEDURE Sp_Quotation_OtherAmt @QuoNumber NVARCHAR(20)
AS
BEGIN
    DECLARE @QuoId BIGINT = (SELECT Id FROM OP_Quotation_Head WHERE QuoNumber = @QuoNumber);

    BEGIN TRANSACTION;
    DELETE OP_Quotation_Line_Item WHERE LineId IN (SELECT Id FROM OP_Quotation_Line WHERE HeadId = @QuoId);

    INSERT INTO OP_Quotation_Line_Item (LineId, Item, ItemDesc, Qty, Price, Unit, Amt)
    SELECT L.Id, T.Item, T.ItemDesc, T.Qty, T.Price, T.Unit, T.Amt
    FROM OP_Quotation_Line L
    JOIN OP_Quotation_Line_Temp T ON T.Guid = L.Guid
    WHERE L.HeadId = @QuoId AND L.Guid <> ''
    ORDER BY L.Id, T.Id;
    COMMIT TRANSACTION;
END
