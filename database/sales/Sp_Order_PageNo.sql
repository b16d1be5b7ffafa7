-- Sorts a contract's lines onto the workshop's pages: one cutting page per steel, as each is fetched from its own rack,
-- and one processing page per sales type.
CREATE PROCEDURE Sp_Order_PageNo @QuoId BIGINT
AS
BEGIN
    UPDATE L
    SET KLPage = P.KLPage, JGPage = P.JGPage
    FROM OP_Quotation_Line L
    JOIN (SELECT Id,
                 DENSE_RANK() OVER (ORDER BY SteelCode) AS KLPage,
                 DENSE_RANK() OVER (ORDER BY SalesType) AS JGPage
          FROM OP_Quotation_Line
          WHERE HeadId = @QuoId AND IsActive = 1) P ON P.Id = L.Id;
END
