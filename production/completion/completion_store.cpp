/*
 * Builds the SQL of both stages and passes submissions and cancellations to the server's
 * procedures. Statements are put together from fragments that share fixed aliases: H for the
 * contract head, L for its line, C for a booking and Done for the finished pieces. openLinesSql()
 * yields the rows that the user edits, and openLineOf() turns them into the values that the rules
 * work on. A submission runs in a fixed order: handOverLines() stores the rows under a GUID,
 * bookSubmission() books them, and updateContractStatuses() follows with the same GUID.
 */
#include "production/completion/completion_store.h"

namespace quvex::production {

namespace {

/// Nearly all of the history is approved. The "+" keeps a statement from starting at that index, not at the open lines.
constexpr auto IsApproved = "H.ApproveStatus + '' = '已审核'";

Conditions approvedContracts()
{
    return Conditions(IsApproved).add(isRunning("H"));
}

// The condition is placed inside the subquery and has to name its columns by L. EXISTS keeps a
// contract from appearing once per matching line.
Sql anyLine(const Sql &condition)
{
    return {"EXISTS (SELECT 1 FROM V_Order_Line L WHERE L.HeadId = H.Id AND :condition)", {{"condition", condition}}};
}

// The open pieces come after the finished ones, so their weight is the share that starts at that
// count: with 10 ordered and 4 finished, the share of 6 pieces from 4 on. Weight2 starts at 0 for
// lines charged by actual weight, which still have to be weighed, and at the theoretical weight
// for the others. A contract without a matching customer record keeps its lines, with empty label
// attributes.
Sql finishingLines(const Conditions &filter)
{
    return {R"(
        SELECT Lines.*, unQty AS Qty2, unWeight AS unWeight2, IIF(WtType = '实重', 0e0, unWeight) AS Weight2, :blanks
        FROM (
            SELECT :columns, L.ProdType, L.Thick, L.Width, L.Length, L.Chamfer, L.MouldNo, H.CustPo, H.IsLabel,
                   L.Attribute1, L.Attribute2, L.Attribute3, L.Attribute4, L.Attribute5, L.Attribute6, L.Attribute7,
                   C.Attribute1 AS AttriLabel1, C.Attribute2 AS AttriLabel2, C.Attribute3 AS AttriLabel3,
                   C.Attribute4 AS AttriLabel4, L.Qty - :finished AS unQty,
                   ROUND(L.Weight / L.Qty, H.WeightDigit) AS PieceWeight, L.Weight AS LineWeight, H.WeightDigit,
                   :finished AS WeighedBefore,
                   CAST(dbo.Fn_Share(L.Weight, :finished, L.Qty - :finished, L.Qty, H.WeightDigit) AS FLOAT) AS unWeight
            FROM OP_Quotation_Head H
            JOIN V_Order_Line L ON L.HeadId = H.Id
            :finishedPieces
            LEFT JOIN BS_Customer_List C ON C.Id = H.CustId
            WHERE :filter AND H.BookBy <> '' AND :unfinished) Lines)",
            {{"filter", filter},
             {"unfinished", isUnfinished()},
             {"finishedPieces", joinFinishedPieces()},
             {"finished", Sql(FinishedPieces)}}};
}

// Each level of the nesting names a value that the next one needs, since SQL cannot use an alias
// within the SELECT that defines it. With a Qty of 10, an NGQty of 2 and a cutQty of 7, unQty is
// 5. Unlike finishing, the share starts at 0, and WeighedBefore is 0 to make theoreticalWeight()
// follow the same rule when pieces are edited.
Sql cuttingLines(const Conditions &filter)
{
    return {R"(
        SELECT Lines.*, unQty AS Qty2, Weighed AS unWeight, Weighed AS unWeight2, Weighed AS Weight2, :blanks
        FROM (
            SELECT Cut.*, CAST(dbo.Fn_Share(LineWeight, 0, unQty, Qty, WeightDigit) AS FLOAT) AS Weighed
            FROM (
            SELECT :columns, L.Weight AS LineWeight, H.WeightDigit, 0 AS WeighedBefore,
                   L.Qty + ISNULL(L.NGQty, 0) - L.cutQty AS unQty,
                   ROUND(L.Weight / NULLIF(L.Qty, 0), 2) AS PieceWeight
            FROM OP_Quotation_Head H
            JOIN V_Order_Line L ON L.HeadId = H.Id
            WHERE :filter AND L.Id IN (SELECT LineId FROM OE_KL_Open) AND L.WtType = '毛重' AND L.Qty > 0) Cut) Lines
        WHERE unQty > 0)",
            {{"filter", filter}}};
}

} // namespace

// The statement that takes this in must have the booking as C, the line as L and the head as H. A
// line of 0 pieces passes NULL as its quantity instead of 0.
Sql completedWeight(Stage stage)
{
    // At the saw each batch is weighed by itself; finished pieces follow those finished before them.
    if (stage == Stage::Cutting)
        return "dbo.Fn_Share(L.Weight, 0, C.Qty, NULLIF(L.Qty, 0), H.WeightDigit)";
    // Id stands for the order of booking. For bookings of 3, 2 and 4 pieces on one line, the third
    // takes the share of 4 pieces starting at 5. The sum is formed at each reading, so removing an
    // earlier booking moves the shares of the later ones.
    return R"(dbo.Fn_Share(L.Weight, (SELECT ISNULL(SUM(E.Qty), 0) FROM OE_Order_Complete E
                                      WHERE E.LineId = C.LineId AND E.Id < C.Id),
                        C.Qty, NULLIF(L.Qty, 0), H.WeightDigit))";
}

// The alias becomes part of the SQL text itself. A status of NULL does not pass either, because
// NOT IN is then neither true nor false.
Sql isRunning(const QString &alias)
{
    return QString("%1.QuoStatus NOT IN ('已取消', '暂停', '已关闭')").arg(alias);
}

// Only lines in OE_Order_Open are summed, which spares adding up the whole history. For any other
// line Done.Qty is NULL and FinishedPieces reads 0 even if pieces were finished, so use this
// together with isUnfinished().
Sql joinFinishedPieces()
{
    return R"(
        LEFT JOIN (SELECT LineId, SUM(Qty) AS Qty FROM OE_Order_Complete
                   WHERE LineId IN (SELECT LineId FROM OE_Order_Open)
                   GROUP BY LineId) Done ON Done.LineId = L.Id)";
}

Sql isUnfinished()
{
    return "L.Id IN (SELECT LineId FROM OE_Order_Open)";
}

Sql hasUnfinishedLine(const Conditions &line)
{
    // Without a condition on the line, the open lines already know their contract and the join can
    // be left out.
    if (line.isEmpty())
        return "H.Id IN (SELECT HeadId FROM OE_Order_Open)";
    return {"H.Id IN (SELECT O.HeadId FROM OE_Order_Open O JOIN OP_Quotation_Line L ON L.Id = O.LineId WHERE :line)",
            {{"line", line}}};
}

// Finishing has no limit in time, while the saw looks back 60 days, counted from midnight of the
// server's current date.
Conditions contractsWithOpenLines(Stage stage)
{
    if (stage == Stage::Finishing)
        return approvedContracts().add(hasUnfinishedLine());
    // OE_KL_Open holds the lines by gross weight with pieces left to weigh (no line has 0 pieces). The "+" keeps the
    // statement from reading every line by its status.
    return approvedContracts()
        .add("H.BookTime >= DATEADD(DAY, -60, CAST(GETDATE() AS DATE))")
        .add("H.Id IN (SELECT HeadId FROM OP_Quotation_Line "
             "WHERE Id IN (SELECT LineId FROM OE_KL_Open) AND QuoStatus + '' <> '已取消')");
}

Conditions contractsToPickFrom(Stage stage)
{
    // finishingLines() asks for a BookBy as well; without it here, contracts would be offered
    // whose lines are never listed.
    if (stage == Stage::Finishing)
        return approvedContracts().add("H.BookBy <> ''").add(hasUnfinishedLine(Conditions("L.IsActive = 1")));
    return approvedContracts().add(anyLine("L.IsActive = 1 AND L.Qty > L.cutQty"));
}

// The filter is a copy, so the conditions added here do not reach the caller's. Those on L apply
// to the line itself, since a running contract can hold cancelled or paused lines.
Sql openLinesSql(Stage stage, Conditions filter)
{
    filter.add(IsApproved).add("L.IsActive = 1").add(isRunning("L"));
    const Sql columns = R"(
        H.QuoNumber, H.CustId, H.CustNumber, H.CustAliasName, H.ApproveTime, H.IsTax, H.Id AS OrderId, L.Id AS LineId,
        L.LineNo, L.SalesType, L.SteelCode, L.Size, L.ProdRemark, L.Qty, L.MPrice, L.WtType)";
    // The casts give these placeholders a column type, which a bare NULL or '' would leave to the
    // server. MergeTag must have room for the longest tag, 7 characters at present.
    const Sql blanks =
        "CAST(NULL AS FLOAT) AS DiffWeight, CAST(0 AS BIT) AS IsMerge, CAST('' AS NVARCHAR(10)) AS MergeTag";
    const Sql lines = stage == Stage::Cutting ? cuttingLines(filter) : finishingLines(filter);
    // `columns` and `blanks` are filled in here for either stage. The sorting uses names from the
    // outer result, so ApproveTime, OrderId and LineNo must remain among the columns.
    return lines.with({{"columns", columns}, {"blanks", blanks}}) + " ORDER BY ApproveTime DESC, OrderId DESC, LineNo";
}

// unQty and unWeight keep what was open when the list was loaded, while Qty2, unWeight2 and
// Weight2 follow the user's edits. That is how submitRefusal() can hold the typed pieces against
// the open ones.
OpenLine openLineOf(const DataRow &row)
{
    return {.customer = row.text("CustNumber"),
            .contract = row.text("QuoNumber"),
            .steel = row.text("SteelCode"),
            .weightType = row.text("WtType"),
            .taxed = row.flag("IsTax"),
            .materialPrice = row.number("MPrice"),
            .orderedPieces = row.integer("Qty"),
            .openPieces = row.integer("unQty"),
            .pieceWeight = row.number("PieceWeight"),
            .openWeight = row.number("unWeight"),
            .lineWeight = row.number("LineWeight"),
            .digits = row.integer("WeightDigit"),
            .weighedBefore = row.integer("WeighedBefore"),
            .pieces = row.integer("Qty2"),
            .theoreticalWeight = row.number("unWeight2"),
            .weight = row.number("Weight2"),
            .merged = row.flag("IsMerge")};
}

OpenLines openLinesOf(const std::vector<DataRow> &rows)
{
    OpenLines lines;
    std::ranges::transform(rows, std::back_inserter(lines), openLineOf);
    return lines;
}

void setWeightType(const DataRow &line, const QString &weightType, bool wholeContract)
{
    execute(updateSql("OP_Quotation_Line", {{"WtType", weightType}}, lineOrContract(line, wholeContract)));
}

// By HeadId the condition also covers lines of the contract that are not in the list. The column
// names carry no alias, so it suits a statement on OP_Quotation_Line alone.
Sql lineOrContract(const DataRow &line, bool wholeContract)
{
    return wholeContract ? Sql("HeadId = :id", {{"id", line.id("OrderId")}}) : byId(line.id("LineId"));
}

// A merged line sends its batch's full reading as MergeWeight and 0 as Weight. Two lines sharing a
// reading of 250 both carry 250, so the column must not be added up over a batch; MergeTag tells
// which lines belong together.
QString handOverLines(const std::vector<DataRow> &lines)
{
    std::vector<NamedValues> rows;
    for (const DataRow &line : lines) {
        const bool merged = line.flag("IsMerge");
        const double weight = line.number("Weight2");
        rows.push_back(line.values({"CustId", "QuoNumber", "LineNo", "LineId", "IsMerge"})
                       + NamedValues{{"QuoId", line.id("OrderId")},
                                     {"Qty", line.integer("Qty2")},
                                     {"Weight", merged ? 0 : weight},
                                     {"MergeWeight", merged ? weight : 0},
                                     {"MergeTag", line.text("MergeTag")}});
    }
    return handOver("OE_Order_Complete_Temp", rows, {{"Source", "PC"}});
}

// A refusal by the server comes back in the result, and the caller has to look at it before going
// on.
ProcedureResult bookSubmission(Stage stage, const QString &guid, bool verifyWeights)
{
    return callProcedure(stage == Stage::Cutting ? "Sp_KL_Complete" : "Sp_Order_Complete",
                         byMe({{"Guid", guid}, {"IsVerify", verifyWeights}}));
}

void updateContractStatuses(const QString &guid)
{
    execute("EXECUTE dbo.Sp_Complete_Status :guid", {{"guid", guid}});
}

// The inner query names Weight2, LLWeight2 and DeliveryNo so that the outer one can calculate with
// them. A merged booking shows its LLWeight as Weight2, any other its Weight. With Weight2 at 102
// and LLWeight2 at 100, DiffWeight is 2. CreateDate is the day as text, which lets the statistics
// group by day.
Sql completionsSql(Stage stage, const Conditions &filter)
{
    const bool cutting = stage == Stage::Cutting;
    return {R"(
        SELECT Booked.*, Weight2 - LLWeight2 AS DiffWeight, CAST(IIF(DeliveryNo = '', 0, 1) AS BIT) AS IsDelivery
        FROM (
            SELECT C.Id, C.QuoId, C.QuoNumber, C.LineNo, C.Qty, C.Weight, C.IsMerge, C.MergeWeight, C.Source,
                   C.CreateBy, C.CreateTime, CONVERT(CHAR(10), C.CreateTime, 23) AS CreateDate,
                   :deliveryNo AS DeliveryNo,
                   H.CustNumber, H.CustName, H.CustAliasName, H.BookTime, L.WtType, L.SalesType, L.SteelCode,
                   dbo.Fn_GetSizeStr(L.SalesType, L.IsRing, L.Thick, L.Width, L.Length, 1, 0) AS Size,
                   dbo.Fn_GetSizeFlag(L.Id) AS SizeFlag, IIF(C.IsMerge = 1, C.LLWeight, C.Weight) AS Weight2,
                   :theoretical AS LLWeight2
            FROM :table C
            JOIN OP_Quotation_Head H ON H.Id = C.QuoId
            JOIN OP_Quotation_Line L ON L.Id = C.LineId
            WHERE :filter) Booked
        ORDER BY CreateTime DESC, Id)",
            {{"table", Sql(cutting ? "OE_KL_Complete" : "OE_Order_Complete")},
             {"deliveryNo", Sql(cutting ? "dbo.Fn_KL_DeliveryNo(C.LineId, C.CreateTime)" : "C.DeliveryNo")},
             {"theoretical", completedWeight(stage)},
             {"filter", filter}}};
}

// Id names the booking and QuoId its contract; both are sent either way, and IsAll tells the
// procedure which is meant.
ProcedureResult cancelCompletion(Stage stage, const DataRow &completion, bool wholeContract)
{
    return callProcedure(stage == Stage::Cutting ? "Sp_KLComplete_Cancel" : "Sp_Complete_Cancel",
                         byMe(completion.values({"Id", "QuoId"}) + NamedValues{{"IsAll", wholeContract}}));
}

} // namespace quvex::production
