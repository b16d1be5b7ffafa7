#include "benchmarks/harness.h"

#include "platform/core/errors.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace quvex::bench {

namespace {

struct Entry
{
    QStringList names;
    std::function<void()> measure;
};

std::vector<Entry> &entries()
{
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

void copyRowsOut(sqlite3 *database, Cells &cells)
{
    cells.clear();
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(database, "SELECT * FROM Sample", -1, &statement, nullptr);
    copyRows(statement, cells);
    sqlite3_finalize(statement);
}

double measureReadBaseline()
{
    const QTemporaryDir folder;
    sqlite3 *opened = nullptr;
    sqlite3_open(qUtf8Printable(folder.filePath("baseline.db")), &opened);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(opened, sqlite3_close);
    const QByteArray script = QByteArray(SampleScript).replace("JOIN_TEXT", "||");
    if (sqlite3_exec(database.get(), script, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Error(sqlite3_errmsg(database.get()));
    Cells cells;
    return medianMs([&] { copyRowsOut(database.get(), cells); });
}

} // namespace

void copyRows(sqlite3_stmt *statement, Cells &cells)
{
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < columns; ++column) {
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
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

double medianMs(const std::function<void()> &work, int runs, const std::function<void()> &prepare)
{
    std::vector<double> times;
    for (int run = 0; run <= runs; ++run) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        if (run > 0)
            times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

double readBaselineMs()
{
    static const double milliseconds = measureReadBaseline();
    return milliseconds;
}

QString sampleTableScript()
{
    return QString(SampleScript).replace("JOIN_TEXT", "+");
}

void print(const QString &name, double value, const QString &remark)
{
    std::puts(qUtf8Printable(QString("%1 %2 %3").arg(name, QString::number(value, 'f', 2), remark).trimmed()));
    std::fflush(stdout);
}

void printDetail(const QString &text)
{
    std::fprintf(stderr, "    %s\n", qUtf8Printable(text));
}

void printRatio(const QString &name, double milliseconds, double baselineMilliseconds)
{
    print(name, milliseconds / baselineMilliseconds,
          QString("(%1 ms against %2 ms)").arg(milliseconds, 0, 'g', 4).arg(baselineMilliseconds, 0, 'g', 4));
}

void printAgainstRead(const QString &name, double milliseconds)
{
    printRatio(name, milliseconds, readBaselineMs());
}

} // namespace quvex::bench
