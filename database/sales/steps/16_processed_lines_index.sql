CREATE INDEX IX_OP_Quotation_Line_Processed ON OP_Quotation_Line (HeadId, LineNo, SalesType, SteelCode, HotType, Hardness,
    IsRing, Thick, Width, Length, Qty, Weight, PAmt, ProdType, IsActive) WHERE IsActive = 1 AND (ProdType <> '' OR PAmt <> 0);
