#pragma once

#include <QString>

#include <functional>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace quvex::bench {

/// Registers a function that measures one or more figures and prints them:
///
///     const Figures engine({"engine_vs_read"}, [] { printAgainstRead("engine_vs_read", medianMs(readAll)); });
struct Figures
{
    Figures(const QStringList &names, std::function<void()> measure);
};

/// Measures the figures named, or all of this program's when none is. Returns the exit code.
int run(const QStringList &names);

double median(std::vector<double> values);

/// The milliseconds that `work` takes.
double timedMs(const std::function<void()> &work);

/// The median time of `work`, after one run to warm up. `prepare` runs before each, untimed.
double medianMs(const std::function<void()> &work, int runs = 5, const std::function<void()> &prepare = {});

/// Where values are copied to. One is kept for all runs of a figure, or growing it would take longer than the reading.
using Cells = std::vector<std::variant<std::monostate, qint64, double, std::string>>;

/// Steps through the statement's rows, copying every value out: what SQLite's own reading costs.
void copyRows(sqlite3_stmt *statement, Cells &cells, int firstColumn = 0);

/// A connection of SQLite alone, for a floor: with the settings that the server takes for speed, and the collation
/// that its tables name. Call prepareSqlite() first, as main() does.
struct FastSqlite
{
    explicit FastSqlite(const QString &file);
    FastSqlite(const FastSqlite &) = delete;
    ~FastSqlite();
    void run(const char *sql) const;
    sqlite3 *handle = nullptr;
};

/// Configures SQLite for this process as the server does, before anything opens a connection.
void prepareSqlite();

/// The common baseline: SQLite's C API reading 100,000 rows of 20 mixed columns and copying every value out. It is
/// read beside the figure, in turn with its runs, so that a spell of load on the machine falls on both alike.
class ReadBaseline
{
public:
    /// One timed reading.
    void sample();
    double medianMs() const;
    /// "124–137 ms in 7 readings".
    QString spread() const;

private:
    std::vector<double> m_times;
};

/// The baseline's table, as T-SQL that makes and fills `Sample` with the same rows for the figure held against it.
QString sampleTableScript();

void print(const QString &name, double value, const QString &remark = {});
/// A line about the figure printed last, on standard error.
void printDetail(const QString &text);
void printRatio(const QString &name, double milliseconds, double baselineMilliseconds);
/// The median of `milliseconds` against the baseline's, with its spread.
void printAgainstRead(const QString &name, double milliseconds, const ReadBaseline &baseline);
/// Times `work` as medianMs() does, reading the baseline after each run, and prints the ratio of the two medians.
void printAgainstRead(const QString &name, const std::function<void()> &work, int runs = 5,
                      const std::function<void()> &prepare = {});

} // namespace quvex::bench
