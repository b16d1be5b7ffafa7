-- One of three sizes by rank: 3 is the largest, 2 the middle one and 1 the smallest.
CREATE FUNCTION Fn_GetMaxSize (@Thick DECIMAL(12, 2), @Width DECIMAL(12, 2), @Length DECIMAL(12, 2), @Rank INT)
RETURNS DECIMAL(12, 2)
AS
BEGIN
    DECLARE @Largest DECIMAL(12, 2) = IIF(@Thick > @Width, @Thick, @Width);
    DECLARE @Smallest DECIMAL(12, 2) = IIF(@Thick < @Width, @Thick, @Width);
    IF @Length > @Largest SET @Largest = @Length;
    IF @Length < @Smallest SET @Smallest = @Length;

    RETURN CASE @Rank
        WHEN 3 THEN @Largest
        WHEN 2 THEN @Thick + @Width + @Length - @Largest - @Smallest
        WHEN 1 THEN @Smallest
        ELSE 0
    END;
END
