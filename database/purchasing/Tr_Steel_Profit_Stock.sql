-- What is delivered has left the stock.
CREATE TRIGGER Tr_Steel_Profit_Stock ON IV_Steel_Profit
AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    INSERT INTO IV_Steel_Stock_Delta (SteelId, Sign, Weight, InWeight, InAmount, MadeBy, MadeTime)
    SELECT SteelId, 1, -OutWeight, 0, 0, CreateBy, CreateTime FROM inserted
    UNION ALL
    SELECT SteelId, -1, -OutWeight, 0, 0, CreateBy, CreateTime FROM deleted;
    EXEC Sp_Steel_Stock_Apply;
END
