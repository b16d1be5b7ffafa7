#pragma once

#include "middleware/comp/rf_connection.h"
#include "platform/data/field.h"

namespace quvex::test {

class TestServer;

/// A workplace without windows. It takes contracts down the road to their money with the calls that the windows make,
/// over a connection of its own, so that many can work at once in threads. It needs the demo's users and approval flow.
///
/// A step answers with what identifies its booking, or with nothing when the procedure refused; a call that fails
/// throws.
class Trader
{
public:
    static constexpr int LinesPerContract = 3;
    static constexpr int PiecesPerLine = 4;

    explicit Trader(const TestServer &server);

    /// The contract's number.
    QString saveContract(qint64 customerId);
    /// Submits, approves and books the contract.
    void release(const QString &contract);
    /// Finishes that many pieces of each line; the Guid of the completions.
    QString complete(const QString &contract, int pieces);
    /// Puts the contract's finished pieces on a note; its number.
    QString deliver(const QString &contract);
    void print(const QString &note);
    /// Reads the note's ledger row, then receives half of its amount; the receipt's remark.
    QString receive(const QString &note);

    /// The first column of a query.
    QStringList read(const QString &sql, const NamedValues &values = {});

private:
    /// Runs a batch that may set @RInt and @Result, as one transaction.
    QString book(const QString &batch, const NamedValues &values);
    QString handOver(const QString &rows, const QString &booking, NamedValues values);

    TRFConnection m_connection;
};

/// Runs `work` with a Trader in each of `count` threads, and `meanwhile` in this one. Returns when all have ended, with
/// the texts of the errors that ended any.
QStringList runTraders(const TestServer &server, int count, const std::function<void(Trader &, int index)> &work,
                       const std::function<void()> &meanwhile = {});

} // namespace quvex::test
