#pragma once

#include "shell/helpers/sql.h"

#include <optional>

/// The signed copies of delivery notes, as they come back to the accounts office.
namespace quvex::delivery {

/// The printed notes (head "H") that pass `filter`.
Sql printedNotes(const Conditions &filter);

/// Both stamp all of the notes or, when a colleague has received one of them meanwhile, none.
void receiveHandMade(const std::vector<DataRow> &notes);
void receiveFromDriver(const std::vector<DataRow> &notes, const QString &driver);

/// Whether money, an invoice or a statement rests on the note's receivable.
bool hasFinancialData(qint64 noteId);

struct Adjustment
{
    QString kind;
    QString salesType;
    qint64 steelId = 0;
    QString steelCode;
    double weight = 0;
    double amount = 0;
    QString remark;
};

/// SteelId and SteelCode of each steel on the note.
Rows steelsOf(qint64 noteId);
/// False when the note has one already.
bool addAdjustment(qint64 noteId, const Adjustment &adjustment);
void deleteAdjustment(qint64 lineId);

/// The path of a temporary copy of the photo of the signed note, if there is one.
std::optional<QString> downloadSignedCopy(const QString &deliveryNo);

} // namespace quvex::delivery
