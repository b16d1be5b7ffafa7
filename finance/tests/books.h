#pragma once

#include "tests/support/clerk.h"
#include "tests/support/print_driver.h"

#include <gmock/gmock.h>

namespace quvex::test {

/// An empty installation with the customers K1 and K2 and the supplier G1. The books must be sound at the end.
class Books : public testing::Test
{
protected:
    Books();
    ~Books() override;

    /// Prints a delivery note of one line, and so books it. It is of customer 1 or 2, and taxed.
    void note(const QString &number, double amount, QDate date = QDate::currentDate(), int customer = 1);
    void payable(const QString &number, double amount, QDate date = QDate::currentDate());

    /// Books `amount` in the window of `menuCode` over all that is open, or as the given type.
    void book(const QString &menuCode, const QString &amount, const QString &type = "货款");
    /// Confirms an allocation window, and returns what it says then.
    QString confirm(Window &entry);

    /// Columns of every receivable, a line each.
    QString ledger(const QString &columns = "DeliveryNo, nrcAmt");

    const QDate today = QDate::currentDate();
    Clerk clerk{Data::Empty};
    ScriptedDesktop &desktop = clerk.desktop;
};

} // namespace quvex::test
