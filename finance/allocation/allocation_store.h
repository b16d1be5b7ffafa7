#pragma once

#include "finance/allocation/allocation_rules.h"
#include "finance/common/partner.h"
#include "shell/helpers/sql.h"

namespace quvex::finance {

/// One side of a ledger as something to settle: what is open on it, and the procedure that books against it.
struct OpenLedger
{
    const PartnerKind &partners;
    QString table;
    QString openField;
    QString settledField;
    /// The rows that can be settled, each with the ChargeMonth that it falls in. Takes :partnerId.
    const char *offered;
    /// The order in which they are filled.
    const char *order;
    QString handOverTable;
    QString procedure;

    /// The offered rows, all of them or one month's, ticked (Flag) and with their whole open amount as share (curAmt).
    Sql rows(qint64 partnerId, const QString &month) const;
    QStringList months(qint64 partnerId) const;
    /// Of all the partner's rows, offered or not.
    Cents balance(qint64 partnerId) const;
    /// `arguments` are those that the procedure takes besides the partner and the rows.
    ProcedureResult book(const Partner &partner, const OpenItems &items, const NamedValues &arguments) const;
};

extern const OpenLedger amountsToReceive;
extern const OpenLedger amountsToInvoice;
extern const OpenLedger amountsToPay;

} // namespace quvex::finance
