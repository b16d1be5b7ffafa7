-- What the drivers scanned between two days: note by note with @IsDetail, else summed per driver. Fees are no load.
CREATE PROCEDURE Sp_Get_Driver_Report @BeginDate DATE, @EndDate DATE, @IsDetail BIT
AS
BEGIN
    DECLARE @Loads TABLE (Id BIGINT, Qty INT, Weight DECIMAL(15, 3));
    INSERT INTO @Loads (Id, Qty, Weight)
    SELECT H.Id, ISNULL(SUM(L.Qty), 0), ISNULL(SUM(L.Weight), 0)
    FROM DV_Delivery_Head H
    LEFT JOIN DV_Delivery_Line L ON L.HeadId = H.Id AND L.LineNo <> 999 AND L.SortNo <> 0
    WHERE H.DriverBy <> '' AND H.DriverTime >= @BeginDate AND H.DriverTime < DATEADD(DAY, 1, @EndDate)
    GROUP BY H.Id;

    IF @IsDetail = 1
        SELECT H.DriverCode, H.DriverBy, H.DriverTime, H.CarNo, H.DeliveryNo, H.CustNumber, H.CustAliasName, H.Route,
               L.Qty, L.Weight
        FROM @Loads L
        JOIN DV_Delivery_Head H ON H.Id = L.Id
        ORDER BY H.DriverCode, H.DriverBy, H.DriverTime;
    ELSE
        SELECT H.DriverCode, H.DriverBy, COUNT(DISTINCT CAST(H.DriverTime AS DATE)) AS Days,
               COUNT(DISTINCT H.CustId) AS Customers, COUNT(*) AS Notes, SUM(L.Qty) AS Qty, SUM(L.Weight) AS Weight
        FROM @Loads L
        JOIN DV_Delivery_Head H ON H.Id = L.Id
        GROUP BY H.DriverCode, H.DriverBy
        ORDER BY H.DriverCode, H.DriverBy;
END
