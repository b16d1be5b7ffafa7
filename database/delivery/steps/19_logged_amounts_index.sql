DROP INDEX IX_DV_Delivery_Line_Log_HeadId ON DV_Delivery_Line_Log;
CREATE INDEX IX_DV_Delivery_Line_Log_HeadId ON DV_Delivery_Line_Log (HeadId, Qty, Weight, LineAmt);
