-- A row for each partner with amounts of @Measure: five columns that name it, one for each month, and the total.
CREATE PROCEDURE Sp_Month_Report @Measure NVARCHAR(20), @Number NVARCHAR(20), @SalesMan NVARCHAR(50), @Date DATE
AS
BEGIN
    -- A partner has one amount in each month at most, so the largest of a month's is it. Every month from the first
    -- to the last is a column, also one in which nobody has anything, so that no month seems to be left out.
    DECLARE @Months NVARCHAR(MAX) = '', @Month DATE, @Last DATE;
    SELECT @Month = MIN(BookMonth), @Last = MAX(BookMonth)
    FROM dbo.Fn_Month_Amounts(@Measure, @Number, @SalesMan, @Date);
    WHILE @Month <= @Last
    BEGIN
        SET @Months = CONCAT(@Months, 'ISNULL(MAX(IIF(M.BookMonth = ''', CONVERT(CHAR(10), @Month, 120),
                             ''', M.Amt, NULL)), 0) AS ', QUOTENAME(CONVERT(CHAR(7), @Month, 120)), ', ');
        SET @Month = DATEADD(MONTH, 1, @Month);
    END;

    DECLARE @Table NVARCHAR(50) = 'BS_Customer_List', @Key NVARCHAR(10) = 'CustId',
            @Names NVARCHAR(100) = 'CustNumber, CustName, SalesMan, PaymentType',
            -- The open months are read straight, so that they are joined to the partners without being copied first.
            @Amounts NVARCHAR(100) = IIF(@Measure = 'open', 'dbo.Fn_Open_Months(@Number, @SalesMan, @Date)',
                                         'dbo.Fn_Month_Amounts(@Measure, @Number, @SalesMan, @Date)');
    IF @Measure = 'to pay'
        SELECT @Table = 'BS_Supplier_List', @Key = 'SupId', @Names = 'SupNumber, SupName, SupAliasName, PaymentType';

    -- Only the texts above and months go into the statement; what the user typed stays in its parameters.
    -- Grouped by the partner's number first, the groups come out in the order shown, and the wide rows need no sort.
    DECLARE @Sql NVARCHAR(MAX) = CONCAT(
        'SELECT P.Id AS ', @Key, ', ', @Names, ', ', @Months, 'SUM(M.Amt) AS [合计] ',
        'FROM ', @Amounts, ' M JOIN ', @Table, ' P ON P.Id = M.PartnerId ',
        'GROUP BY ', @Names, ', P.Id ORDER BY ', @Names, ', P.Id');
    EXEC sp_executesql @Sql, N'@Measure NVARCHAR(20), @Number NVARCHAR(20), @SalesMan NVARCHAR(50), @Date DATE',
        @Measure, @Number, @SalesMan, @Date;
END
