#include "benchmarks/default_rows.h"
#include "benchmarks/five_years.h"
#include "benchmarks/harness.h"
#include "platform/core/errors.h"
#include "shell/entry/modules.h"
#include "shell/menu/command_table.h"
#include "tests/support/clerk.h"

#include <QElapsedTimer>

#include <map>

#include <gtest/gtest.h>

namespace quvex::bench {
namespace {

const test::UsesModules modules{registerModules};

/// Each data set is opened in turn, this many times, so that a spell of load on the machine falls on both alike.
constexpr int Rounds = 2;
constexpr int OpeningsPerRound = 5;
constexpr std::size_t SlowestListed = 10;

struct Timing
{
    QString window;
    double milliseconds = 0;
    int rows = 0;
};

/// Every opening of each command, by its code.
using Openings = std::map<QString, std::vector<Timing>>;

void timeCommand(test::Clerk &clerk, const Command &command, std::vector<Timing> &timings)
{
    for (int opening = 0; opening < OpeningsPerRound; ++opening) {
        QElapsedTimer timer;
        timer.start();
        test::visit(clerk, command.code, [&](test::Window &window) {
            const int rows = showDefaultRows(window);
            timings.push_back({command.code + u' ' + command.name(), double(timer.nsecsElapsed()) / 1e6, rows});
        });
        if (testing::Test::HasFailure())
            throw Error(command.code + " did not open well");
    }
}

/// The commands named in QUVEX_BENCH_WINDOWS (codes, separated by commas), or all when it is not set.
bool wanted(const Command &command)
{
    static const QStringList codes = qEnvironmentVariable("QUVEX_BENCH_WINDOWS").split(u',', Qt::SkipEmptyParts);
    return !command.formClass.isEmpty() && (codes.isEmpty() || codes.contains(command.code));
}

/// Opens every wanted command that opens a window, a round's times.
void timeEveryWindow(test::Clerk &clerk, Openings &openings)
{
    for (const Command &command : commandTable()) {
        if (wanted(command))
            timeCommand(clerk, command, openings[command.code]);
    }
}

/// The median opening of each command.
std::map<QString, Timing> medians(Openings openings)
{
    std::map<QString, Timing> result;
    for (auto &[code, timings] : openings) {
        std::ranges::sort(timings, {}, &Timing::milliseconds);
        Timing median = timings.at(timings.size() / 2);
        if (timings.size() % 2 == 0)
            median.milliseconds = (median.milliseconds + timings.at(timings.size() / 2 - 1).milliseconds) / 2;
        result.emplace(code, median);
    }
    return result;
}

void printSlowest(std::vector<std::pair<double, QString>> lines)
{
    std::ranges::sort(lines, std::greater());
    for (const auto &line : std::span(lines).first(std::min(SlowestListed, lines.size())))
        printDetail(line.second);
}

const Figures windows({"slowest_window_vs_read", "window_years_vs_demo"}, [] {
    Openings demoOpenings, yearsOpenings;
    const QString fiveYears = fiveYearsInstallation();
    for (int round = 0; round < Rounds; ++round) {
        {
            test::Clerk clerk;
            timeEveryWindow(clerk, demoOpenings);
        }
        test::Clerk clerk(fiveYears);
        timeEveryWindow(clerk, yearsOpenings);
    }
    const std::map<QString, Timing> demo = medians(demoOpenings), years = medians(yearsOpenings);

    std::vector<std::pair<double, QString>> slowest, growing;
    for (const auto &[code, timing] : years) {
        const Timing &before = demo.at(code);
        const double ratio = timing.milliseconds / before.milliseconds;
        slowest.emplace_back(
            timing.milliseconds,
            QString("%1 ms  %2, %3 rows").arg(timing.milliseconds, 5, 'f', 0).arg(timing.window).arg(timing.rows));
        growing.emplace_back(ratio, QString("%1 ×  %2: %3 ms, %4 rows; on the demo %5 ms, %6 rows")
                                        .arg(ratio, 5, 'f', 2)
                                        .arg(timing.window)
                                        .arg(timing.milliseconds, 0, 'f', 1)
                                        .arg(timing.rows)
                                        .arg(before.milliseconds, 0, 'f', 1)
                                        .arg(before.rows));
    }
    printAgainstRead("slowest_window_vs_read", std::ranges::max(slowest).first);
    printSlowest(slowest);
    print("window_years_vs_demo", std::ranges::max(growing).first);
    printSlowest(growing);
});

} // namespace
} // namespace quvex::bench
