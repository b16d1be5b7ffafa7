-- Opening stock is a move of its own.
CREATE TRIGGER Tr_Steel_Init_Stock ON IV_Steel_Init
AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    INSERT INTO IV_Steel_Stock_Delta (SteelId, Sign, Weight, InWeight, InAmount, MadeBy, MadeTime)
    SELECT SteelId, 1, Weight, Weight, dbo.Fn_Steel_In_Amount(Weight, Price), ISNULL(UpdateBy, CreateBy), ISNULL(UpdateTime, CreateTime)
    FROM inserted WHERE IsActive = 1
    UNION ALL
    SELECT SteelId, -1, Weight, Weight, dbo.Fn_Steel_In_Amount(Weight, Price), ISNULL(UpdateBy, CreateBy), ISNULL(UpdateTime, CreateTime)
    FROM deleted WHERE IsActive = 1;
    EXEC Sp_Steel_Stock_Apply;
END
