-- Proposes the period of a customer's next statement: its month of the earliest row on none yet, or of today.
CREATE PROCEDURE Sp_Get_AR_CheckDate @CustId INT, @DateBegin DATETIME OUTPUT, @DateEnd DATETIME OUTPUT
AS
BEGIN
    DECLARE @CheckDay INT = (SELECT CheckDay FROM BS_Customer_List WHERE Id = @CustId);
    DECLARE @Earliest DATE = (SELECT MIN(BookDate) FROM V_Statement_Rows WHERE CustId = @CustId AND IsChk = 0);
    DECLARE @Month DATE = dbo.Fn_GetCustMonth(ISNULL(@Earliest, GETDATE()), @CheckDay) + '-01';

    SET @DateBegin = DATEADD(DAY, 1, dbo.Fn_Closing_Date(DATEADD(MONTH, -1, @Month), @CheckDay));
    SET @DateEnd = dbo.Fn_Closing_Date(@Month, @CheckDay);
END
