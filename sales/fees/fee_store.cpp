/*
 * Reads and writes fees in four tables: the items of contract lines, those of delivery lines, the
 * staged items of lines in the contract editor, and the fees of a whole contract. Writing always
 * replaces the owner's whole set by a delete followed by inserts in one batch. Line items share
 * one set of columns and differ in table and owner, so readItems and replaceItems serve them all.
 */
#include "sales/fees/fee_store.h"

#include "admin/bills/bill_lines.h"

namespace quvex::sales {

namespace {

// Rows here belong to a line's Guid, not to its Id.
constexpr char StagedTable[] = "OP_Quotation_Line_Temp";

QString itemTable(FeeKind kind)
{
    return kind == FeeKind::Quotation ? "OP_Quotation_Line_Item" : "DV_Delivery_Line_Item";
}

/// `owner` is the column that says whose they are, with its value.
Sql ownedBy(const NamedValue &owner)
{
    // The value may itself be an SQL expression, as replaceLineFees does with its subquery for the
    // Guid.
    return {quotedName(owner.first) + " = :owner", {{"owner", owner.second}}};
}

Rows readItems(const QString &table, const NamedValue &owner)
{
    return query("SELECT Item, ItemDesc, Qty, Price, Unit, Amt FROM :table WHERE :owned ORDER BY Id",
                 {{"table", Sql(table)}, {"owned", ownedBy(owner)}});
}

// Adds to the batch without running it, so a caller can combine several replacements. With no fees
// only the delete has an effect, which is how removing the last fee is stored.
void replaceItems(SqlBatch &batch, const QString &table, const NamedValue &owner, const MemoryTable &fees)
{
    std::vector<NamedValues> rows;
    for (const DataRow &fee : fees)
        rows.push_back(admin::storedValues(fee, {"Item", "ItemDesc", "Qty", "Price", "Unit", "Amt"}));
    batch.add(deleteSql(table, ownedBy(owner))).insertRows(table, rows, {owner});
}

} // namespace

Rows readLineFees(qint64 lineId, FeeKind kind)
{
    return readItems(itemTable(kind), {"LineId", lineId});
}

Rows readStagedFees(const QString &lineGuid)
{
    return readItems(StagedTable, {"Guid", lineGuid});
}

// Names ItemName as Item, so that the fee dialog and the fee rules can treat these rows like line
// items.
Sql contractFeesSql(const Sql &headId)
{
    return {R"(
        SELECT Id, ItemName AS Item, Qty, Price, Unit, Weight, Amt, Remark
        FROM OP_Quotation_Line2 WHERE HeadId = :headId ORDER BY Id)",
            {{"headId", headId}}};
}

Rows readContractFees(qint64 headId)
{
    return query(contractFeesSql(Sql::value("id", headId)));
}

// The amount goes into both MAmt and LineAmt, so a fee counts in the sums of both columns.
NamedValues feeAsLine(const DataRow &fee)
{
    return fee.values({"Id", "Qty", "Weight", "Remark"})
           + NamedValues{{"SalesType", fee.value("Item")},
                         {"MPrice", fee.value("Price")},
                         {"MUnit", fee.value("Unit")},
                         {"MAmt", fee.value("Amt")},
                         {"LineAmt", fee.value("Amt")}};
}

void replaceLineFees(qint64 lineId, FeeKind kind, const MemoryTable &fees)
{
    SqlBatch batch;
    replaceItems(batch, itemTable(kind), {"LineId", lineId}, fees);
    // Delivery lines skip this step: the staged rows are tied to contract lines.
    if (kind == FeeKind::Quotation) {
        // The editor's next save rebuilds the items from the staged rows, which would bring the old ones back.
        const Sql guid("(SELECT Guid FROM OP_Quotation_Line WHERE Id = :lineId)", {{"lineId", lineId}});
        // The subquery is null when the line no longer exists or has no Guid, and the condition
        // then fails.
        batch.require(guid + " IS NOT NULL", "此合同状态已改变,请刷新重试...");
        replaceItems(batch, StagedTable, {"Guid", guid}, fees);
    }
    batch.run();
}

// The caller runs the batch. A line with an empty table loses its staged rows, while a line absent
// from `unsaved` is left alone.
void replaceStagedFees(SqlBatch &batch, const UnsavedFees &unsaved)
{
    for (const auto &[lineGuid, fees] : unsaved)
        replaceItems(batch, StagedTable, {"Guid", lineGuid}, fees);
}

void replaceContractFees(qint64 headId, const MemoryTable &fees)
{
    std::vector<NamedValues> rows;
    // The table calls the name ItemName where the dialog has Item, so it is added separately from
    // the fields that keep their names.
    for (const DataRow &fee : fees)
        rows.push_back(admin::storedValues(fee, {"Qty", "Price", "Weight", "Unit", "Amt", "Remark"})
                       + NamedValues{{"ItemName", fee.text("Item")}});
    const NamedValue owner{"HeadId", headId};
    SqlBatch()
        .add(deleteSql("OP_Quotation_Line2", ownedBy(owner)))
        .insertRows("OP_Quotation_Line2", rows, updated({owner}))
        .run();
}

// DATEDIFF counts month boundaries, not full months: a contract made on 1 January still counts on
// 31 January of the next year.
QStringList recentLineFeeNames()
{
    return queryTexts(R"(
        SELECT DISTINCT I.Item
        FROM OP_Quotation_Line_Item I
        JOIN OP_Quotation_Line L ON L.Id = I.LineId
        JOIN OP_Quotation_Head H ON H.Id = L.HeadId
        WHERE DATEDIFF(MONTH, H.CreateTime, GETDATE()) <= 12)");
}

// Counted by month boundaries too: a contract made on 1 January still counts on 31 July.
QStringList recentContractFeeNames()
{
    return queryTexts(R"(
        SELECT DISTINCT F.ItemName
        FROM OP_Quotation_Line2 F
        JOIN OP_Quotation_Head H ON H.Id = F.HeadId
        WHERE DATEDIFF(MONTH, H.CreateTime, GETDATE()) <= 6)");
}

} // namespace quvex::sales
