#pragma once

#include "admin/bills/bill_kind.h"
#include "shell/helpers/sql.h"

/// The statements that every kind of bill shares.
namespace quvex::admin {

/// A bill as the database has it now. All is empty when there is no such bill.
struct StoredBill
{
    qint64 id = 0;
    QString state;
    qint64 wfid = 0;
};

StoredBill readBill(const BillKind &kind, const QString &number);

QString nextBillNumber(const BillKind &kind);
/// Draws the next number as a statement of `batch`, so that a batch that fails gives no number out. Returns it as a
/// value for the statements that follow.
Sql takeBillNumber(SqlBatch &batch, const BillKind &kind);

/// Adds to `batch` an update of the head, which fails the whole batch with `refusal` unless the bill is then in one of
/// the states `from`.
void changeState(SqlBatch &batch, const BillKind &kind, const QString &number, const QStringList &from,
                 const NamedValues &values, const QString &refusal);

/// ApproveBy and ApproveTime: the signed-in employee, now.
NamedValues approvedByMe();

/// Takes back an approval whose booking the server refused, so that the bill can be corrected and submitted again.
void returnToDraft(const BillKind &kind, const QString &number);

} // namespace quvex::admin
