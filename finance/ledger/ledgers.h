#pragma once

#include "finance/ledger/ledger_window.h"

namespace quvex::finance {

/// What customers owe, with the receipts on each row.
class TFrm_Account_List : public LedgerWindow
{
public:
    explicit TFrm_Account_List(QWidget *owner);

private:
    Sql ledgerRows(Conditions filter, const QString &number) const override;
    void saveBookDate(const DataRow &row, QDate date) override;
};

/// What is owed to suppliers.
class TFrm_Payable_List : public LedgerWindow
{
public:
    explicit TFrm_Payable_List(QWidget *owner);

private:
    Sql ledgerRows(Conditions filter, const QString &number) const override;
};

} // namespace quvex::finance
