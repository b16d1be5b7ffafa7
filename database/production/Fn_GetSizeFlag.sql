-- The size class of a contract line.
CREATE FUNCTION Fn_GetSizeFlag (@LineId BIGINT)
RETURNS NVARCHAR(10)
AS
BEGIN
    RETURN IIF(dbo.Fn_Order_Attribute1(@LineId) = 1, '小件', '大件');
END
