-- What is still to be paid, by supplier and month.
CREATE PROCEDURE Sp_Get_AP_Rpt @SupNumber NVARCHAR(20), @Date DATE
AS
BEGIN
    EXEC Sp_Month_Report 'to pay', @SupNumber, '', @Date;
END
