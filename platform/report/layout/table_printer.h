#pragma once

#include "platform/report/layout/page_flow.h"

namespace quvex::report {

/// Prints a table's rows, groups and totals. Its filler rows leave `reserved` millimetres for what follows it.
void printTable(const Table &table, PageFlow &flow, double reserved);

} // namespace quvex::report
