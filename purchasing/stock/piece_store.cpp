/*
 * Reads and changes the register of pieces. Conditions built from a receipt line are used twice:
 * the refusal functions evaluate them alone for an early answer, and the batches that write
 * require them again. A piece that leaves the stock keeps its row with IsActive = 0, and a piece
 * for an order has IsOrder = 1, so the queries tell stock, order issues and steel issues apart by
 * these two flags. The shared IVId leads from a piece to its receipt line and to its relatives.
 */
#include "purchasing/stock/piece_store.h"

#include "shell/session/session.h"

namespace quvex::purchasing {

namespace {

constexpr char UsedCannotCorrect[] = "库存已被使用，不可修改！";
constexpr char GoneCannotCorrect[] = "库存信息不唯一，不可修改！";
constexpr char UsedCannotCancel[] = "库存已被使用，不可取消！";

Sql piecesOf(const DataRow &line)
{
    return {"IVId = :id", {{"id", line.id()}}};
}

/// Nothing has been cut from the line's piece.
Sql isUncut(const DataRow &line)
{
    // Inactive rows count too. One row means uncut, two or more mean that pieces were split off,
    // and none fails as well. A piece issued by difference keeps its single row, so being in stock
    // needs the separate test isOnHand.
    return "(SELECT COUNT(*) FROM IV_Steel_On_Hand WHERE " + piecesOf(line) + ") = 1";
}

Sql isOnHand(const DataRow &line)
{
    return "EXISTS (SELECT 1 FROM IV_Steel_On_Hand WHERE IsActive = 1 AND " + piecesOf(line) + ")";
}

bool holds(const Sql &condition)
{
    // Without a table the SELECT gives one row when the condition is true, and none when it is
    // false or unknown because of a NULL.
    return QueryHasRows("SELECT 1 WHERE " + condition);
}

Sql correctPayable(const DataRow &line)
{
    return {"EXEC Sp_IV_In_Payable :id, :myEmpId, :myEmpName", {{"id", line.id("HeadId")}}};
}

/// Over the pieces P.
Conditions inFamilyOf(const IssueFilter &filter)
{
    // Searches the whole family instead of P alone, so an order issue is found by the number of
    // the material it came from. Each part has its own EXISTS, so two different pieces may satisfy
    // them. `column` is joined into the text and must stay a literal; the user's input goes in as
    // a parameter.
    const auto somePiece = [](const QString &column, const QString &part) {
        return Sql("EXISTS (SELECT 1 FROM IV_Steel_On_Hand WHERE IVId = P.IVId AND " + column + " LIKE :part)",
                   {{"part", containing(part)}});
    };
    return Conditions()
        .addIf(!filter.ivNumber.isEmpty(), somePiece("IVNumber", filter.ivNumber))
        .addIf(!filter.orderNo.isEmpty(), somePiece("OrderNo", filter.orderNo));
}

} // namespace

Sql receivedLines(QDate first, QDate last)
{
    // L.* supplies the Id and HeadId that the functions taking a `line` use. It also brings the
    // line's own Remark, so the steel's remark needs another name.
    return {R"(
        SELECT L.*, H.BillNo, H.InType, H.InDate, H.Po, H.CreateBy, H.CreateTime, S.SupNumber, S.SupName,
               G.Remark AS SteelRemark, dbo.Fn_GetSizeStr('', 0, L.Thick, L.Width, L.Length, 0, 0) AS Size
        FROM IV_Steel_In_Head H
        JOIN IV_Steel_In_Line L ON L.HeadId = H.Id
        LEFT JOIN BS_Supplier_List S ON S.Id = H.SupId
        LEFT JOIN BS_Steel_List G ON G.Id = L.SteelId
        WHERE :filter
        ORDER BY H.InDate, H.Id, L.SortNo)",
            {{"filter", Conditions("H.ApproveStatus = '已审核'").days("H.InDate", first, last)}}};
}

QString correctionRefusal(const DataRow &line)
{
    return !holds(isUncut(line)) ? UsedCannotCorrect : !holds(isOnHand(line)) ? GoneCannotCorrect : "";
}

QString cancellationRefusal(const DataRow &line)
{
    return holds(isUncut(line)) ? "" : UsedCannotCancel;
}

void correctReceivedPiece(const DataRow &line, const NamedValues &ofBoth, const NamedValues &ofLine)
{
    // The requirements come first, since the piece may have been cut while the user was typing.
    // ThWeight needs a statement of its own after updateRow, because an UPDATE computes from the
    // column values before it. Width 0 means round: 50 x 0 x 1000 is weighed as 圆料, 50 x 80 x 1000
    // as 方料.
    SqlBatch()
        .require(isUncut(line), UsedCannotCorrect)
        .require(isOnHand(line), GoneCannotCorrect)
        .updateRow("IV_Steel_In_Line", line.id(), ofBoth + ofLine)
        .add(R"(
            UPDATE IV_Steel_In_Line
            SET ThWeight = dbo.Fn_GetWeight(SteelId, IIF(Width = 0, '圆料', '方料'), Thick, Width, Length, '标准')
            WHERE Id = :id)",
             {{"id", line.id()}})
        .add(updateSql("IV_Steel_On_Hand", updated(ofBoth), piecesOf(line)))
        .add(correctPayable(line))
        .run();
}

void cancelReceivedPiece(const DataRow &line)
{
    // Replaces the line's Remark and is also written to the piece's UpdateBy, a column that
    // steelIssues returns for inactive pieces.
    const QString mark = session().empName + "取消";
    SqlBatch()
        .require(isUncut(line), UsedCannotCancel)
        .updateRow("IV_Steel_In_Line", line.id(), {{"Remark", mark}, {"IsCancelled", true}})
        .add(updateSql("IV_Steel_On_Hand", updated({{"IsActive", false}}) + NamedValues{{"UpdateBy", mark}},
                       piecesOf(line)))
        .add(correctPayable(line))
        .run();
}

Sql piecesOnHand(const QString &steelCode, const QString &shapeType)
{
    // The price comes from the receipt line even for a cut piece, but Amt uses the piece's own
    // weight: 5.25 times 100.333 is 526.74825 and becomes 526.75.
    return {R"(
        SELECT P.Id, P.SteelId, P.SteelCode, P.Thick, P.Width, P.Length, P.Qty, P.Weight, P.Store, P.Stock, P.IVNumber,
               P.CreateTime, dbo.Fn_GetSizeStr('', 0, P.Thick, P.Width, P.Length, 0, 0) AS Size,
               L.SteelType, L.Stove, L.Hardness, L.Flaw, L.Production, L.Price, L.Polishing, G.Remark AS SteelRemark,
               CAST(L.Price * P.Weight AS DECIMAL(18, 2)) AS Amt
        FROM IV_Steel_On_Hand P
        LEFT JOIN IV_Steel_In_Line L ON L.Id = P.IVId
        LEFT JOIN BS_Steel_List G ON G.Id = P.SteelId
        WHERE P.IsActive = 1 AND P.IsOrder = 0 AND :filter
        ORDER BY P.SteelCode, P.Id)",
            {{"filter", Conditions().equals("P.SteelCode", steelCode).equals("L.SteelType", shapeType)}}};
}

Sql shapeTypesOnHand()
{
    return R"(
        SELECT DISTINCT L.SteelType
        FROM IV_Steel_On_Hand P JOIN IV_Steel_In_Line L ON L.Id = P.IVId
        WHERE P.IsActive = 1 AND L.SteelType <> '')";
}

void issueByDifference(qint64 pieceId)
{
    // With IsActive = 1 in the condition, a second issue of the same piece changes no row, and
    // requireChange turns that into a refusal instead of a silent success.
    SqlBatch()
        .add(updateSql("IV_Steel_On_Hand", updated({{"IsActive", false}}), byId(pieceId) + " AND IsActive = 1"))
        .requireChange("此材料已不在库，请刷新重试 ...")
        .run();
}

Sql orderIssues(const IssueFilter &filter)
{
    return {R"(
        SELECT P.Id, P.IVId, P.ParentId, P.OrderNo, P.LineNo, L.SteelId, L.SteelCode,
               dbo.Fn_GetSizeStr(L.SalesType, L.IsRing, L.Thick, L.Width, L.Length, 0, 0) AS Size, P.Qty, P.Weight,
               H.CustNumber, H.CustAliasName, P.CreateBy, P.CreateTime
        FROM IV_Steel_On_Hand P
        LEFT JOIN OP_Quotation_Line L ON L.Id = P.LineId
        LEFT JOIN OP_Quotation_Head H ON H.Id = L.HeadId
        WHERE P.IsOrder = 1 AND :filter
        ORDER BY P.CreateTime, P.Id)",
            {{"filter", inFamilyOf(filter).days("P.CreateTime", filter.first, filter.last)}}};
}

Sql steelIssues(const IssueFilter &filter)
{
    // Filtered by UpdateTime, because this issue is an existing row made inactive, while
    // orderIssues goes by CreateTime. An OutQty other than 0 wins: OutQty 2 with Qty 5 gives 2,
    // OutQty 0 with Qty 5 gives 5.
    return {R"(
        SELECT P.Id, P.IVId, P.ParentId, P.IVNumber, P.SteelId, P.SteelCode, P.Store,
               dbo.Fn_GetSizeStr('', 0, P.Thick, P.Width, P.Length, 0, 0) AS Size,
               IIF(P.OutQty <> 0, P.OutQty, P.Qty) AS Qty, P.Weight, P.UpdateBy, P.UpdateTime
        FROM IV_Steel_On_Hand P
        WHERE P.IsActive = 0 AND P.IsOrder = 0 AND :filter
        ORDER BY P.UpdateTime, P.Id)",
            {{"filter", inFamilyOf(filter).days("P.UpdateTime", filter.first, filter.last)}}};
}

Sql pieceFamily(qint64 ivId)
{
    return {R"(
        SELECT P.Id, P.ParentId, IIF(P.IsOrder = 1, CONCAT(P.OrderNo, '-', P.LineNo), P.IVNumber) AS Content,
               L.Stove, P.SteelCode, dbo.Fn_GetSizeStr('', 0, P.Thick, P.Width, P.Length, 0, 0) AS Size,
               P.Qty, P.Weight, P.Store + IIF(P.Stock <> '', '(' + P.Stock + ')', '') AS Store,
               IIF(P.IsOrder = 1, '', L.Production) AS Production,
               IIF(P.UpdateBy <> '', P.UpdateBy, P.CreateBy) AS MakeBy,
               IIF(P.UpdateBy <> '', P.UpdateTime, P.CreateTime) AS MakeTime
        FROM IV_Steel_On_Hand P
        LEFT JOIN IV_Steel_In_Line L ON L.Id = P.IVId
        WHERE P.IVId = :id
        ORDER BY P.Id)",
            {{"id", ivId}}};
}

ProcedureResult cancelIssue(qint64 pieceId, const QString &reason)
{
    return callProcedure("Sp_Order_Out_Cancel", byMe({{"HandId", pieceId}, {"Remark", reason}}));
}

void addCountTask(const NamedValues &task)
{
    SqlBatch batch;
    const Sql headId = batch.insertRow("IV_Count_Head", created(task));
    // Keeps the highest piece id at this moment, or 0 while the register is empty. headId stands
    // for the row inserted just before, so this and the next statement must stay behind it in the
    // batch.
    batch.add(
        "UPDATE IV_Count_Head SET LastPieceId = (SELECT ISNULL(MAX(Id), 0) FROM IV_Steel_On_Hand) WHERE Id = :headId",
        {{"headId", headId}});
    // Copies the pieces, so later changes to the stock leave the list as it was. The task's store
    // and steel code do not narrow the choice.
    batch.add(R"(
        INSERT INTO IV_Count_Line (
            HeadId, PieceId, IVId, ParentId, SteelId, SteelCode, Thick, Width, Length, Qty, Weight, Production, Store,
            Stock, IVNumber, Flag, CreateId, CreateBy)
        SELECT :headId, Id, IVId, ParentId, SteelId, SteelCode, Thick, Width, Length, Qty, Weight, Production, Store,
               Stock, IVNumber, '亏', :myEmpId, :myEmpName
        FROM IV_Steel_On_Hand
        WHERE IsActive = 1
        ORDER BY Id)",
              {{"headId", headId}});
    batch.run();
}

} // namespace quvex::purchasing
