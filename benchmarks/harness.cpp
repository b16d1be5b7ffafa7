/*
 * Runs the registered measurements and sets their times against a common baseline, SQLite reading
 * a fixed sample table. Static Figures objects fill a list before main() starts, and run() goes
 * through it and calls those whose names were asked for. Work is repeated after a first run that
 * does not count, and the median is taken; the baseline can be read after each counted run. The
 * sample is built once, on first use, from a script that also has a T-SQL form.
 */
#include "benchmarks/harness.h"

#include "platform/core/errors.h"
#include "server/tsql/sqlite.h"
#include "server/tsql/text.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace quvex::bench {

namespace {

// One registration. Asking for any of its names runs the whole function, which may print several
// figures.
struct Entry
{
    QStringList names;
    std::function<void()> measure;
};

std::vector<Entry> &entries()
{
    // A static inside the function, because Figures objects in other source files register during
    // static initialisation, whose order across files is not fixed. The list is thus made by
    // whichever comes first.
    static std::vector<Entry> all;
    return all;
}

// Written so that both SQLite and the T-SQL engine read it; only joining texts differs.
constexpr char SampleScript[] = R"(
    CREATE TABLE Digit (N int);
    INSERT INTO Digit (N) VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9);
    CREATE TABLE Sample (
        Id int PRIMARY KEY, HeadId int, LineNo int, Qty int, IsTax bit, IsActive bit,
        Thick float, Width float, Length float, Density float,
        Weight decimal(18, 3), Price decimal(18, 2), Amt decimal(18, 2), CreateTime datetime, DeliveryDate datetime,
        BillNo nvarchar(20), CustName nvarchar(60), SteelCode nvarchar(20), SalesType nvarchar(20), Remark nvarchar(200));
    INSERT INTO Sample
    SELECT N + 1, N / 5, N % 5 + 1, N % 17 + 1, N % 2, 1,
           N % 80 + 10.5, N % 300 + 50, N % 900 + 100, 7.85,
           (N % 9000) * 0.125, N % 40 + 8.5, (N % 70000) * 0.25, '2026-03-04 10:20:30', '2026-03-09 00:00:00',
           'S2603' JOIN_TEXT CAST(N / 5 AS nvarchar(10)),
           CASE N % 4 WHEN 0 THEN '宏达模具' WHEN 1 THEN '精工五金' WHEN 2 THEN '华南塑胶' ELSE '安泰机械' END
               JOIN_TEXT CAST(N * 7919 % 2000 AS nvarchar(10)),
           CASE N % 3 WHEN 0 THEN 'P20' WHEN 1 THEN '718H' ELSE 'SKD11' END,
           CASE N % 2 WHEN 0 THEN '精料' ELSE '光板' END,
           CASE N % 10 WHEN 0 THEN NULL ELSE '六面精铣，倒角 C2' END
    FROM (SELECT a.N + 10 * b.N + 100 * c.N + 1000 * d.N + 10000 * e.N AS N
          FROM Digit a CROSS JOIN Digit b CROSS JOIN Digit c CROSS JOIN Digit d CROSS JOIN Digit e) AS Numbers
    ORDER BY N;
)";

int collate(void *, int leftSize, const void *left, int rightSize, const void *right)
{
    // SQLite passes lengths in bytes and promises no closing zero, so the lengths must go along
    // with the pointers.
    return tsql::compareText({static_cast<const char *>(left), std::size_t(leftSize)},
                             {static_cast<const char *>(right), std::size_t(rightSize)});
}

/// The sample, made once for the program, and where its values are copied to.
struct Sample
{
    Sample()
    {
        // SQLite joins texts with `||` where T-SQL has `+`. For N = 7 the script gives Id 8,
        // HeadId 1, LineNo 3, and a BillNo of S2603 joined with 1, which is S26031.
        const QByteArray script = QByteArray(SampleScript).replace("JOIN_TEXT", "||");
        sqlite.run(script);
        // Prepared once and kept, so that a reading times the stepping and copying and not the
        // parsing.
        sqlite3_prepare_v3(sqlite.handle, "SELECT * FROM Sample", -1, SQLITE_PREPARE_PERSISTENT, &reading, nullptr);
        read(); // to warm up
    }
    void read()
    {
        cells.clear();
        copyRows(reading, cells);
        // Rewinds the statement; the next reading starts again at the first row.
        sqlite3_reset(reading);
    }
    ~Sample() { sqlite3_finalize(reading); }

    // The order of these members matters. The folder is there before the database opens in it, and
    // is removed after the connection has closed. The destructor's body finalises the statement
    // before either.
    QTemporaryDir folder;
    FastSqlite sqlite{folder.filePath("baseline.db")};
    sqlite3_stmt *reading = nullptr;
    Cells cells;
};

} // namespace

double timedMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void prepareSqlite()
{
    tsql::configureProcess();
}

FastSqlite::FastSqlite(const QString &file)
{
    // Opened without a mutex of its own, so only one thread at a time may use the connection.
    if (sqlite3_open_v2(qUtf8Printable(file), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr)
        != SQLITE_OK)
        throw Error("Cannot open " + file + ": " + sqlite3_errmsg(handle));
    sqlite3_create_collation(handle, "tsql", SQLITE_UTF8, nullptr, collate);
    sqlite3_busy_timeout(handle, 60'000);
    for (const char *setting : tsql::SpeedPragmas)
        run(qUtf8Printable(QString("PRAGMA ") + setting));
}

FastSqlite::~FastSqlite()
{
    sqlite3_close_v2(handle);
}

void FastSqlite::run(const char *sql) const
{
    if (sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Error(QString("%1: %2").arg(sqlite3_errmsg(handle), sql));
}

void ReadBaseline::sample()
{
    // Made at the first call, outside the timed part, so neither filling the table nor the warm-up
    // reading gets into a time.
    static Sample sample;
    m_times.push_back(timedMs([&] { sample.read(); }));
}

double ReadBaseline::medianMs() const
{
    return median(m_times);
}

QString ReadBaseline::spread() const
{
    return QString("%1–%2 ms in %3 readings")
        .arg(std::ranges::min(m_times), 0, 'f', 0)
        .arg(std::ranges::max(m_times), 0, 'f', 0)
        .arg(m_times.size());
}

void copyRows(sqlite3_stmt *statement, Cells &cells, int firstColumn)
{
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = firstColumn; column < columns; ++column) {
            // Asked for each value, since SQLite types values and not columns. An Amt of 0.25 is
            // stored as a float, but one of 1.00 as the integer 1, because a decimal column has
            // numeric affinity.
            switch (sqlite3_column_type(statement, column)) {
            case SQLITE_NULL:
                cells.emplace_back();
                break;
            case SQLITE_INTEGER:
                cells.emplace_back(qint64(sqlite3_column_int64(statement, column)));
                break;
            case SQLITE_FLOAT:
                cells.emplace_back(sqlite3_column_double(statement, column));
                break;
            default:
                cells.emplace_back(std::string(reinterpret_cast<const char *>(sqlite3_column_text(statement, column))));
            }
        }
    }
}

Figures::Figures(const QStringList &names, std::function<void()> measure)
{
    entries().push_back({names, std::move(measure)});
}

int run(const QStringList &names)
try {
    for (const Entry &entry : entries()) {
        if (names.isEmpty() || std::ranges::any_of(entry.names, [&](const auto &name) { return names.contains(name); }))
            entry.measure();
    }
    return 0;
} catch (const std::exception &error) {
    // The first failure ends the loop, so the figures registered after it are not measured.
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}

// Takes a copy, so the caller's values keep their order. With an even number it returns the upper
// of the middle two: of 4 values, the one at index 2. An empty list makes at() throw.
double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

namespace {

// Run 0 is the warm-up: it is prepared and timed, but neither kept nor followed by `between`. With
// `runs` = 5, `work` and `prepare` are called six times, `between` five times, and five times come
// back.
std::vector<double> timesOf(const std::function<void()> &work, int runs, const std::function<void()> &prepare,
                            const std::function<void()> &between = {})
{
    std::vector<double> times;
    for (int run = 0; run <= runs; ++run) {
        if (prepare)
            prepare();
        const double milliseconds = timedMs(work);
        if (run == 0)
            continue;
        times.push_back(milliseconds);
        if (between)
            between();
    }
    return times;
}

} // namespace

double medianMs(const std::function<void()> &work, int runs, const std::function<void()> &prepare)
{
    return median(timesOf(work, runs, prepare));
}

QString sampleTableScript()
{
    return QString(SampleScript).replace("JOIN_TEXT", "+");
}

void print(const QString &name, double value, const QString &remark)
{
    // One arg() call fills in all three, so a %1 inside a remark would stay as it is. Trimming
    // drops the space that an empty remark leaves.
    std::puts(qUtf8Printable(QString("%1 %2 %3").arg(name, QString::number(value, 'f', 2), remark).trimmed()));
    // Output to a pipe is buffered, so without this a figure could appear long after the details
    // on standard error.
    std::fflush(stdout);
}

void printDetail(const QString &text)
{
    std::fprintf(stderr, "    %s\n", qUtf8Printable(text));
}

void printRatio(const QString &name, double milliseconds, double baselineMilliseconds)
{
    // 250 ms against 125 ms prints 2.00, so a smaller figure is a faster one.
    print(name, milliseconds / baselineMilliseconds,
          QString("(%1 ms against %2 ms)").arg(milliseconds, 0, 'g', 4).arg(baselineMilliseconds, 0, 'g', 4));
}

void printAgainstRead(const QString &name, double milliseconds, const ReadBaseline &baseline)
{
    print(name, milliseconds / baseline.medianMs(),
          QString("(%1 ms against %2 ms; the reading took %3)")
              .arg(milliseconds, 0, 'g', 4)
              .arg(baseline.medianMs(), 0, 'g', 4)
              .arg(baseline.spread()));
}

void printAgainstRead(const QString &name, const std::function<void()> &work, int runs,
                      const std::function<void()> &prepare)
{
    ReadBaseline baseline;
    // The baseline gets its readings inside this call, one after each counted run, so it may be
    // printed only afterwards. Without a reading its median would throw.
    const double milliseconds = median(timesOf(work, runs, prepare, [&] { baseline.sample(); }));
    printAgainstRead(name, milliseconds, baseline);
}

} // namespace quvex::bench
