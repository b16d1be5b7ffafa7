/*
 * Measures how long windows take to open and show their default rows, on the demo data and on five
 * years of trade. The first set of figures opens the windows repeatedly within one client,
 * alternating between the two data sets, and compares the medians. The second starts this same
 * program again for each opening: environment variables tell the child which command to open and
 * which server to use, and the child answers with one line on its standard output. Both sets take
 * readings of a common baseline between openings and judge the slowest window against it.
 */
#include "benchmarks/default_rows.h"
#include "benchmarks/five_years.h"
#include "benchmarks/harness.h"
#include "platform/core/errors.h"
#include "shell/entry/modules.h"
#include "shell/menu/command_table.h"
#include "tests/support/clerk.h"

#include <QElapsedTimer>
#include <QProcess>

#include <map>
#include <random>

#include <gtest/gtest.h>

namespace quvex::bench {
namespace {

const test::UsesModules modules{registerModules};

/// Each data set is opened in turn, this many times, so that a spell of load on the machine falls on both alike.
constexpr int Rounds = 2;
// Two rounds of five openings give ten timings for each command and data set.
constexpr int OpeningsPerRound = 5;
constexpr std::size_t SlowestListed = 10;

// Only the milliseconds are compared. The window's name and the row count travel along for the
// printed lines.
struct Timing
{
    QString window;
    double milliseconds = 0;
    int rows = 0;
};

/// Every opening of each command, by its code.
using Openings = std::map<QString, std::vector<Timing>>;

/// From the click until the default rows are painted.
Timing timeOpening(test::Clerk &clerk, const Command &command)
{
    Timing timing;
    QElapsedTimer timer;
    timer.start();
    test::visit(clerk, command.code, [&](test::Window &window) {
        const int rows = showDefaultRows(window);
        // The rows are shown before the clock is read, so their time is included. The clock counts
        // nanoseconds: 12,500,000 become 12.5 ms.
        timing = {command.code + u' ' + command.name(), double(timer.nsecsElapsed()) / 1e6, rows};
    });
    // A failed expectation does not throw by itself. Without this check a window that never opened
    // would leave a timing of 0 ms and pass for the fastest.
    if (testing::Test::HasFailure())
        throw Error(command.code + " did not open well");
    return timing;
}

void timeCommand(test::Clerk &clerk, const Command &command, std::vector<Timing> &timings)
{
    for (int opening = 0; opening < OpeningsPerRound; ++opening)
        timings.push_back(timeOpening(clerk, command));
}

/// The commands named in QUVEX_BENCH_WINDOWS (codes, separated by commas), or all when it is not set.
bool wanted(const Command &command)
{
    // Read once, at the first call. The codes are compared as written, so a space after a comma
    // would become part of the code.
    static const QStringList codes = qEnvironmentVariable("QUVEX_BENCH_WINDOWS").split(u',', Qt::SkipEmptyParts);
    return !command.formClass.isEmpty() && (codes.isEmpty() || codes.contains(command.code));
}

/// Opens every wanted command that opens a window, a round's times, reading the baseline between some of them.
void timeEveryWindow(test::Clerk &clerk, Openings &openings, ReadBaseline &baseline)
{
    // With 20 commands the baseline is read after the 8th, the 16th and the last. The closing
    // reading also serves a selection of fewer than eight.
    constexpr int CommandsPerReading = 8;
    int timed = 0;
    for (const Command &command : commandTable()) {
        if (!wanted(command))
            continue;
        timeCommand(clerk, command, openings[command.code]);
        if (++timed % CommandsPerReading == 0)
            baseline.sample();
    }
    baseline.sample();
}

/// The median opening of each command.
std::map<QString, Timing> medians(Openings openings)
{
    std::map<QString, Timing> result;
    for (auto &[code, timings] : openings) {
        std::ranges::sort(timings, {}, &Timing::milliseconds);
        // Of ten sorted timings this is the sixth, which also supplies the name and the rows. For
        // an even count its time is averaged with the one below: 100 ms and 110 ms give 105 ms. A
        // command without timings would make at() throw.
        Timing median = timings.at(timings.size() / 2);
        if (timings.size() % 2 == 0)
            median.milliseconds = (median.milliseconds + timings.at(timings.size() / 2 - 1).milliseconds) / 2;
        result.emplace(code, median);
    }
    return result;
}

// The number comes first in the pair because the lines are sorted, and the largest is found, by
// it.
std::pair<double, QString> slowLine(const Timing &timing)
{
    return {timing.milliseconds,
            QString("%1 ms  %2, %3 rows").arg(timing.milliseconds, 5, 'f', 0).arg(timing.window).arg(timing.rows)};
}

// The lines come by value, so the caller's order stays as it was. Taking the smaller of the two
// counts keeps first() within a list of fewer than ten.
void printSlowest(std::vector<std::pair<double, QString>> lines)
{
    std::ranges::sort(lines, std::greater());
    for (const auto &line : std::span(lines).first(std::min(SlowestListed, lines.size())))
        printDetail(line.second);
}

const Figures windows({"slowest_window_vs_read", "window_years_vs_demo"}, [] {
    Openings demoOpenings, yearsOpenings;
    ReadBaseline baseline;
    const QString fiveYears = fiveYearsInstallation();
    for (int round = 0; round < Rounds; ++round) {
        {
            // This block closes the demo's client before the one on five years of trade starts, so
            // the two never run side by side.
            test::Clerk clerk;
            timeEveryWindow(clerk, demoOpenings, baseline);
        }
        test::Clerk clerk(fiveYears);
        timeEveryWindow(clerk, yearsOpenings, baseline);
    }
    const std::map<QString, Timing> demo = medians(demoOpenings), years = medians(yearsOpenings);

    std::vector<std::pair<double, QString>> slowest, growing;
    for (const auto &[code, timing] : years) {
        // Both passes go through the same commands with the same filter, so each code found in one
        // map is in the other.
        const Timing &before = demo.at(code);
        // A window that takes 300 ms here and 120 ms on the demo has grown by 2.50.
        const double ratio = timing.milliseconds / before.milliseconds;
        slowest.push_back(slowLine(timing));
        growing.emplace_back(ratio, QString("%1 ×  %2: %3 ms, %4 rows; on the demo %5 ms, %6 rows")
                                        .arg(ratio, 5, 'f', 2)
                                        .arg(timing.window)
                                        .arg(timing.milliseconds, 0, 'f', 1)
                                        .arg(timing.rows)
                                        .arg(before.milliseconds, 0, 'f', 1)
                                        .arg(before.rows));
    }
    // The pairs compare by their number first, so the maximum is the slowest window. This needs at
    // least one line, so the selection must match a command that opens a window.
    printAgainstRead("slowest_window_vs_read", std::ranges::max(slowest).first, baseline);
    printSlowest(slowest);
    print("window_years_vs_demo", std::ranges::max(growing).first);
    // Here the pair's number is the ratio, so the list is ordered by growth and not by time.
    printSlowest(growing);
});

// The first opening of each command, each in a client of its own, newly started on five years of trade.

constexpr char FirstOpening[] = "QUVEX_BENCH_FIRST_OPENING";
constexpr char RunningServer[] = "QUVEX_BENCH_SERVER";
constexpr int FirstOpeningRounds = 3;

/// In the client's process: signs in to the server that the parent runs, and opens the one command.
void openFirst(const QString &code)
{
    // The order is directory, port, key, just as openInNewClient joins them.
    const QStringList server = qEnvironmentVariable(RunningServer).split(u'\n');
    test::Clerk clerk(test::TestServer::Running{server.value(0), server.value(1).toInt(), server.value(2)});
    const Timing timing = timeOpening(clerk, *findCommand(code));
    // The window's name comes last because it may contain spaces. The parent splits the line at
    // them.
    std::printf("%.3f %d %s\n", timing.milliseconds, timing.rows, qUtf8Printable(timing.window));
}

Timing openInNewClient(const test::TestServer &server, const Command &command)
{
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(FirstOpening, command.code);
    const test::TestServer::Running running = server.running();
    environment.insert(RunningServer,
                       QStringList{running.directory, QString::number(running.port), running.secureKey}.join(u'\n'));
    client.setProcessEnvironment(environment);
    // The argument picks the figure below, and the variable FirstOpening turns that run into a
    // child that opens one command.
    client.start(QCoreApplication::applicationFilePath(), {"window_first_vs_read"});
    // There is no time limit. A client that cannot be started, crashes or ends with an error code
    // stops the whole measurement, with the end of its error output in the message.
    if (!client.waitForFinished(-1) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        throw Error(command.code + " did not open in a new client: " + client.readAllStandardError().right(2000));
    const QStringList words = QString::fromUtf8(client.readAllStandardOutput()).trimmed().split(u' ');
    if (words.size() < 3)
        throw Error(command.code + " told no time in a new client");
    // "812.400 40 1203 Orders" is read as 812.4 ms, 40 rows and the window "1203 Orders".
    return {words.mid(2).join(u' '), words[0].toDouble(), words[1].toInt()};
}

const Figures firstOpenings({"window_first_vs_read"}, [] {
    // This must come first: a child that went on would start a server and clients of its own.
    if (const QString code = qEnvironmentVariable(FirstOpening); !code.isEmpty())
        return openFirst(code);

    const test::TestServer server(fiveYearsInstallation());
    std::vector<const Command *> commands;
    for (const Command &command : commandTable()) {
        if (wanted(command))
            commands.push_back(&command);
    }
    // Each round in another order, so that no command always follows the same one.
    std::mt19937 shuffling;
    Openings openings;
    ReadBaseline baseline;
    for (int round = 0; round < FirstOpeningRounds; ++round) {
        // The generator has its default seed, so every run of the program goes through the same
        // sequence of orders.
        std::ranges::shuffle(commands, shuffling);
        for (std::size_t index = 0; index < commands.size(); ++index) {
            openings[commands[index]->code].push_back(openInNewClient(server, *commands[index]));
            // A reading follows each eighth command and the last one: 20 commands give three
            // readings a round, 16 give two.
            if (index % 8 == 7 || index + 1 == commands.size())
                baseline.sample();
        }
    }
    std::vector<std::pair<double, QString>> slowest;
    for (const auto &[code, timing] : medians(openings))
        slowest.push_back(slowLine(timing));
    printAgainstRead("window_first_vs_read", std::ranges::max(slowest).first, baseline);
    printSlowest(slowest);
});

} // namespace
} // namespace quvex::bench
