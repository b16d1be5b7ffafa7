/*
 * Builds the SQL of the piece-work windows and runs their changes. The functions that return Sql
 * only describe a query, which the calling window opens; the others reach the database themselves
 * when called. Values travel as named parameters, and optional conditions are gathered in
 * Conditions and placed at :filter. Pay is not worked out in SQL here but by payFor, whose result
 * is stored beside the rates it came from.
 */
#include "production/piecework/piecework_store.h"

namespace quvex::production {

namespace {

// A condition on the alias A, so the query that uses it must give that name to a table with a
// DeptId.
Sql withinDepartment(qint64 id)
{
    return {"A.DeptId IN (SELECT * FROM dbo.Fn_Child_Ids_for_Dept(:id))", {{"id", id}}};
}

} // namespace

Sql employeesWithDefaultSql(qint64 processId, qint64 departmentId)
{
    // The count is cast to BIT, so one default or several both read as ticked. Department 0 adds
    // no condition and leaves the whole list.
    return {
        R"(
        SELECT A.Id, A.EmpCode, A.EmpName, B.DeptName, A.Sex, A.Position,
               CAST((SELECT COUNT(*) FROM WM_Process_Default WHERE ProcessId = :process AND EmpId = A.Id) AS BIT)
                   AS IsSelect
        FROM BS_Employee_List A
        LEFT JOIN BS_Dept_List B ON B.Id = A.DeptId
        WHERE :filter
        ORDER BY A.Id)",
        {{"process", processId}, {"filter", Conditions().addIf(departmentId != 0, withinDepartment(departmentId))}}};
}

void replaceDefaults(const DataRow &process, const std::vector<DataRow> &shown, const std::vector<DataRow> &ticked)
{
    std::vector<NamedValues> defaults;
    for (const DataRow &employee : ticked)
        defaults.push_back({{"EmpId", employee.id()}});
    SqlBatch batch;
    // The delete reaches no further than the employees shown. With a list narrowed to one
    // department, the defaults of people elsewhere stay as they are, while someone shown but no
    // longer ticked loses theirs.
    batch.add("DELETE FROM WM_Process_Default WHERE ProcessId = :process AND EmpId IN (:shown)",
              {{"process", process.id()}, {"shown", idsOf(shown)}});
    // Runs after the delete within the batch; the other way round, the new rows would be deleted
    // again.
    batch.insertRows("WM_Process_Default", defaults,
                     created({{"ProcessId", process.id()}, {"ProcessCode", process.value("ProcessCode")}}));
    batch.run();
}

Sql employeeLabelsSql(const QString &code, std::optional<qint64> departmentId)
{
    // No department is std::nullopt here, unlike the 0 of employeesWithDefaultSql. The argument is
    // evaluated even when addIf drops it, hence value_or, as value would throw on an empty
    // optional.
    return {R"(
        SELECT A.Id, A.EmpCode, A.EmpName, A.Position, B.DeptName
        FROM BS_Employee_List A
        LEFT JOIN BS_Dept_List B ON B.Id = A.DeptId
        WHERE :filter
        ORDER BY A.Id)",
            {{"filter", Conditions("A.IsResign = 0 AND A.OrgId = :myOrgId")
                            .equals("A.EmpCode", code)
                            .addIf(departmentId.has_value(), withinDepartment(departmentId.value_or(0)))}}};
}

Sql machineLabelsSql(const QString &number, const QString &type)
{
    return {"SELECT * FROM WM_Machine_List WHERE :filter ORDER BY Id",
            {{"filter", Conditions("OrgId = :myOrgId").equals("MachineType", type).equals("MachineNo", number)}}};
}

Sql processLabelsSql(const QString &name)
{
    return {"SELECT * FROM WM_Process_List WHERE :filter ORDER BY Id",
            {{"filter", Conditions("OrgId = :myOrgId").equals("ProcessName", name)}}};
}

Sql scansSql(const ScanFilter &filter)
{
    Sql period = Conditions().days("A.ScanTime", filter.first, filter.last);
    // A scan belongs to its SalaryDate, and to its ScanTime only while it has none. Scanned on 30
    // April with a SalaryDate of 1 May, it is found under May and not under April.
    if (filter.byPerformanceDate)
        period =
            Sql("((:performed) OR (A.SalaryDate IS NULL AND :scanned))",
                {{"performed", Conditions().days("A.SalaryDate", filter.first, filter.last)}, {"scanned", period}});
    // The left joins keep scans whose order or line is not found. Size is then an empty text, as
    // the IIF asks for a size only when there is a line.
    return {R"(
        SELECT A.*, B.CustNumber, B.CustName, B.CustAliasName, C.SteelCode, C.SalesType, C.ProdType,
               CONVERT(CHAR(7), A.SalaryDate, 20) AS ScanMonth,
               IIF(C.Id IS NULL, '', dbo.Fn_GetSizeStr(C.SalesType, C.IsRing, C.Thick, C.Width, C.Length, 1, 0)) AS Size
        FROM WM_Process_Data A
        LEFT JOIN OP_Quotation_Head B ON B.QuoNumber = A.OrderNo
        LEFT JOIN OP_Quotation_Line C ON C.Id = A.LineId
        WHERE :filter
        ORDER BY A.ScanTime DESC)",
            {{"filter", Conditions(period)
                            .equals("B.CustNumber", filter.customerNumber)
                            .contains("A.OrderNo", filter.partOfContractNumber)}}};
}

void repriceScan(const DataRow &scan, const PieceRates &rates)
{
    // The quantities come from the row as the caller loaded it; they are not read again before the
    // pay is computed.
    const Work work{scan.integer("Qty"), scan.number("Weight"), scan.number("Area")};
    // Rates and Salary go into one update, so a stored pay matches the rates beside it. When the
    // row is gone, requireChange refuses with the message given.
    SqlBatch()
        .updateRow("WM_Process_Data", scan.id(),
                   {{"QtyPrice", rates.perPiece},
                    {"WtPrice", rates.perKilogram},
                    {"AreaPrice", rates.perArea},
                    {"MachineFactor", rates.machineFactor},
                    {"SteelFactor", rates.steelFactor},
                    {"ProdFactor", rates.processingFactor},
                    {"Salary", payFor(work, rates)}})
        .requireChange("此扫描数据已被取消，请刷新重试 ...")
        .run();
}

ProcedureResult cancelScan(qint64 id)
{
    return callProcedure("Sp_Process_Cancel", byMe({{"Id", id}, {"Source", "PC"}}));
}

Rows monthlyPerformance(const QString &month)
{
    return query("EXEC Sp_WMMonth_Report :month", {{"month", month}});
}

} // namespace quvex::production
