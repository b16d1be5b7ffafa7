-- The workshop's processes, machines and rates, what its scanning stations have recorded, and three months' wage slips.

INSERT INTO WM_Process_List (
    ProcessCode, ProcessName, AreaExp, LengthExp, CircleAreaExp, IsComplete, OrgId, CreateId, CreateBy) VALUES
    ('JQ', '锯切', 'T*W', '*', 'PI*T*T/4', 0, 1, 1, '管理员'),
    ('XM', '铣磨', '(T*W+T*L+W*L)*2', '*', 'PI*T*L', 0, 1, 1, '管理员'),
    ('DJ', '倒角', '*', '(T+W+L)*4', 'PI*T*2', 0, 1, 1, '管理员'),
    ('CH', '淬火', '(T*W+T*L+W*L)*2', '*', 'PI*T*L', 1, 1, 1, '管理员');

INSERT INTO WM_Process_Price (ProcessId, Type, TypePrice, CreateId, CreateBy) VALUES
    (1, '按件数', 1.50, 1, '管理员'), (1, '按面积', 300, 1, '管理员'), (2, '按件数', 2, 1, '管理员'),
    (2, '按面积', 45, 1, '管理员'), (3, '按件数', 1.20, 1, '管理员'), (4, '按重量', 0.35, 1, '管理员');

INSERT INTO WM_Machine_List (MachineType, MachineNo, MachineFactor, Remark, OrgId, CreateId, CreateBy) VALUES
    ('锯床', 'J01', 1, '卧式带锯', 1, 1, '管理员'), ('锯床', 'J02', 1.1, '立式带锯', 1, 1, '管理员'),
    ('铣床', 'X01', 1, '双头铣', 1, 1, '管理员'), ('磨床', 'M01', 1.2, '大水磨', 1, 1, '管理员'),
    ('倒角机', 'D01', 1, '', 1, 1, '管理员'), ('热处理', 'R01', 1, '真空炉', 1, 1, '管理员');

INSERT INTO WM_Steel_Factor (SteelId, SteelCode, MachineType, SteelFactor, Remark, OrgId, CreateId, CreateBy)
SELECT 0, 'All', 'All', 1, '', 1, 1, '管理员'
UNION ALL
SELECT Id, SteelCode, 'All', 1.2, '难加工', 1, 1, '管理员' FROM BS_Steel_List WHERE SteelCode IN ('SKD11', 'DC53', 'S136');

INSERT INTO WM_Process_Team (TeamName, TimeBegin, TimeEnd, CreateId, CreateBy)
VALUES ('白班', '08:00:00', '19:59:59', 1, '管理员'), ('夜班', '20:00:00', '07:59:59', 1, '管理员');

INSERT INTO WM_Process_Default (ProcessId, ProcessCode, EmpId, CreateId, CreateBy)
VALUES (1, 'JQ', 8, 1, '管理员'), (2, 'XM', 9, 1, '管理员'), (3, 'DJ', 9, 1, '管理员'), (4, 'CH', 10, 1, '管理员');

-- Every finished line went through the processes that it needs, on the days before.
INSERT INTO WM_Process_Data (
    OrderNo, LineNo, LineId, MachineNo, MachineFactor, ProcessCode, ProcessName, Qty, Weight, Area, SteelFactor,
    QtyPrice, WtPrice, AreaPrice, ScanCode, ScanName, ScanTime, Team)
SELECT C.QuoNumber, L.LineNo, L.Id, M.MachineNo, M.MachineFactor, P.ProcessCode, P.ProcessName, C.Qty, C.Weight,
       C.Qty * ISNULL(dbo.Fn_Size_Formula(IIF(L.Width = 0, P.CircleAreaExp, P.AreaExp), '平方', L.Thick, L.Width,
                                          L.Length), 0),
       ISNULL(F.SteelFactor, 1),
       ISNULL((SELECT TypePrice FROM WM_Process_Price WHERE ProcessId = P.Id AND Type = '按件数'), 0),
       ISNULL((SELECT TypePrice FROM WM_Process_Price WHERE ProcessId = P.Id AND Type = '按重量'), 0),
       ISNULL((SELECT TypePrice FROM WM_Process_Price WHERE ProcessId = P.Id AND Type = '按面积'), 0),
       E.EmpCode, E.EmpName, DATEADD(MINUTE, 7 * L.LineNo - 45, DATEADD(DAY, -S.DaysBefore, C.CreateTime)), '白班'
FROM OE_Order_Complete C
JOIN OP_Quotation_Line L ON L.Id = C.LineId
JOIN (VALUES (1, 'J01', 2), (2, 'M01', 1), (3, 'D01', 1), (4, 'R01', 0)) S (ProcessId, MachineNo, DaysBefore)
  ON (S.ProcessId = 1 AND L.SalesType <> '热处理') OR (S.ProcessId = 2 AND L.SalesType IN ('光板', '精料'))
  OR (S.ProcessId = 3 AND L.Chamfer <> '') OR (S.ProcessId = 4 AND L.HotType <> '')
JOIN WM_Process_List P ON P.Id = S.ProcessId
JOIN WM_Machine_List M ON M.MachineNo = S.MachineNo
JOIN WM_Process_Default D ON D.ProcessId = P.Id
JOIN BS_Employee_List E ON E.Id = D.EmpId
LEFT JOIN WM_Steel_Factor F ON F.SteelId = L.SteelId
ORDER BY L.Id, P.Id;

UPDATE WM_Process_Data
SET SalaryDate = ScanTime,
    Salary = ROUND((Qty * QtyPrice + Weight * WtPrice + Area * AreaPrice) * 1e0 * MachineFactor * SteelFactor, 2);

WITH Slips AS (
    SELECT CONVERT(CHAR(7), DATEADD(MONTH, -M.Ago, GETDATE()), 20) AS Month, M.Ago, E.EmpCode, E.EmpName,
           CASE WHEN E.Position LIKE '%经理' THEN 9000 WHEN E.Position LIKE '%主管' THEN 7500 ELSE 4800 END AS Basic
    FROM BS_Employee_List E, (VALUES (3), (2), (1)) M (Ago)
    WHERE E.Id > 1 AND E.IsResign = 0
), Earned AS (
    SELECT Slips.*, IIF(Basic > 5500, (Basic - 5000) * 3 / 100, 0) AS Tax,
           (SELECT ISNULL(SUM(Salary2), 0) FROM WM_Process_Data
            WHERE ScanCode = EmpCode AND CONVERT(CHAR(7), SalaryDate, 20) = Month) AS Piecework
    FROM Slips
)
INSERT INTO HR_Wage_List (
    Month, EmpCode, EmpName, WageYF, Wage1, Wage2, WageSF, Column1, Column2, Column3, Column4, Column5, Column6,
    IsMsg, MsgTime, CreateId, CreateBy, CreateTime)
SELECT Month, EmpCode, EmpName, Basic + Piecework + 300, 300, 486.5 + Tax, Basic + Piecework + 300 - 486.5 - Tax,
       '26', Basic, Piecework, '300', '486.5', Tax,
       IIF(Ago > 1, 1, 0), IIF(Ago > 1, dbo.Demo_Time(30 * Ago - 30, 200), NULL),
       16, '林秀英', dbo.Demo_Time(30 * Ago - 30, 90)
FROM Earned
ORDER BY Month, EmpCode;
