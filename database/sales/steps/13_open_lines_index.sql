CREATE INDEX IX_OP_Quotation_Line_Open ON OP_Quotation_Line (HeadId) WHERE QuoStatus <> '已送货' AND QuoStatus <> '已取消';
