#pragma once

#include "shell/helpers/sql.h"

/// Reading and changing delivery notes. A `note` is a row with the note's Id and DeliveryNo.
namespace quvex::delivery {

/// Where notes are kept: as they are, or as they were before each change.
enum class Version { Present, Logged };

// Reading

/// The columns Qty, Weight and Amt of the head "H": the sums of its lines.
Sql noteSums(Version version = Version::Present);
/// The notes (head "H") that pass `filter`, newest first, with their sums and their customers' terms.
Sql noteList(const Sql &filter);
/// All columns of the lines, and Size.
Sql noteLines(qint64 noteId, Version version = Version::Present);
Sql driverNames();

// The receivable

/// Books every note that is due, or has changed since it was booked.
ProcedureResult makeReceivables();
ProcedureResult withdrawReceivable(qint64 noteId);
/// Withdraws the receivable and takes back the receipt of the signed copy.
ProcedureResult cancelReceipt(qint64 noteId);
/// Leaves the stamp of an earlier print alone.
void stampFirstPrint(qint64 noteId);

// Editing. Every write fails, and changes nothing, once somebody else has ended the edit.

ProcedureResult beginEdit(const DataRow &note);
/// Writes the lines, of their attributes only the named ones, and ends the edit.
void saveEdit(qint64 noteId, bool isTax, const MemoryTable &lines, const QStringList &attributes);
void abandonEdit(qint64 noteId);

struct FeeLine
{
    QString item;
    int qty = 0;
    double weight = 0;
    QString unit;
    double price = 0;
    double amount = 0;
    QString remark;
};
/// The fee belongs to the contract of the line `beside`.
void addFeeLine(qint64 noteId, const FeeLine &fee, const DataRow &beside);
void deleteFeeLine(qint64 noteId, qint64 lineId);
/// Brings the stored amounts up to date with the line's fee rows, and returns their total.
double totalLineFees(const DataRow &line);

// Changing the make-up of notes. A new note's number is the result's NewNo, that of a merged one its DeliveryNo.

ProcedureResult deleteNote(const DataRow &note);
Sql mergeCandidates(qint64 customerId);
ProcedureResult mergeNotes(const std::vector<DataRow> &notes);
ProcedureResult splitHeatTreatment(const DataRow &note);
/// MergeTag, MergeWeight and Price of each merged weighing, and copies of the last two to change: MergeWeight2, Price2.
Sql mergedWeighings(qint64 noteId);
ProcedureResult correctWeighing(const DataRow &note, const QString &tag, double weight, double price, int moneyDigits);

} // namespace quvex::delivery
