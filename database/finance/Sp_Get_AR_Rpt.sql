-- Receivables by customer and month: what is still open, or with @Type '所有' all that was booked.
CREATE PROCEDURE Sp_Get_AR_Rpt @CustNumber NVARCHAR(20), @SalesMan NVARCHAR(50), @Date DATE, @Type NVARCHAR(10)
AS
BEGIN
    DECLARE @Measure NVARCHAR(20) = IIF(@Type = '所有', 'booked', 'open');
    EXEC Sp_Month_Report @Measure, @CustNumber, @SalesMan, @Date;
END
