DROP INDEX IX_DV_Delivery_Line_HeadId ON DV_Delivery_Line;
CREATE INDEX IX_DV_Delivery_Line_HeadId ON DV_Delivery_Line (HeadId, SortNo, Qty, Weight, LineAmt);
