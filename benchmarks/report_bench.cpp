/*
 * Measures two jobs on tables of made-up values: laying out a report and painting its first page,
 * and exporting a grid to an xlsx file. Both are set against SQLite's reading, and the export also
 * against the xlsxwriter library writing the same cells by itself. For that floor the table is
 * first flattened into plain vectors, so that reading the table is no part of its time. Export,
 * floor and baseline take turns in one loop, so that a spell of load falls on all three.
 */
#include "benchmarks/harness.h"
#include "platform/data/memory_table.h"
#include "platform/report/layout/layout.h"
#include "platform/report/output/painting.h"
#include "platform/ui/grid/data_grid.h"

#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <map>

namespace quvex::bench {
namespace {

/// Texts, whole numbers, decimals and dates in turn.
void fill(MemoryTable &table, int rows, int columns)
{
    // The column's number modulo 4 picks the type. Of 10 columns, 0, 4 and 8 are texts, 1, 5 and 9
    // whole numbers, 2 and 6 decimals, 3 and 7 dates.
    constexpr FieldType Types[] = {FieldType::Text, FieldType::Integer, FieldType::Float, FieldType::Date};
    Fields fields;
    std::vector<DataColumn> values;
    for (int column = 0; column < columns; ++column) {
        fields.append({QString("C%1").arg(column), Types[column % 4]});
        DataColumn &cells = values.emplace_back(Types[column % 4]);
        for (int row = 0; row < rows; ++row) {
            // These must stand in the order of Types, as the same index picks from both. Row 2
            // offers 模具钢材2, 2, 2.74 and 3 January 2026. The dates start again after 365 rows.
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
        // The decimal columns are summed, C2 and C6 among the ten.
        const char *sum = field.type == FieldType::Float ? R"(sum="1" format="#,##0.00")" : "";
        columns += QString(R"(<column title="%1" %2>[%1]</column>)").arg(field.name, sum);
    }
    const QString xml = R"(<report><page><header><use part="title" title="明细表"/></header><table>)" + columns
                        + R"(</table><footer><use part="footer"/></footer></page></report>)";

    // The table and the template's text are made once, outside the timed work; parsing, layout and
    // painting are repeated in each run.
    printAgainstRead("report_vs_read", [&] {
        report::ReportData data;
        data.setDataset("lines", lines);
        report::renderPage(layOutReport(report::Template::parse(xml.toUtf8()), data).pages[0], 120);
    });
}

/// The cells of a table as the library takes them: UTF-8 texts, and numbers with dates as day numbers.
struct PlainCells
{
    // Types and names have one entry for each column, texts and numbers one for each cell, row
    // after row. Every cell has an entry in both, an empty text where it is not a text, so that
    // one index serves for either.
    std::vector<FieldType> types;
    std::vector<std::string> names;
    std::vector<std::string> texts;
    std::vector<double> numbers;
};

PlainCells plainCells(const MemoryTable &table)
{
    PlainCells cells;
    for (const Field &field : table.fields()) {
        cells.types.push_back(field.type);
        cells.names.push_back(field.name.toStdString());
    }
    // Spreadsheets count days from here, which holds for dates from 1 March 1900 on. 1 January
    // 2026 becomes 46023.
    const QDate epoch(1899, 12, 30);
    for (int index = 0; index < table.rowCount(); ++index) {
        const DataRow row = table.row(index);
        for (int column = 0; column < int(cells.types.size()); ++column) {
            const FieldType type = cells.types[column];
            cells.texts.push_back(type == FieldType::Text ? row.text(column).toStdString() : std::string());
            cells.numbers.push_back(type == FieldType::Date ? double(epoch.daysTo(row.date(column)))
                                                            : row.number(column));
        }
    }
    return cells;
}

/// The floor of an export: the library alone, in constant memory, writing the same cells with the same formats as the
/// grid does (a bordered heading, and each column's cells bordered in the format that shows them).
void writeDirectly(const PlainCells &cells, const QString &path)
{
    lxw_workbook_options options{};
    // In this mode the library keeps only the current row and writes it out when a later one
    // begins. Cells must therefore come in row order: the headings first, then the data from top
    // to bottom.
    options.constant_memory = true;
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    // The workbook owns the formats made here and frees them when it is closed.
    const auto bordered = [&](const char *numberFormat) {
        lxw_format *format = workbook_add_format(book);
        format_set_border(format, LXW_BORDER_THIN);
        if (numberFormat)
            format_set_num_format(format, numberFormat);
        return format;
    };
    lxw_format *heading = bordered(nullptr);
    format_set_bold(heading);
    format_set_align(heading, LXW_ALIGN_CENTER);
    format_set_text_wrap(heading);
    format_set_bg_color(heading, 0xEEF1F5);

    // One format of each look: the library hashes a duplicate of an earlier format again at every cell.
    std::map<FieldType, lxw_format *> looks;
    const auto columns = lxw_col_t(cells.types.size());
    std::vector<lxw_format *> formats;
    for (lxw_col_t column = 0; column < columns; ++column) {
        const FieldType type = cells.types[column];
        if (!looks.contains(type)) {
            looks[type] = bordered(type == FieldType::Integer ? "0"
                                   : type == FieldType::Float ? "0.00"
                                   : type == FieldType::Date  ? "yyyy-mm-dd"
                                                              : nullptr);
        }
        formats.push_back(looks[type]);
        worksheet_set_column(sheet, column, column, 12, nullptr);
        worksheet_write_string(sheet, 0, column, cells.names[column].c_str(), heading);
    }
    worksheet_freeze_panes(sheet, 1, 0);
    for (size_t cell = 0; cell < cells.texts.size(); ++cell) {
        // Row 0 holds the headings, hence the 1 added. With 20 columns, cell 45 goes to row 3,
        // column 5.
        const auto row = lxw_row_t(cell / columns + 1);
        const auto column = lxw_col_t(cell % columns);
        if (cells.types[column] == FieldType::Text)
            worksheet_write_string(sheet, row, column, cells.texts[cell].c_str(), formats[column]);
        else
            worksheet_write_number(sheet, row, column, cells.numbers[cell], formats[column]);
    }
    // The file is put together here and the workbook freed, so closing belongs to the time
    // measured.
    workbook_close(book);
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
    const PlainCells cells = plainCells(table);
    // The export, its floor and the baseline in turn.
    ReadBaseline baseline;
    std::vector<double> ours, floor;
    for (int run = 0; run <= 3; ++run) {
        ours.push_back(timedMs([&] { grid.exportToXlsx(folder.filePath("export.xlsx")); }));
        floor.push_back(timedMs([&] { writeDirectly(cells, folder.filePath("floor.xlsx")); }));
        // The first round only warms up, and its times are dropped. Three rounds remain, each with
        // a reading of the baseline, so each median is the middle one of three.
        if (run == 0) {
            ours.clear();
            floor.clear();
        } else {
            baseline.sample();
        }
    }
    printAgainstRead("export_vs_read", median(ours), baseline);
    printRatio("export_vs_xlsxwriter", median(ours), median(floor));
}

const Figures reports({"report_vs_read"}, measureReport);
// Asking for either name measures and prints both, since they share the export's times.
const Figures exports({"export_vs_read", "export_vs_xlsxwriter"}, measureExport);

} // namespace
} // namespace quvex::bench
