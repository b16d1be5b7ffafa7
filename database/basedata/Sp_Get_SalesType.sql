-- The sales types as one customer buys them (0: nobody yet): how a line is weighed, and the processes and tolerances
-- that it is offered, each joined by '|'.
CREATE PROCEDURE Sp_Get_SalesType
    @CustId INT = 0
AS
BEGIN
    SELECT S.SalesType,
           ISNULL((SELECT TOP 1 W.WtType FROM BS_Customer_WtType W
                   WHERE W.CustId = @CustId AND W.SalesType IN ('All', S.SalesType) AND W.WtType <> ''
                   ORDER BY IIF(W.SalesType = 'All', 1, 0), W.Id DESC), S.DefaultWt) AS DefaultWt,
           ISNULL(STUFF((SELECT '|' + P.ProdType FROM BS_Prod_Process P
                         WHERE P.SalesType IN ('All', S.SalesType)
                         GROUP BY P.ProdType ORDER BY MIN(P.Id) FOR XML PATH('')), 1, 1, ''), '') AS ProdTypes,
           S.ParentType,
           ISNULL(STUFF((SELECT '|' + T.Tolerance FROM BS_Sales_Tolerance T
                         WHERE T.CustId IN (0, @CustId) AND T.SalesType IN ('All', S.SalesType)
                         GROUP BY T.Tolerance ORDER BY MIN(ISNULL(T.SortNo, 0)), MIN(T.Id) FOR XML PATH('')),
                        1, 1, ''), '') AS Tolerance
    FROM BS_Sales_Type S
    ORDER BY S.Id;
END
