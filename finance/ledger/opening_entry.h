#pragma once

#include "finance/common/money.h"
#include "finance/common/partner.h"
#include "shell/helpers/sql_text.h"

namespace quvex::finance {

/// What a customer still had to pay, or to be invoiced for, when the books were opened: a ledger row without a note.
struct OpeningEntry
{
    static constexpr char toCollect[] = "货款";
    static constexpr char toInvoice[] = "发票";

    qint64 id = 0; ///< 0 for a new one.
    Partner customer;
    bool isForInvoice = false;
    Cents amount = 0;
    QDate cutOff;
    qint64 companyId = 0;
    QString companyName;
    QString remark;

    /// "202403期初款(57-2)". There is at most one entry for a month, type, customer and company.
    QString number() const;
};

/// Both the window and the statements refuse with these.
inline constexpr char openingEntryInUse[] = "已做收款/开票操作，不可删除！";
inline constexpr char openingEntryRepeated[] = "重复期初数，请检查 ...";

Sql openingEntries();
/// Whether a receipt or an invoice rests on the entry.
bool isOpeningEntryInUse(qint64 id);
bool isOpeningEntryRepeated(const OpeningEntry &entry);

// Both also bring up to date the opening date of each customer concerned.

void saveOpeningEntry(const OpeningEntry &entry);
void deleteOpeningEntry(qint64 id);

} // namespace quvex::finance
