-- What each employee earned on each day of a month ('yyyy-MM'), after the deductions for defects. A scan without a
-- performance date counts on the day when it was made.
CREATE PROCEDURE Sp_WMMonth_Report @Month NVARCHAR(7)
AS
BEGIN
    DECLARE @First DATE = @Month + '-01';
    DECLARE @Next DATE = DATEADD(MONTH, 1, @First);

    WITH Earned AS (
        SELECT ScanCode, ScanName, DAY(SalaryDate) AS Day, Salary2
        FROM WM_Process_Data
        WHERE SalaryDate >= @First AND SalaryDate < @Next
        UNION ALL
        SELECT ScanCode, ScanName, DAY(ScanTime), Salary2
        FROM WM_Process_Data
        WHERE SalaryDate IS NULL AND ScanTime >= @First AND ScanTime < @Next
    )
    SELECT ScanCode AS EmpCode, MAX(ScanName) AS EmpName,
           SUM(IIF(Day = 1, Salary2, 0)) AS Day1, SUM(IIF(Day = 2, Salary2, 0)) AS Day2,
           SUM(IIF(Day = 3, Salary2, 0)) AS Day3, SUM(IIF(Day = 4, Salary2, 0)) AS Day4,
           SUM(IIF(Day = 5, Salary2, 0)) AS Day5, SUM(IIF(Day = 6, Salary2, 0)) AS Day6,
           SUM(IIF(Day = 7, Salary2, 0)) AS Day7, SUM(IIF(Day = 8, Salary2, 0)) AS Day8,
           SUM(IIF(Day = 9, Salary2, 0)) AS Day9, SUM(IIF(Day = 10, Salary2, 0)) AS Day10,
           SUM(IIF(Day = 11, Salary2, 0)) AS Day11, SUM(IIF(Day = 12, Salary2, 0)) AS Day12,
           SUM(IIF(Day = 13, Salary2, 0)) AS Day13, SUM(IIF(Day = 14, Salary2, 0)) AS Day14,
           SUM(IIF(Day = 15, Salary2, 0)) AS Day15, SUM(IIF(Day = 16, Salary2, 0)) AS Day16,
           SUM(IIF(Day = 17, Salary2, 0)) AS Day17, SUM(IIF(Day = 18, Salary2, 0)) AS Day18,
           SUM(IIF(Day = 19, Salary2, 0)) AS Day19, SUM(IIF(Day = 20, Salary2, 0)) AS Day20,
           SUM(IIF(Day = 21, Salary2, 0)) AS Day21, SUM(IIF(Day = 22, Salary2, 0)) AS Day22,
           SUM(IIF(Day = 23, Salary2, 0)) AS Day23, SUM(IIF(Day = 24, Salary2, 0)) AS Day24,
           SUM(IIF(Day = 25, Salary2, 0)) AS Day25, SUM(IIF(Day = 26, Salary2, 0)) AS Day26,
           SUM(IIF(Day = 27, Salary2, 0)) AS Day27, SUM(IIF(Day = 28, Salary2, 0)) AS Day28,
           SUM(IIF(Day = 29, Salary2, 0)) AS Day29, SUM(IIF(Day = 30, Salary2, 0)) AS Day30,
           SUM(IIF(Day = 31, Salary2, 0)) AS Day31,
           SUM(Salary2) AS 合计
    FROM Earned
    GROUP BY ScanCode
    ORDER BY ScanCode;
END
