/*
 * Measures how many calls a second a mix of lookups and contract saves reaches, with 1 and 50
 * clients on the test server and with SQLite driven directly by threads of this process. In both
 * cases workers repeat the mix until a shared CallCount says that time is up, and it counts only
 * what falls between the warm-up and the end. Workers' errors are thrown on once the run is over.
 * The variants take turns in each round, and the medians of their rates go into the two printed
 * ratios.
 */
#include "benchmarks/direct_desk.h"
#include "benchmarks/five_years.h"
#include "benchmarks/harness.h"
#include "platform/core/errors.h"
#include "tests/support/test_server.h"
#include "tests/support/trader.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <atomic>
#include <map>
#include <mutex>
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
    // The upper bound of bounded() is exclusive: customers run from 1 to 2000, contracts from 1001
    // to 101000. One call of work() adds 18 reads and 2 writes, 20 in all.
    const int customer = random.bounded(1, 2001);
    for (const QString &read : Reads + Reads) {
        trader.read(read, {{"customer", customer}, {"contract", random.bounded(1001, 101001)}});
        ++calls;
    }
    trader.saveContract(customer);
    calls += WritesPerSave;
}

/// Counts the calls that clients make meanwhile, once they have warmed up.
class CallCount
{
public:
    std::atomic<int> &counter() { return m_calls; }
    bool isOver() const { return m_isOver; }

    void meanwhile()
    {
        std::this_thread::sleep_for(WarmUp);
        // Workers go on counting while the warm-up's calls are dropped here, hence the atomic
        // counter. The result is taken before the flag is raised, so calls that finish late no
        // longer change it.
        m_calls = 0;
        std::this_thread::sleep_for(Measured);
        m_counted = m_calls;
        m_isOver = true;
    }
    // 6000 calls counted in 3 seconds give 2000.
    double perSecond() const { return double(m_counted) / Measured.count(); }

private:
    std::atomic<int> m_calls = 0;
    std::atomic<bool> m_isOver = false;
    int m_counted = 0;
};

double callsPerSecond(const test::TestServer &server, int clients, int round)
{
    CallCount calls;
    const QStringList errors = test::runTraders(
        server, clients,
        [&](test::Trader &trader, int index) {
            // The flag is looked at only between rounds of the mix, so calls go on for a moment
            // after it is raised. sqliteCallsPerSecond seeds in the same way, so equal round,
            // clients and index draw equal keys: round 1 with 50 clients gives 150 for index 0.
            for (QRandomGenerator random(100 * round + clients + index); !calls.isOver();)
                work(trader, random, calls.counter());
        },
        [&] { calls.meanwhile(); });
    if (!errors.isEmpty())
        throw Error(errors.first());
    return calls.perSecond();
}

/// The same mix done by SQLite alone, on a copy of the account set of its own: the server keeps the next identities
/// in memory, and would stumble over rows written behind its back.
double sqliteCallsPerSecond(const QString &databaseFile, int clients, int round)
{
    // The desks hold references to this lock and to the copier, so both are declared before them
    // and destroyed after them.
    std::mutex writers;
    LogCopier copier(databaseFile);
    std::vector<std::unique_ptr<DirectDesk>> desks;
    for (int index = 0; index < clients; ++index)
        desks.push_back(std::make_unique<DirectDesk>(databaseFile, writers, copier));

    CallCount calls;
    std::mutex errorsLock;
    QStringList errors;
    std::vector<std::thread> threads;
    for (int index = 0; index < clients; ++index) {
        // The index is captured by value because the loop goes on changing it. An exception that
        // left the thread would end the process, so its message is kept until all threads are
        // joined.
        threads.emplace_back([&, index] {
            try {
                for (QRandomGenerator random(100 * round + clients + index); !calls.isOver();)
                    desks[size_t(index)]->work(random, calls.counter());
            } catch (const Error &error) {
                const std::scoped_lock locked(errorsLock);
                errors << error.message();
            }
        });
    }
    calls.meanwhile();
    for (std::thread &thread : threads)
        thread.join();
    if (!errors.isEmpty())
        throw Error(errors.first());
    return calls.perSecond();
}

const Figures clients({"clients_50_vs_1", "clients_50_vs_sqlite"}, [] {
    const QString installation = fiveYearsInstallation();
    const test::TestServer server(installation);
    const QTemporaryDir scratch;
    const QString copy = scratch.filePath("QUVEX.db");
    if (!QFile::copy(installation + "/data/QUVEX.db", copy))
        throw Error("Cannot copy the account set for SQLite");
    const int cores = int(std::thread::hardware_concurrency());
    std::vector<double> alone;
    std::vector<double> together;
    std::map<int, std::vector<double>> direct; // by the number of threads
    for (int round = 0; round < Rounds; ++round) {
        alone.push_back(callsPerSecond(server, 1, round));
        together.push_back(callsPerSecond(server, 50, round));
        // On a machine with 50 cores both runs land under one key. Should hardware_concurrency()
        // return 0, no thread runs, the rate is 0 and it cannot become the best below.
        for (const int threads : {cores, 50})
            direct[threads].push_back(sqliteCallsPerSecond(copy, threads, round));
    }
    print("clients_50_vs_1", median(together) / median(alone),
          QString("(%1 calls a second against %2)").arg(qRound(median(together))).arg(qRound(median(alone))));
    double best = 0;
    int bestThreads = 0;
    for (const auto &[threads, rates] : direct) {
        // The map is in ascending order and the comparison strict, so a tie goes to the smaller
        // number of threads.
        if (median(rates) > best)
            std::tie(best, bestThreads) = std::pair(median(rates), threads);
    }
    print("clients_50_vs_sqlite", median(together) / best,
          QString("(%1 calls a second against SQLite's %2 in %3 threads)")
              .arg(qRound(median(together)))
              .arg(qRound(best))
              .arg(bestThreads));
});

} // namespace
} // namespace quvex::bench
