DROP INDEX IX_OP_Quotation_Head_CustId ON OP_Quotation_Head;
CREATE INDEX IX_OP_Quotation_Head_CustId ON OP_Quotation_Head (CustId, ApproveStatus, OrgId, BookBy);
