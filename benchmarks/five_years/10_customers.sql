-- Five years of trade on top of the demo company, written straight into the tables. It begins with the customers, who
-- are modelled on the demo's twelve, and with the plan that the other scripts follow.

CREATE TABLE Past_Number (N INT PRIMARY KEY);
WITH Digit AS (SELECT N FROM (VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9)) D (N))
INSERT INTO Past_Number (N)
SELECT 1 + A.N + 10 * B.N + 100 * C.N + 1000 * D.N + 10000 * E.N
FROM Digit A CROSS JOIN Digit B CROSS JOIN Digit C CROSS JOIN Digit D CROSS JOIN Digit E
ORDER BY 1;
GO

-- Its serial has six digits, so that it never meets one that Sp_Get_BillNo draws.
CREATE FUNCTION Past_BillNo (@Prefix NVARCHAR(10), @Time DATETIME, @Id BIGINT)
RETURNS NVARCHAR(20)
AS
BEGIN
    RETURN CONCAT(@Prefix, CONVERT(CHAR(4), @Time, 12), '-', 100000 + @Id);
END
GO

SET IDENTITY_INSERT BS_Customer_List ON;
INSERT INTO BS_Customer_List (
    Id, CustNumber, CustName, CustAliasName, CustType, CustLevel, SalesMan, SalesArea, DeliveryType, Route, PaymentType,
    LimitAmt, IsTax, IsQC, IsLabel, OrgName, CreateId, CreateBy)
SELECT N, CONCAT('K', RIGHT(CONCAT('000', N), 4)), CONCAT(CustName, '第', N, '分厂'), CONCAT(CustAliasName, N), CustType,
       CustLevel, SalesMan, SalesArea, DeliveryType, Route, PaymentType, LimitAmt, IsTax, IsQC, IsLabel, OrgName,
       CreateId, CreateBy
FROM Past_Number
JOIN BS_Customer_List Model ON Model.Id = 1 + N % 12
WHERE N BETWEEN 13 AND 2000;
SET IDENTITY_INSERT BS_Customer_List OFF;

INSERT INTO BS_Customer_Contacts (
    HeadId, Name, Sex, Postion, Mobile, Tel, IsPo, IsPoDefault, IsDelivery, IsDeliveryDefault, IsAccount,
    IsAccountDefault)
SELECT N, Name, Sex, Postion, Mobile, Tel, IsPo, IsPoDefault, IsDelivery, IsDeliveryDefault, IsAccount, IsAccountDefault
FROM Past_Number
JOIN BS_Customer_Contacts ON HeadId = 1 + N % 12
WHERE N BETWEEN 13 AND 2000;

INSERT INTO BS_Customer_Address (HeadId, Province, City, County, Town, Detail, IsDefault)
SELECT N, Province, City, County, Town, Detail, IsDefault
FROM Past_Number
JOIN BS_Customer_Address ON HeadId = 1 + N % 12
WHERE N BETWEEN 13 AND 2000;

-- A contract every 26 minutes, until now. Its flow, note and ledger row share its Id, which lies above the demo's.
-- Customer 5 has 2,200 of them, customer 6 has 900, and the last ones 25 each. A contract's stage is how far it has come:
--
--     0  cancelled    2  waiting for approval    4  booked      6  on a note
--     1  a draft      3  approved                5  finished    7  the note is printed
--
-- Most are through in a week. One in a hundred is cancelled, and of a thousand two are never booked and one never made.
CREATE TABLE Past_Contract (Id BIGINT PRIMARY KEY, CustId INT, Made DATETIME, Sent DATETIME, Stage INT);
WITH Dated AS (
    SELECT N, (100000 - N) * 1577 / 3600 AS Hours, DATEADD(SECOND, (N - 100000) * 1577, GETDATE()) AS Made,
           N * CAST(7919 AS BIGINT) % 10007 / 10007e0 AS Lot
    FROM Past_Number
)
INSERT INTO Past_Contract (Id, CustId, Made, Sent, Stage)
SELECT 1000 + N, 5 + FLOOR(1996 * Lot * Lot), Made, DATEADD(HOUR, 144, Made),
       CASE
           WHEN N % 100 = 37 THEN 0
           WHEN Hours < 4 THEN 1
           WHEN Hours < 16 THEN 2
           WHEN Hours < 30 OR N % 500 = 11 THEN 3
           WHEN Hours < 120 OR N % 1000 = 13 THEN 4
           WHEN Hours < 144 THEN 5
           WHEN Hours < 150 THEN 6
           ELSE 7
       END
FROM Dated;
