-- The rows that belong on monthly statements: delivery notes and hand-made bills since the customer's opening date.
CREATE VIEW V_Statement_Rows
AS
SELECT A.*
FROM AR_Account_List A
LEFT JOIN BS_Customer_List C ON C.Id = A.CustId
WHERE A.DeliveryNo LIKE '[DH]%' AND A.BookDate >= ISNULL(C.InitDate, '1900-01-01')
