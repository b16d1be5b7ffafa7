/*
 * Keeps copies of tables or single rows under a name, so that later changes to the caller's data
 * do not reach the report.
 */
#include "platform/report/report_data.h"

#include "platform/data/memory_table.h"

namespace quvex::report {

namespace {

void put(QList<ReportData::Dataset> &datasets, const QString &name, std::shared_ptr<const MemoryTable> rows)
{
    // An earlier dataset is replaced where it stands, so the order, and with it the default
    // dataset, stays the same.
    const auto earlier = std::ranges::find(datasets, name, &ReportData::Dataset::name);
    if (earlier == datasets.end())
        datasets.append({name, std::move(rows)});
    else
        earlier->rows = std::move(rows);
}

} // namespace

void ReportData::setDataset(const QString &name, const MemoryTable &table)
{
    auto copy = std::make_shared<MemoryTable>();
    // A closed table still registers its name, with an empty table behind it; a null row below
    // does the same.
    if (table.isOpen())
        copy->copyFrom(table);
    put(datasets, name, copy);
}

void ReportData::setDataset(const QString &name, const DataRow &row)
{
    auto copy = std::make_shared<MemoryTable>();
    if (row) {
        copy->create(row.table()->fields());
        copy->appendCopy(row);
    }
    put(datasets, name, copy);
}

} // namespace quvex::report
