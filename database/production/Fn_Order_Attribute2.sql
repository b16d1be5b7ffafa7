-- The extra work that a contract line is charged for, such as '吊环孔、深孔', for the workshop's sheets.
CREATE FUNCTION Fn_Order_Attribute2 (@LineId BIGINT)
RETURNS NVARCHAR(30)
AS
BEGIN
    RETURN LEFT(ISNULL(
        (SELECT STRING_AGG(Item, '、') FROM OP_Quotation_Line_Item WHERE LineId = @LineId AND Amt >= 0), ''), 30);
END
