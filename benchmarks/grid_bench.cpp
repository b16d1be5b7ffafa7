/*
 * Times a data grid on the 100,000-row sample from a test server: opening and painting it, then
 * sorting it by a text column and painting it. The second figure uses the grid that the first has
 * set up, so both are measured whichever is named.
 */
#include "benchmarks/harness.h"
#include "middleware/comp/rf_connection.h"
#include "middleware/comp/rf_dataset.h"
#include "platform/core/errors.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/skin.h"
#include "tests/support/test_server.h"

namespace quvex::bench {
namespace {

constexpr int SampleRows = 100'000;

const Figures grid({"grid_vs_read", "sort_vs_read"}, [] {
    installLook();
    test::TestServer server;
    server.sql(sampleTableScript());
    TRFDataSet dataSet;
    dataSet.Connection = &server.connection();
    dataSet.Open("SELECT * FROM Sample");

    DataGrid grid("grid", &dataSet);
    grid.createColumnsFromFields();
    for (const char *summed : {"Qty", "Weight", "Amt"})
        grid.column(summed).format("0.##").sum();
    grid.column("Id").count();
    grid.resize(1366, 700);
    grid.show();

    const auto openAndPaint = [&] {
        dataSet.Open();
        grid.grab();
    };
    printAgainstRead("grid_vs_read", openAndPaint, 5, [&] { dataSet.close(); });
    // Id's footer counts the rows, so this stops the benchmark if the times belong to a partly
    // filled grid.
    if (grid.footerValue("Id") != SampleRows)
        throw Error("The grid does not show the whole sample");

    const auto sortAndPaint = [&] {
        grid.sortBy("CustName");
        grid.grab();
    };
    // Runs untimed before each sort, so that no sort starts from rows already in order.
    const auto loadUnsorted = [&] {
        grid.sortBy({});
        openAndPaint();
    };
    printAgainstRead("sort_vs_read", sortAndPaint, 5, loadUnsorted);
});

} // namespace
} // namespace quvex::bench
