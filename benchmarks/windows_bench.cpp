#include "benchmarks/default_rows.h"
#include "benchmarks/five_years.h"
#include "benchmarks/harness.h"
#include "platform/core/errors.h"
#include "shell/entry/modules.h"
#include "shell/menu/command_table.h"
#include "tests/support/clerk.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace quvex::bench {
namespace {

const test::UsesModules modules{registerModules};

constexpr int Openings = 5;
constexpr std::size_t SlowestListed = 10;

struct Timing
{
    QString window;
    double milliseconds = 0;
    int rows = 0;
};

Timing timeCommand(test::Clerk &clerk, const Command &command)
{
    std::vector<Timing> timings;
    for (int opening = 0; opening < Openings; ++opening) {
        QElapsedTimer timer;
        timer.start();
        test::visit(clerk, command.code, [&](test::Window &window) {
            const int rows = showDefaultRows(window);
            timings.push_back({command.code + u' ' + command.name(), double(timer.nsecsElapsed()) / 1e6, rows});
        });
        if (testing::Test::HasFailure())
            throw Error(command.code + " did not open well");
    }
    std::ranges::sort(timings, {}, &Timing::milliseconds);
    return timings.at(Openings / 2);
}

const Figures windows({"slowest_window_vs_read"}, [] {
    test::Clerk clerk(fiveYearsInstallation());
    std::vector<Timing> timings;
    for (const Command &command : commandTable()) {
        if (!command.formClass.isEmpty())
            timings.push_back(timeCommand(clerk, command));
    }

    std::ranges::sort(timings, std::greater(), &Timing::milliseconds);
    printAgainstRead("slowest_window_vs_read", timings.front().milliseconds);
    for (const Timing &timing : std::span(timings).first(SlowestListed))
        printDetail(
            QString("%1 ms  %2, %3 rows").arg(timing.milliseconds, 5, 'f', 0).arg(timing.window).arg(timing.rows));
});

} // namespace
} // namespace quvex::bench
