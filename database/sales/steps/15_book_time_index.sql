DROP INDEX IX_OP_Quotation_Head_BookTime ON OP_Quotation_Head;
CREATE INDEX IX_OP_Quotation_Head_BookTime ON OP_Quotation_Head (BookTime, QuoNumber);
