/*
 * Contains the statements and procedure calls behind the list of notes, its editor and its
 * printing. The functions that return Sql leave running it to the caller, while the others act at
 * once or return a ProcedureResult for the caller to judge. An edit spans several calls:
 * beginEdit() opens it, the writes to lines go through whileEditing(), and saveEdit() or
 * abandonEdit() closes it by clearing IsEdit. Amounts are worked out in the grid and stored as
 * they are, except for fees, which totalLineFees() sums in the database.
 */
#include "delivery/note/note_store.h"

#include "delivery/note/note_rules.h"
#include "shell/session/session.h"

namespace quvex::delivery {

namespace {

Sql lineTable(Version version)
{
    return version == Version::Logged ? "DV_Delivery_Line_Log" : "DV_Delivery_Line";
}

// Adds what the procedures need to identify the note, so callers pass just their own arguments.
NamedValues about(const DataRow &note, const NamedValues &arguments)
{
    return byMe(
        arguments
        + NamedValues{{"OrgId", session().orgId}, {"DeliveryId", note.id()}, {"DeliveryNo", note.text("DeliveryNo")}});
}

// Withdrawing for an edit and cancelling a receipt differ in IsByMan alone.
ProcedureResult cancelReceivable(qint64 noteId, bool withReceipt)
{
    return callProcedure("Sp_AR_Cancel", {{"DeliveryId", noteId},
                                          {"EmpCode", session().empCode},
                                          {"EmpName", session().empName},
                                          {"IsAutoAR", true},
                                          {"IsByMan", withReceipt}});
}

/// Once a colleague has ended the edit, the note is booked again and may even be paid.
SqlBatch whileEditing(qint64 noteId)
{
    return SqlBatch().require(
        {"EXISTS (SELECT 1 FROM DV_Delivery_Head WHERE Id = :id AND IsEdit = 1)", {{"id", noteId}}},
        "此送货单已被其他人修改或删除，请返回后重试 ...");
}

} // namespace

// The subqueries refer to H.Id, so the statement that takes them in must call the head table H.
// For a note without lines the sums are NULL.
Sql noteSums(Version version)
{
    return {R"(
        (SELECT SUM(Qty) FROM :lines WHERE HeadId = H.Id) AS Qty,
        (SELECT SUM(Weight) FROM :lines WHERE HeadId = H.Id) AS Weight,
        (SELECT SUM(LineAmt) FROM :lines WHERE HeadId = H.Id) AS Amt)",
            {{"lines", lineTable(version)}}};
}

// The filter follows WHERE and can use the aliases H and C, as in "H.Id = :id". The outer join
// keeps a note whose customer is not found; its MoneyDigit is then NULL, for which
// PriceTerms::of() takes 2. The customer's weight types and captions come along, so that a row of
// this list is enough to start an edit.
Sql noteList(const Sql &filter)
{
    return {R"(
        SELECT H.Id, H.CustDeliveryNo, H.DeliveryNo, H.CustId, H.CustNumber, H.CustName, H.DeliveryType, H.SalesMan,
               H.PaymentType, H.QuoNumber, H.CustPo, H.IsTax, H.IsFromCust, H.CreateBy, H.CreateTime, H.PrintBy,
               H.IsActive, H.Driver, H.CustAdd, H.CustMan, H.CustTel, H.DeliveryRemark,
               CAST(IIF(H.ReceiveBy <> '', 1, 0) AS BIT) AS IsReceive,
               C.MoneyDigit, C.IsNoMoney, C.PWtType, C.HWtType, C.Attribute1, C.Attribute2, C.Attribute3, C.Attribute4,
               C.Attribute5, C.Attribute6, C.Attribute7, :sums
        FROM DV_Delivery_Head H
        LEFT JOIN BS_Customer_List C ON C.Id = H.CustId
        WHERE :filter
        ORDER BY H.CreateTime DESC, H.Id DESC)",
            {{"sums", noteSums()}, {"filter", filter}}};
}

// The order matters beyond display: repricing puts the amount of a shared weighing on the first of
// its lines in the table. Adjustments, with SortNo 0, come before lines numbered from 1.
Sql noteLines(qint64 noteId, Version version)
{
    return {R"(
        SELECT L.*, dbo.Fn_GetSizeStr(SalesType, IsRing, Thick, Width, Length, 1, 0) AS Size
        FROM :lines L
        WHERE HeadId = :noteId
        ORDER BY SortNo, Id)",
            {{"lines", lineTable(version)}, {"noteId", noteId}}};
}

Sql driverNames()
{
    return "SELECT E.EmpName FROM BS_Driver_List D JOIN BS_Employee_List E ON E.Id = D.EmpId ORDER BY D.Id";
}

// Takes no note, so a caller can't limit it to the one just printed or edited.
ProcedureResult makeReceivables()
{
    return callProcedure("Sp_AR_Make", byMe({{"IsAutoAR", true}}));
}

ProcedureResult withdrawReceivable(qint64 noteId)
{
    return cancelReceivable(noteId, false);
}

ProcedureResult cancelReceipt(qint64 noteId)
{
    return cancelReceivable(noteId, true);
}

// The condition is part of the update, so a later print leaves the first name and time in place.
// NULL and an empty PrintBy both count as not printed.
void stampFirstPrint(qint64 noteId)
{
    execute(updateSql("DV_Delivery_Head", stamped("Print"), byId(noteId) + " AND ISNULL(PrintBy, '') = ''"));
}

ProcedureResult beginEdit(const DataRow &note)
{
    return callProcedure("Sp_Delivery_Modify", about(note, {{"Type", "Edit"}}));
}

// Writes the same fields for every line, changed or not, so the rows must be fresh from the
// database when the edit begins. The caller chooses the attribute columns; one that is not passed
// is not touched.
void saveEdit(qint64 noteId, bool isTax, const MemoryTable &lines, const QStringList &attributes)
{
    const QStringList texts = attributes + QStringList{"SalesType", "ProdType", "MUnit",  "PUnit", "HotType",
                                                       "HUnit",     "MouldNo",  "Remark", "CustPo"};
    // The amounts are taken from the rows as reprice() and setLineFees() left them. A new amount
    // field has to be added here as well, or its value would be lost on confirming.
    const QStringList numbers{"Weight", "MPrice", "MAmt",     "PPrice",  "PArea",   "PAmt",
                              "HPrice", "HAmt",   "OtherAmt", "LineAmt", "MergeAmt"};

    SqlBatch batch = whileEditing(noteId);
    for (const DataRow &line : lines) {
        NamedValues values; // an emptied cell is stored as "" or 0
        for (const QString &field : texts)
            values.push_back({field, line.text(field)});
        for (const QString &field : numbers)
            values.push_back({field, line.number(field)});
        batch.updateRow("DV_Delivery_Line", line.id(), values);
    }
    // The references are worked out after the lines are updated, and IsEdit is cleared last, in
    // the same batch. From then on whileEditing() refuses further writes.
    batch.add("EXEC Sp_Delivery_References :id", {{"id", noteId}})
        .updateRow("DV_Delivery_Head", noteId, {{"IsTax", isTax}, {"IsEdit", false}})
        .run();
}

// Ends the edit without writing any line. Fee lines and fee totals stored in the meantime stay.
void abandonEdit(qint64 noteId)
{
    updateRow("DV_Delivery_Head", noteId, {{"IsEdit", false}});
}

void addFeeLine(qint64 noteId, const FeeLine &fee, const DataRow &beside)
{
    // Counted by the server within the insert: a note with four lines gets 5. The result is at
    // least 1, so a fee line can't be taken for an adjustment, whose SortNo is 0.
    const Sql nextNo{"(SELECT COUNT(*) + 1 FROM DV_Delivery_Line WHERE HeadId = :id)", {{"id", noteId}}};
    // Both PUnit and HUnit are filled although the fee has no such charges, because faultOf()
    // rejects a line with a blank unit. The contract fields come from `beside`, so that
    // carryOverCustomerPo() treats the fee as part of that line's contract.
    whileEditing(noteId)
        .add(insertSql("DV_Delivery_Line", {{"HeadId", noteId},
                                            {"SortNo", nextNo},
                                            {"LineNo", FeeLineNo},
                                            {"SalesType", fee.item},
                                            {"Qty", fee.qty},
                                            {"Weight", fee.weight},
                                            {"NetWeight", fee.weight},
                                            {"LLWeight", fee.weight},
                                            {"MPrice", fee.price},
                                            {"MUnit", fee.unit},
                                            {"MAmt", fee.amount},
                                            {"PUnit", "件"},
                                            {"HUnit", "件"},
                                            {"LineAmt", fee.amount},
                                            {"Remark", fee.remark},
                                            {"QuoNumber", beside.text("QuoNumber")},
                                            {"QuoId", beside.id("QuoId")},
                                            {"BookTime", beside.value("BookTime")}}))
        .run();
}

void deleteFeeLine(qint64 noteId, qint64 lineId)
{
    // The LineNo in the condition keeps a line with goods from being deleted, whatever id is
    // passed.
    whileEditing(noteId)
        .add("DELETE DV_Delivery_Line WHERE Id = :id AND LineNo = :fee", {{"id", lineId}, {"fee", FeeLineNo}})
        .run();
}

double totalLineFees(const DataRow &line)
{
    // From the stored amounts, not the grid's: what is typed there may yet be taken back.
    const NamedValues values{{"id", line.id()}, {"noteId", line.id("HeadId")}, {"tag", line.text("MergeTag")}};
    SqlBatch batch = whileEditing(line.id("HeadId"));
    // Has to come first, since the amounts below are summed from the stored OtherAmt.
    batch.add(R"(
        UPDATE DV_Delivery_Line
        SET OtherAmt = (SELECT ISNULL(SUM(Amt), 0) FROM DV_Delivery_Line_Item WHERE LineId = :id)
        WHERE Id = :id)",
              values);
    // The carrier is the last line of the weighing with a positive LineAmt, or else its first.
    // With 500 as the carrier's MAmt and 60 of processing, heat and fees over all lines, its
    // LineAmt and every MergeAmt become 560. Two decimals match the rounding in the grid.
    if (line.flag("IsMerge")) {
        // As setLineFees() does in the grid.
        batch.add(R"(
            DECLARE @Carrier BIGINT = ISNULL(
                (SELECT TOP 1 Id FROM DV_Delivery_Line
                 WHERE HeadId = :noteId AND IsMerge = 1 AND MergeTag = :tag AND LineAmt > 0 ORDER BY SortNo DESC),
                (SELECT TOP 1 Id FROM DV_Delivery_Line
                 WHERE HeadId = :noteId AND IsMerge = 1 AND MergeTag = :tag ORDER BY SortNo));
            DECLARE @Amt DECIMAL(15, 2) = (SELECT MAmt FROM DV_Delivery_Line WHERE Id = @Carrier) + (
                SELECT SUM(PAmt + HAmt + OtherAmt) FROM DV_Delivery_Line
                WHERE HeadId = :noteId AND IsMerge = 1 AND MergeTag = :tag);
            UPDATE DV_Delivery_Line SET LineAmt = @Amt WHERE Id = @Carrier;
            UPDATE DV_Delivery_Line SET MergeAmt = @Amt WHERE HeadId = :noteId AND IsMerge = 1 AND MergeTag = :tag)",
                  values);
    } else {
        batch.add("UPDATE DV_Delivery_Line SET LineAmt = MAmt + PAmt + HAmt + OtherAmt WHERE Id = :id", values);
    }
    batch.run();
    // Read back from the database, so the grid receives exactly the sum that was stored.
    return queryNumber("SELECT OtherAmt FROM DV_Delivery_Line WHERE Id = :id", values);
}

ProcedureResult deleteNote(const DataRow &note)
{
    return callProcedure("Sp_Delivery_Modify", about(note, {{"Type", "Delete"}}));
}

// Offers the 50 highest numbers among the customer's notes that have no receiver yet and are not
// merged.
Sql mergeCandidates(qint64 customerId)
{
    return {R"(
        SELECT TOP 50 Id, DeliveryNo, CreateTime, QuoNumber
        FROM DV_Delivery_Head
        WHERE CustId = :customerId AND ISNULL(ReceiveBy, '') = '' AND IsMerge = 0
        ORDER BY DeliveryNo DESC)",
            {{"customerId", customerId}}};
}

ProcedureResult mergeNotes(const std::vector<DataRow> &notes)
{
    // The procedure takes the ids as one text, such as "12,15,18".
    const QString ids = QVariant(idsOf(notes)).toStringList().join(',');
    return callProcedure("Sp_Delivery_Merge", byMe({{"OrgId", session().orgId}, {"HeadIds", ids}}));
}

ProcedureResult splitHeatTreatment(const DataRow &note)
{
    return callProcedure("Sp_Delivery_Split2", about(note, {{"OrgCode", session().orgCode}, {"BillByDay", false}}));
}

// Gives one row for each weighing whose lines agree on weight and price: three lines tagged A and
// two tagged B make two rows, in the order of their first lines. Weight and price appear twice,
// under two names with equal values.
Sql mergedWeighings(qint64 noteId)
{
    return {R"(
        SELECT MergeTag, MergeWeight, MPrice AS Price, MergeWeight AS MergeWeight2, MPrice AS Price2
        FROM DV_Delivery_Line
        WHERE HeadId = :noteId AND IsMerge = 1
        GROUP BY MergeTag, MergeWeight, MPrice
        ORDER BY MIN(SortNo))",
            {{"noteId", noteId}}};
}

// The way to change the weight or price of a shared weighing, as the editor keeps those cells
// closed. The customer's digits go along as AmtDigit.
ProcedureResult correctWeighing(const DataRow &note, const QString &tag, double weight, double price, int moneyDigits)
{
    return callProcedure(
        "Sp_Delivery_Modify2",
        about(note, {{"MergeTag", tag}, {"MergeWeight", weight}, {"Price", price}, {"AmtDigit", moneyDigits}}));
}

} // namespace quvex::delivery
