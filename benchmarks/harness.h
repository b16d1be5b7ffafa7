#pragma once

#include <QString>

#include <functional>
#include <variant>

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

/// The median time of `work`, after one run to warm up. `prepare` runs before each, untimed.
double medianMs(const std::function<void()> &work, int runs = 5, const std::function<void()> &prepare = {});

/// Where values are copied to. One is kept for all runs of a figure, or growing it would take longer than the reading.
using Cells = std::vector<std::variant<std::monostate, qint64, double, std::string>>;

/// Steps through the statement's rows, copying every value out: what SQLite's own reading costs.
void copyRows(sqlite3_stmt *statement, Cells &cells);

/// The common baseline: SQLite's C API reading 100,000 rows of 20 mixed columns and copying every value out.
double readBaselineMs();

/// The baseline's table, as T-SQL that makes and fills `Sample` with the same rows for the figure held against it.
QString sampleTableScript();

void print(const QString &name, double value, const QString &remark = {});
/// A line about the figure printed last, on standard error.
void printDetail(const QString &text);
void printRatio(const QString &name, double milliseconds, double baselineMilliseconds);
void printAgainstRead(const QString &name, double milliseconds);

} // namespace quvex::bench
