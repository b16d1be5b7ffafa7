#include "benchmarks/five_years.h"
#include "benchmarks/harness.h"
#include "platform/core/errors.h"
#include "tests/support/test_server.h"
#include "tests/support/trader.h"

#include <QRandomGenerator>

#include <atomic>
#include <thread>

namespace quvex::bench {
namespace {

using namespace std::chrono_literals;

constexpr int Rounds = 3;
constexpr auto WarmUp = 1s;
constexpr auto Measured = 3s;

/// What clerks look up all day, about one :customer or one :contract.
const QStringList Reads = {
    "SELECT * FROM BS_Customer_List WHERE Id = :customer",
    "SELECT SUM(nrcAmt) FROM AR_Account_List WHERE CustId = :customer",
    "SELECT * FROM AR_Account_List WHERE CustId = :customer AND nrcAmt <> 0 ORDER BY BookDate",
    "SELECT TOP 20 * FROM OP_Quotation_Head WHERE CustId = :customer ORDER BY Id DESC",
    "SELECT * FROM OP_Quotation_Head WHERE Id = :contract",
    "SELECT * FROM OP_Quotation_Line WHERE HeadId = :contract ORDER BY LineNo",
    "SELECT * FROM V_Order_Line WHERE HeadId = :contract ORDER BY LineNo",
    "SELECT * FROM OE_Order_Complete WHERE QuoId = :contract",
    "SELECT * FROM DV_Delivery_Line WHERE QuoId = :contract",
};

/// Saving a contract is two writes, its number and itself, so the reads go round twice for it.
void work(test::Trader &trader, QRandomGenerator &random, std::atomic<int> &calls)
{
    constexpr int WritesPerSave = 2;
    const int customer = random.bounded(1, 2001);
    for (const QString &read : Reads + Reads) {
        trader.read(read, {{"customer", customer}, {"contract", random.bounded(1001, 101001)}});
        ++calls;
    }
    trader.saveContract(customer);
    calls += WritesPerSave;
}

double callsPerSecond(const test::TestServer &server, int clients, int round)
{
    std::atomic<int> calls = 0;
    std::atomic<bool> isOver = false;
    int counted = 0;
    const QStringList errors = test::runTraders(
        server, clients,
        [&](test::Trader &trader, int index) {
            for (QRandomGenerator random(100 * round + clients + index); !isOver;)
                work(trader, random, calls);
        },
        [&] {
            std::this_thread::sleep_for(WarmUp);
            calls = 0;
            std::this_thread::sleep_for(Measured);
            counted = calls;
            isOver = true;
        });
    if (!errors.isEmpty())
        throw Error(errors.first());
    return double(counted) / Measured.count();
}

const Figures clients({"clients_50_vs_1"}, [] {
    const test::TestServer server(fiveYearsInstallation());
    std::vector<double> alone;
    std::vector<double> together;
    for (int round = 0; round < Rounds; ++round) {
        alone.push_back(callsPerSecond(server, 1, round));
        together.push_back(callsPerSecond(server, 50, round));
    }
    print("clients_50_vs_1", median(together) / median(alone),
          QString("(%1 calls a second against %2)").arg(qRound(median(together))).arg(qRound(median(alone))));
});

} // namespace
} // namespace quvex::bench
