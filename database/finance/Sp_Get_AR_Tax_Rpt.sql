-- What is still to be invoiced, by customer and month.
CREATE PROCEDURE Sp_Get_AR_Tax_Rpt @CustNumber NVARCHAR(20), @SalesMan NVARCHAR(50), @Date DATE
AS
BEGIN
    EXEC Sp_Month_Report 'to invoice', @CustNumber, @SalesMan, @Date;
END
