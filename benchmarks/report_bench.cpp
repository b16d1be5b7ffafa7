#include "benchmarks/harness.h"
#include "platform/data/memory_table.h"
#include "platform/report/layout/layout.h"
#include "platform/report/output/painting.h"
#include "platform/ui/grid/data_grid.h"

#include <QTemporaryDir>

namespace quvex::bench {
namespace {

/// Texts, whole numbers, decimals and dates in turn.
void fill(MemoryTable &table, int rows, int columns)
{
    constexpr FieldType Types[] = {FieldType::Text, FieldType::Integer, FieldType::Float, FieldType::Date};
    Fields fields;
    std::vector<DataColumn> values;
    for (int column = 0; column < columns; ++column) {
        fields.append({QString("C%1").arg(column), Types[column % 4]});
        DataColumn &cells = values.emplace_back(Types[column % 4]);
        for (int row = 0; row < rows; ++row) {
            const QVariant samples[] = {QString("模具钢材%1").arg(row), row, row * 1.37,
                                        QDate(2026, 1, 1).addDays(row % 365)};
            cells.append(samples[column % 4]);
        }
    }
    table.load(fields, std::move(values));
}

void measureReport()
{
    MemoryTable lines;
    fill(lines, 5'000, 10);
    QString columns;
    for (const Field &field : lines.fields()) {
        const char *sum = field.type == FieldType::Float ? R"(sum="1" format="#,##0.00")" : "";
        columns += QString(R"(<column title="%1" %2>[%1]</column>)").arg(field.name, sum);
    }
    const QString xml = R"(<report><page><header><use part="title" title="明细表"/></header><table>)" + columns
                        + R"(</table><footer><use part="footer"/></footer></page></report>)";

    printAgainstRead("report_vs_read", medianMs([&] {
                         report::ReportData data;
                         data.setDataset("lines", lines);
                         report::renderPage(layOutReport(report::Template::parse(xml.toUtf8()), data).pages[0], 120);
                     }));
}

void measureExport()
{
    MemoryTable table;
    fill(table, 100'000, 20);
    const QTemporaryDir folder;
    GridColumns columns;
    for (const Field &field : table.fields())
        columns.push_back(col(field.name, field.name));
    const DataGrid grid("grid", &table, columns);
    printAgainstRead("export_vs_read", medianMs([&] { grid.exportToXlsx(folder.filePath("export.xlsx")); }, 3));
}

const Figures reports({"report_vs_read"}, measureReport);
const Figures exports({"export_vs_read"}, measureExport);

} // namespace
} // namespace quvex::bench
