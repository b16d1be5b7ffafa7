DROP INDEX IX_IV_Steel_Profit_SteelId ON IV_Steel_Profit;
CREATE INDEX IX_IV_Steel_Profit_SteelId ON IV_Steel_Profit (SteelId, CreateTime);
