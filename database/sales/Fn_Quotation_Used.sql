-- What may still be changed on a contract line: 0 everything, 2 all but steel, sizes and quantity, 3 nothing.
-- A save writes the lines of state 0 anew under new ids, so every table that holds a line's id must be asked here.
CREATE FUNCTION Fn_Quotation_Used (@LineId BIGINT)
RETURNS INT
AS
BEGIN
    RETURN CASE
        WHEN EXISTS (SELECT 1 FROM DV_Delivery_Line WHERE LineId = @LineId)
          OR EXISTS (SELECT 1 FROM OP_Quotation_Line WHERE Id = @LineId AND IsActive = 0) THEN 3
        WHEN EXISTS (SELECT 1 FROM OE_Order_Complete WHERE LineId = @LineId)
          OR EXISTS (SELECT 1 FROM OE_KL_Complete WHERE LineId = @LineId)
          OR EXISTS (SELECT 1 FROM WM_Process_Data WHERE LineId = @LineId)
          OR EXISTS (SELECT 1 FROM QC_NG_Line WHERE LineId = @LineId)
          OR EXISTS (SELECT 1 FROM AP_ExProd_Line WHERE LineId = @LineId)
          OR EXISTS (SELECT 1 FROM Po_Purchase_Line WHERE LineId = @LineId)
          OR EXISTS (SELECT 1 FROM IV_Steel_On_Hand WHERE LineId = @LineId) THEN 2
        ELSE 0
    END;
END
