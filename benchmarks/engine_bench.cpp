/*
 * Times the T-SQL engine on the 100,000-row sample table, once reading it whole and once with a
 * function call in the select list, and prints both as ratios to SQLite's own reading. Two static
 * objects register the work with the harness, which calls it when their names are asked for. Both
 * go through one routine that builds a database in a temporary folder, loads the functions and
 * runs the query into a sink that copies the cells.
 */
#include "benchmarks/harness.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "server/tsql/engine.h"

#include <QTemporaryDir>

#include <optional>

namespace quvex::bench {

namespace {

/// Copies every value out, as the baseline does.
class CopyingSink final : public tsql::ResultSink
{
public:
    void beginResult(const std::vector<tsql::Column> &columns) override
    {
        m_columns = columns;
        m_cells.clear();
    }

    void row(std::span<const tsql::Cell> cells) override
    {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // The column's type decides which member of the cell is read, so beginResult() must
            // have stored the columns before the first row comes.
            const tsql::DataType type = m_columns[i].type;
            if (cells[i].isNull)
                m_cells.emplace_back();
            else if (type == tsql::DataType::Text)
                m_cells.emplace_back(std::string(cells[i].bytes));
            else if (type == tsql::DataType::Decimal || type == tsql::DataType::Float)
                m_cells.emplace_back(cells[i].real);
            else
                m_cells.emplace_back(cells[i].integer);
        }
    }

private:
    std::vector<tsql::Column> m_columns;
    Cells m_cells;
};

/// `freshSession` gives each run a connection of its own, so that it finds no function results kept from the last.
void measureQuery(const QString &figure, const QString &query, bool freshSession = false)
{
    const QTemporaryDir folder;
    tsql::Database database(folder.filePath("sample.db"));
    // Declared after the folder and the database, so that it is destroyed before either of them.
    std::optional<tsql::Session> session(database);
    session->executeScript(sampleTableScript());
    for (const QString function : {"Fn_GetSizeStr", "Fn_NumberText"})
        session->executeScript(readFile(sharedDataDirectory() + "/database/sales/" + function + ".sql"));
    CopyingSink sink;
    const auto run = [&] {
        tsql::SqlParameters none;
        session->execute(query, none, &sink);
    };
    printAgainstRead(figure, run, 5, [&] {
        // emplace() ends the old session before it makes the next. The table and the functions
        // made through the first one are in the database and serve the later ones too.
        if (freshSession)
            session.emplace(database);
    });
}

const Figures engine({"engine_vs_read"}, [] { measureQuery("engine_vs_read", "SELECT * FROM Sample"); });

const Figures function({"function_vs_read"}, [] {
    measureQuery("function_vs_read",
                 "SELECT *, dbo.Fn_GetSizeStr(SalesType, 0, Thick, Width, Length, 1, 0) Size FROM Sample", true);
});

} // namespace

} // namespace quvex::bench
