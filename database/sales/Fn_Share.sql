-- The part of a line's @Total that falls to @Qty pieces, when @Before of its @Whole pieces went earlier: @Total × @Qty
-- ÷ @Whole, rounded once. The running total is rounded, not the part, so that the parts add up to the total. Weights of
-- completions, deliveries, defects and labels are parts by this rule, as the client's partWeight() is.
CREATE FUNCTION Fn_Share (@Total DECIMAL(15, 4), @Before INT, @Qty INT, @Whole INT, @Digits INT)
RETURNS DECIMAL(15, 4)
AS
BEGIN
    RETURN IIF(@Before + @Qty = @Whole, @Total, ROUND(@Total * (@Before + @Qty) / @Whole, @Digits))
        - ROUND(@Total * @Before / @Whole, @Digits);
END
