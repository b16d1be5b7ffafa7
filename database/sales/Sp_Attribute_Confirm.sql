-- For the conditions of approval flows: the captions of the customer's own line columns that some line of the contract
-- leaves empty, joined by ';'. It is empty when all are filled.
CREATE PROCEDURE Sp_Attribute_Confirm
    @CustId INT, @QuoId BIGINT, @Type NVARCHAR(50), @Result NVARCHAR(500) OUTPUT
AS
BEGIN
    SET @Result = '';
    SELECT @Result = ISNULL(STUFF(
              IIF(C.Attribute1 <> '' AND L.Least1 = '', ';' + C.Attribute1, '')
            + IIF(C.Attribute2 <> '' AND L.Least2 = '', ';' + C.Attribute2, '')
            + IIF(C.Attribute3 <> '' AND L.Least3 = '', ';' + C.Attribute3, '')
            + IIF(C.Attribute4 <> '' AND L.Least4 = '', ';' + C.Attribute4, '')
            + IIF(C.Attribute5 <> '' AND L.Least5 = '', ';' + C.Attribute5, '')
            + IIF(C.Attribute6 <> '' AND L.Least6 = '', ';' + C.Attribute6, '')
            + IIF(C.Attribute7 <> '' AND L.Least7 = '', ';' + C.Attribute7, ''), 1, 1, ''), '')
    FROM BS_Customer_List C
    CROSS JOIN (
        SELECT MIN(Attribute1) AS Least1, MIN(Attribute2) AS Least2, MIN(Attribute3) AS Least3,
               MIN(Attribute4) AS Least4, MIN(Attribute5) AS Least5, MIN(Attribute6) AS Least6,
               MIN(Attribute7) AS Least7
        FROM OP_Quotation_Line
        WHERE HeadId = @QuoId AND IsActive = 1) L
    WHERE C.Id = @CustId;
END
