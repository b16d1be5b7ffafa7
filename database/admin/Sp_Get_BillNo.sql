-- Draws the next bill number: the prefix, yyMM (yyMMdd with @IsAddDay), '-' with @IsConnector, and a serial number of
-- at least four digits. A number is never given out twice, whatever the organisation or the kind of bill, because the
-- workflow finds a bill by its number alone.
CREATE PROCEDURE Sp_Get_BillNo
    @OrgId INT,
    @BillType NVARCHAR(50),
    @BillName NVARCHAR(50),
    @BillPrefix NVARCHAR(50),
    @IsAddDay BIT,
    @IsConnector BIT,
    @EmpId INT,
    @BillNumber NVARCHAR(20) OUTPUT
AS
BEGIN
    DECLARE @Tail NVARCHAR(7) = SUBSTRING(CONVERT(VARCHAR(8), GETDATE(), 112), 3, 4 + 2 * CAST(@IsAddDay AS INT))
        + CASE WHEN @IsConnector = 1 THEN '-' ELSE '' END;
    -- A number has at most 20 characters, so a very long prefix is cut to leave room for five digits.
    DECLARE @Stem NVARCHAR(20) = LEFT(LTRIM(RTRIM(ISNULL(@BillPrefix, ''))), 15 - LEN(@Tail)) + @Tail;
    DECLARE @Serial VARCHAR(10);

    BEGIN TRANSACTION;

    UPDATE SS_BillNo_List
    SET LastNo = LastNo + 1, BillType = @BillType, BillName = @BillName, OrgId = @OrgId, UpdateId = @EmpId,
        UpdateTime = GETDATE()
    WHERE Stem = @Stem;

    IF @@ROWCOUNT = 0
        INSERT INTO SS_BillNo_List (Stem, LastNo, BillType, BillName, OrgId, UpdateId)
        VALUES (@Stem, 1, @BillType, @BillName, @OrgId, @EmpId);

    SELECT @Serial = CAST(LastNo AS VARCHAR(10)) FROM SS_BillNo_List WHERE Stem = @Stem;
    IF LEN(@Serial) < 4
        SET @Serial = RIGHT('000' + @Serial, 4);
    IF LEN(@Stem + @Serial) > 20
        THROW 50000, '本期单号已用完，请联系管理员！', 1;
    SET @BillNumber = @Stem + @Serial;

    COMMIT TRANSACTION;
END
