-- A salesman belongs to the organisation of the employee; the salesman list of a contract filters on it.
CREATE TRIGGER Tr_Customer_Sales_OrgId ON BS_Customer_Sales
AFTER INSERT, UPDATE
AS
BEGIN
    UPDATE BS_Customer_Sales
    SET OrgId = ISNULL((SELECT E.OrgId FROM BS_Employee_List E WHERE E.Id = BS_Customer_Sales.EmpId), 0)
    WHERE Id IN (SELECT Id FROM inserted);
END
