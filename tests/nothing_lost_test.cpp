#include "platform/core/errors.h"
#include "tests/support/test_server.h"
#include "tests/support/trader.h"

#include <QRandomGenerator>
#include <QThread>

#include <gmock/gmock.h>

#include <atomic>
#include <mutex>

namespace quvex::test {
namespace {

using testing::IsEmpty;

constexpr int Clients = 50;

enum Booking { Contract, Completion, Note, Receipt, BookingKinds };

/// What the books hold of each kind, by what Trader answers.
QStringList stored(TestServer &server, Booking kind)
{
    static const QString queries[] = {"SELECT QuoNumber FROM OP_Quotation_Head",
                                      "SELECT DISTINCT Guid FROM OE_Order_Complete",
                                      "SELECT DeliveryNo FROM DV_Delivery_Head", "SELECT Remark FROM AR_Receipt_Head"};
    return server.sql(queries[kind]).split(u'\n');
}

/// Fifty clerks at work. Each takes a random step with one of the latest bills, so they often meet on the same rows.
class BusyOffice : public testing::Test
{
protected:
    void step(Trader &trader, QRandomGenerator &random)
    {
        const auto kind = Booking(random.bounded(BookingKinds));
        const QString bill = latest(kind == Receipt ? m_printed : m_released, random);
        if (kind == Contract || bill.isEmpty()) {
            const QString contract = trader.saveContract(1 + random.bounded(3));
            acknowledge(Contract, contract);
            trader.release(contract);
            offer(m_released, contract);
        } else if (kind == Completion) {
            acknowledge(kind, trader.complete(bill, 1 + random.bounded(Trader::PiecesPerLine)));
        } else if (kind == Receipt) {
            acknowledge(kind, trader.receive(bill));
        } else if (const QString note = trader.deliver(bill); acknowledge(kind, note)) {
            trader.print(note);
            offer(m_printed, note);
        }
    }

    /// A clerk takes a contract of its own down the whole road before showing it to the others, so that the office
    /// always has notes and receipts to meet on. Delivering it twice is refused, as nothing is left to deliver.
    void wholeRoad(Trader &trader)
    {
        const QString contract = trader.saveContract(1);
        acknowledge(Contract, contract);
        trader.release(contract);
        EXPECT_TRUE(acknowledge(Completion, trader.complete(contract, Trader::PiecesPerLine)));
        const QString note = trader.deliver(contract);
        EXPECT_TRUE(acknowledge(Note, note));
        EXPECT_FALSE(acknowledge(Note, trader.deliver(contract)));
        trader.print(note);
        EXPECT_TRUE(acknowledge(Receipt, trader.receive(note)));
        offer(m_released, contract);
        offer(m_printed, note);
    }

    /// Every booking that a client was told of is in the books once, and the books hold no half of any.
    void expectNothingLost()
    {
        for (const Booking kind : {Contract, Completion, Note, Receipt}) {
            const QStringList found = stored(server, kind);
            for (const QString &booking : acknowledged[kind])
                EXPECT_EQ(found.count(booking), 1) << qPrintable(booking);
            EXPECT_EQ(QStringList(acknowledged[kind]).removeDuplicates(), 0);
            EXPECT_THAT(acknowledged[kind], testing::Not(IsEmpty())) << "kind " << kind;
        }
        EXPECT_EQ(server.sql(halfBills), "");
        EXPECT_EQ(server.brokenChecks(), "");
    }

    TestServer server{Data::Demo};
    QStringList acknowledged[BookingKinds];
    std::atomic<int> refusals = 0;
    const QString halfBills = QString(R"(
        SELECT QuoNumber FROM OP_Quotation_Head H
        WHERE Id > %1 AND (SELECT COUNT(*) FROM OP_Quotation_Line WHERE HeadId = H.Id) <> %2
        UNION ALL
        SELECT Guid FROM OE_Order_Complete WHERE QuoId > %1 GROUP BY Guid HAVING COUNT(*) <> %2
        UNION ALL
        SELECT DeliveryNo FROM DV_Delivery_Head H
        WHERE IsActive = 1 AND NOT EXISTS (SELECT 1 FROM DV_Delivery_Line WHERE HeadId = H.Id))")
                                  .arg(server.value("SELECT MAX(Id) FROM OP_Quotation_Head"))
                                  .arg(Trader::LinesPerContract);

private:
    bool acknowledge(Booking kind, const QString &booking)
    {
        if (booking.isEmpty())
            ++refusals;
        else
            offer(acknowledged[kind], booking);
        return !booking.isEmpty();
    }

    void offer(QStringList &bills, const QString &bill)
    {
        const std::scoped_lock locked(m_lock);
        bills << bill;
    }

    QString latest(const QStringList &bills, QRandomGenerator &random)
    {
        const std::scoped_lock locked(m_lock);
        return bills.value(bills.size() - 1 - random.bounded(12));
    }

    std::mutex m_lock;
    QStringList m_released;
    QStringList m_printed;
};

TEST_F(BusyOffice, FiftyClerksNumberAndBookNothingTwice)
{
    qsizetype before[BookingKinds];
    for (const Booking kind : {Contract, Completion, Note, Receipt})
        before[kind] = stored(server, kind).size();

    const QStringList errors = runTraders(server, Clients, [&](Trader &trader, int index) {
        QRandomGenerator random(index);
        wholeRoad(trader);
        for (int i = 0; i < 20; ++i)
            step(trader, random);
    });

    EXPECT_THAT(errors, IsEmpty());
    EXPECT_GT(refusals, 0);
    expectNothingLost();
    // Nor has a refused step booked anything.
    for (const Booking kind : {Contract, Completion, Note, Receipt})
        EXPECT_EQ(stored(server, kind).size() - before[kind], acknowledged[kind].size()) << "kind " << kind;
}

TEST_F(BusyOffice, TwentyPowerCutsLoseNoAcknowledgedBookingAndABackupBetweenThemIsSound)
{
    std::atomic<bool> closing = false;
    std::atomic<int> steps = 0;
    const auto work = [&](Trader &trader, int index) {
        QRandomGenerator random(index);
        while (!closing) {
            try {
                step(trader, random);
                ++steps;
            } catch (const Error &) {
                QThread::msleep(100); // Its outcome is unknown, and either is allowed.
            }
        }
    };
    const auto awaitSteps = [&](int count) {
        const QDeadlineTimer patience(60'000);
        for (const int goal = steps + count; steps < goal && !patience.hasExpired();)
            QThread::msleep(2);
        return !patience.hasExpired();
    };

    const QString backup = server.scratchDirectory() + "/backup";
    QStringList contractsBeforeBackup;
    runTraders(server, Clients, work, [&] {
        const auto close = qScopeGuard([&] { closing = true; });
        QRandomGenerator random(2026);
        for (int cut = 0; cut < 20; ++cut) {
            ASSERT_TRUE(awaitSteps(5 + random.bounded(50)));
            if (cut == 10) {
                contractsBeforeBackup = stored(server, Contract);
                EXPECT_EQ(runServerCommand({"backup", server.directory(), backup}).exitCode, 0);
            }
            server.restart();
        }
        ASSERT_TRUE(awaitSteps(Clients));
        // On a slow machine the cuts come so thick that no order gets as far as its receipt between them.
        Trader trader(server);
        wholeRoad(trader);
    });
    expectNothingLost();

    TestServer restored(backup);
    EXPECT_THAT(Trader(restored).read("SELECT QuoNumber FROM OP_Quotation_Head"),
                testing::IsSupersetOf(contractsBeforeBackup));
    EXPECT_EQ(restored.sql(halfBills), "");
    EXPECT_EQ(restored.brokenChecks(), "");
}

} // namespace
} // namespace quvex::test
