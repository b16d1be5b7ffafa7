/*
 * Holds the SQL of sales contracts: reading lines and fees, saving and deleting them, and the
 * checks and procedures around booking. Functions that take an SqlBatch only add statements to it,
 * which take effect when the caller runs the batch; the others go to the database at once.
 * Fn_Quotation_Used() gives a line's state, and the writing statements ask it again, because the
 * state may have changed since the editor read it.
 */
#include "sales/contract/contract_store.h"

#include "admin/bills/bill_state.h"
#include "sales/dialogs/op_quotation_cancel_type.h"
#include "sales/fees/fee_store.h"
#include "sales/lines/contract_line.h"
#include "shell/session/session.h"

namespace quvex::sales {

namespace {

const QString LineTable = "OP_Quotation_Line";

// A head whose Guid is NULL or empty matches whatever stamp is given. Otherwise the stamp must be
// equal: stored 'a' against 'b' finds no row, which means that the contract was changed elsewhere.
Sql atVersion(qint64 contractId, const QString &stamp)
{
    return {"SELECT 1 FROM OP_Quotation_Head WHERE Id = :id AND ISNULL(Guid, '') IN ('', :stamp)",
            {{"id", contractId}, {"stamp", stamp}}};
}

} // namespace

// NULLIF turns a quantity of 0 into NULL, so PieceWeight is NULL there instead of a division by
// zero. A weight of 10 for 3 pieces gives 3.33.
const QString ContractLinesSql = R"(
    SELECT L.*, S.SteelNo, ROUND(L.Weight / NULLIF(L.Qty, 0), 2) AS PieceWeight, dbo.Fn_Quotation_Used(L.Id) AS State
    FROM OP_Quotation_Line L
    LEFT JOIN BS_Steel_List S ON S.Id = L.SteelId
    WHERE L.HeadId = :id
    ORDER BY L.LineNo)";

// Gives fees the shape of lines, so that they fit into the same table. They are Locked, which
// closes them to typing, and their Id is that of the fee and not of a line.
std::vector<NamedValues> feeRows(const Rows &fees, const Charge &charge)
{
    std::vector<NamedValues> rows;
    // The charge decides which price, unit and amount columns are filled. It is compared with
    // Material by address, so a caller must pass that object itself; a copy would put the remark
    // into ProdRemark.
    for (const DataRow &fee : fees)
        rows.push_back({{"Id", fee.id()},
                        {"LineNo", FeeLineNo},
                        {"State", int(LineState::Locked)},
                        {"SteelCode", fee.value("Item")},
                        {"Qty", fee.integer("Qty")},
                        {"Weight", fee.value("Weight")},
                        {charge.price, fee.value("Price")},
                        {charge.unit, fee.value("Unit")},
                        {charge.amount, fee.value("Amt")},
                        {"LineAmt", fee.value("Amt")},
                        {&charge == &Material ? "Remark" : "ProdRemark", fee.value("Remark")}});
    return rows;
}

bool isCustomer(qint64 id, const QString &number)
{
    return QueryHasRows("SELECT 1 FROM BS_Customer_List WHERE Id = :id AND CustNumber = :number",
                        {{"id", id}, {"number", number}});
}

QStringList customersOfFinishedPieces(const QString &contractNumber)
{
    return queryTexts("SELECT DISTINCT CustId FROM OE_Order_Complete WHERE QuoNumber = :number",
                      {{"number", contractNumber}});
}

bool isCurrentVersion(qint64 contractId, const QString &stamp)
{
    return QueryHasRows(atVersion(contractId, stamp));
}

// The same test as isCurrentVersion(), but made when the batch runs, so a change that comes
// between an earlier check and the save is still noticed.
void requireCurrentVersion(SqlBatch &batch, qint64 contractId, const QString &stamp)
{
    batch.require("EXISTS (" + atVersion(contractId, stamp) + ")", ChangedElsewhere);
}

void insertContractLines(SqlBatch &batch, const Sql &headId, RowSet lines)
{
    batch.add(insertRowsSql(LineTable, std::move(lines), {{"HeadId", headId}}));
}

// The workshop goes on while the clerk edits, so a line may have come into use, or out of it, since it was read. The
// first must not be stored twice, and the second must not be lost.
void rewriteContractLines(SqlBatch &batch, qint64 contractId, const LineChanges &changes)
{
    const NamedValues values = {{"id", contractId}, {"kept", changes.keptIds}};
    batch.add(R"(
        DECLARE @Unused TABLE (Id BIGINT PRIMARY KEY);
        INSERT INTO @Unused (Id)
        SELECT Id FROM OP_Quotation_Line WHERE HeadId = :id AND Id NOT IN (:kept) AND dbo.Fn_Quotation_Used(Id) = 0;
        DELETE FROM OP_Quotation_Line_Item WHERE LineId IN (SELECT Id FROM @Unused);
        DELETE FROM OP_Quotation_Line WHERE Id IN (SELECT Id FROM @Unused);
        DECLARE @LastKept BIGINT = (SELECT MAX(Id) FROM OP_Quotation_Line WHERE HeadId = :id))",
              values);
    insertContractLines(batch, Sql(":id", values), changes.written);
    // Only rows inserted above have an Id beyond @LastKept. If no old line was left, @LastKept is
    // NULL, the comparison is not true for any row, and nothing is deleted. Rows with an empty
    // Guid are not taken for duplicates.
    batch.add(R"(
        DELETE FROM OP_Quotation_Line
        WHERE HeadId = :id AND Id > @LastKept AND Guid <> ''
          AND Guid IN (SELECT Guid FROM OP_Quotation_Line WHERE HeadId = :id AND Id <= @LastKept))",
              values);

    for (const auto &[id, columns] : changes.updated) {
        // A line that has become locked since it was read matches no row and keeps its stored
        // values.
        const Sql stillOpen("Id = :id AND dbo.Fn_Quotation_Used(Id) <> :locked",
                            {{"id", id}, {"locked", int(LineState::Locked)}});
        batch.add(updateSql(LineTable, columns, stillOpen));
    }
}

void applyStagedFees(SqlBatch &batch, const Sql &contractNumber)
{
    batch.add("EXEC Sp_Quotation_OtherAmt :number", {{"number", contractNumber}});
}

void deriveStatus(SqlBatch &batch, qint64 contractId)
{
    batch.add("EXEC Sp_Quotation_Status :id", {{"id", contractId}});
}

// Deletes at once, ahead of any save. The state is read a single time, so the deletion and the
// answer rest on the same value.
bool deleteUnusedLine(qint64 contractId, qint64 lineId)
{
    SqlBatch batch;
    batch.add(R"(
        DECLARE @State INT = dbo.Fn_Quotation_Used(:line);
        IF @State = 0
        BEGIN
            DELETE FROM OP_Quotation_Line_Item WHERE LineId = :line;
            DELETE FROM OP_Quotation_Line WHERE Id = :line AND HeadId = :id;
        END)",
              {{"id", contractId}, {"line", lineId}});
    // The variable holds the state from before the deletion, so Free means that the line was open
    // to deletion. The 0 in the SQL and LineState::Free must stay the same value.
    return LineState(batch.runReturning("@State")) == LineState::Free;
}

void deleteContractFees(SqlBatch &batch, qint64 contractId, const QVariantList &feeIds)
{
    batch.add("DELETE FROM OP_Quotation_Line2 WHERE HeadId = :id AND Id IN (:fees)",
              {{"id", contractId}, {"fees", feeIds}});
}

// Removes the items of the lines as well as the fees, but leaves lines and head to the caller. The
// requirement comes first and covers the whole contract: one line in use stops the deletion.
void deleteFees(SqlBatch &batch, qint64 contractId)
{
    const NamedValues values = {{"id", contractId}};
    batch.require(
        Sql("NOT EXISTS (SELECT 1 FROM OP_Quotation_Line WHERE HeadId = :id AND dbo.Fn_Quotation_Used(Id) <> 0)",
            values),
        "合同已产生完工数据，不允许删除！");
    batch.add(R"(
        DELETE FROM OP_Quotation_Line_Item WHERE LineId IN (SELECT Id FROM OP_Quotation_Line WHERE HeadId = :id);
        DELETE FROM OP_Quotation_Line2 WHERE HeadId = :id)",
              values);
}

// The contract stays stored and is marked as inactive and cancelled, with the reason beside it.
void cancelContract(SqlBatch &batch, qint64 contractId, const CancelReason &reason)
{
    batch.updateRow("OP_Quotation_Head", contractId,
                    stamped("Cancel", {{"IsActive", false},
                                       {"ApproveStatus", admin::state::Cancelled},
                                       {"CancelType", reason.type},
                                       {"CancelDesc", reason.description}}));
}

ProcedureResult checkOrder(qint64 customerId, qint64 contractId)
{
    return callProcedure("Sp_Order_Check", {{"CustId", customerId}, {"QuoId", contractId}});
}

void numberSheetPages(qint64 contractId)
{
    callProcedure("Sp_Order_PageNo", {{"QuoId", contractId}});
}

ProcedureResult refreshCertificate(const QString &contractNumber)
{
    return callProcedure("Sp_QC_Certificate_Make2", byMe({{"OrgId", session().orgId},
                                                          {"OrgCode", session().orgCode},
                                                          {"QuoNumber", contractNumber},
                                                          {"IsRedo", false},
                                                          {"IsHand", false}}));
}

// A filled BookBy is what the lists of booked contracts look for, so the contract appears there
// from now on.
void bookAtSubmission(qint64 contractId)
{
    updateRow("OP_Quotation_Head", contractId, {{"BookBy", session().empName}, {"BookTime", serverNow()}});
}

bool hasPriceOutOfRange(qint64 contractId)
{
    // A result code of 0 or below means that no price is out of range.
    return callProcedure("Sp_Get_PriceRang", {{"QuoId", contractId}, {"IsNetSize", false}, {"IsNetWt", true}}).code()
           > 0;
}

QString unfilledAttributes(qint64 customerId, qint64 contractId)
{
    return callProcedure("Sp_Attribute_Confirm", {{"CustId", customerId}, {"QuoId", contractId}, {"Type", ""}})
        .text("Result");
}

double amountOverCredit(qint64 customerId, qint64 contractId)
{
    return queryNumber("SELECT dbo.Fn_GetOverAmt(:customer, :id)", {{"customer", customerId}, {"id", contractId}});
}

double amountOverdue(qint64 customerId)
{
    return queryNumber("SELECT dbo.Fn_GetOverAmt2(:customer)", {{"customer", customerId}});
}

} // namespace quvex::sales
