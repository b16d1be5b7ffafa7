-- The numbers of the bills of one entry form on which the employee may decide; with @IsOverStep also those that have
-- not reached the employee's step yet. Only a bill's newest unfinished flow counts. A plain confirmation names nobody,
-- so it is listed for everybody.
CREATE FUNCTION Fn_Get_Confirm_BillNo (@FormClass NVARCHAR(100), @EmpCode NVARCHAR(20), @IsOverStep BIT)
RETURNS TABLE
AS
RETURN (
    SELECT F.FieldValue AS BillNo
    FROM SS_BillFlow_List F
    WHERE F.FormClass = @FormClass AND F.State = '启动'
        AND NOT EXISTS (
            SELECT 1
            FROM SS_BillFlow_List Newer
            WHERE Newer.FieldValue = F.FieldValue AND Newer.TableName = F.TableName AND Newer.Id > F.Id
                AND Newer.State = '启动')
        AND (F.FlowId = 0 OR EXISTS (
            SELECT 1
            FROM V_BillFlow_Decider D
            WHERE D.WFID = F.Id AND D.EmpCode = @EmpCode AND (D.StepsAhead = 0 OR @IsOverStep = 1)))
)
