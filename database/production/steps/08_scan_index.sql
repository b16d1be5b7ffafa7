DROP INDEX IX_WM_Process_Data_LineId ON WM_Process_Data;
CREATE INDEX IX_WM_Process_Data_LineId ON WM_Process_Data (LineId, ScanTime, Id);
