#pragma once

#include "tests/support/clerk.h"
#include "tests/support/print_driver.h"

namespace quvex::test {

/// The demo, and beside it the customer T001 with one booked contract, QT-0001, whose amounts are easy to work out by
/// hand:
///
///     line  pieces  kg   material     processing  heat treatment  fees   amount
///     1     7       70   10/Kg  700   2/Kg  140   5/Kg  350       60     1250
///     2     2       20   10/Kg  200   15/件  30                           230   } weighed together: 51 kg,
///     3     1       30   10/Kg  300               40/件  40               340   } which makes them 580
///     freight                                                            100
///
/// All of it, delivered, comes to 1930.
class NoteStory : public testing::Test
{
protected:
    NoteStory();
    ~NoteStory() override;

    /// Books pieces of line 1 as finished, or lines 2 and 3.
    void complete(int pieces);
    void completeWeighing();
    /// Makes a note of all that is finished, past the windows, and returns its number.
    QString deliver();
    QString deliverAll();
    /// Stamps the customer's notes as printed, and books them.
    void markPrinted();
    /// Books a payment, or an invoice, of 100 on the note.
    void pay(const QString &deliveryNo);
    void invoice(const QString &deliveryNo);

    /// The list of notes with the customer's printed ones, or with its others.
    Window listPrinted();
    Window listUnprinted();
    /// Opens a query window, and queries it for the customer.
    Window query(const QString &menuCode);

    /// The amounts of the customer's ledger rows, one a line.
    QString ledger();
    /// The pieces, weight and amount of all its notes.
    QString delivered();

    Clerk clerk;
    ScriptedDesktop &desktop = clerk.desktop;
    /// Declares @Cust, @Quo, @RInt and @RValue for the script that follows it.
    QString known;
};

} // namespace quvex::test
