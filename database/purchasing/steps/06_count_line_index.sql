DROP INDEX IX_IV_Count_Line_HeadId ON IV_Count_Line;
CREATE INDEX IX_IV_Count_Line_HeadId ON IV_Count_Line (HeadId, PieceId);
