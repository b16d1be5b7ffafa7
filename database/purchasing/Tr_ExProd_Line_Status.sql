-- A contract line is in production for as long as it stands on an outsourcing order.
CREATE TRIGGER Tr_ExProd_Line_Status ON AP_ExProd_Line
AFTER INSERT, DELETE
AS
BEGIN
    DECLARE @QuoIds NVARCHAR(MAX) = (
        SELECT STRING_AGG(CAST(OrderId AS NVARCHAR(20)), ',')
        FROM (SELECT OrderId FROM inserted UNION SELECT OrderId FROM deleted) Touched);
    EXEC Sp_Quotation_Statuses @QuoIds;
END
