#pragma once

#include "platform/data/memory_table.h"

/// A certificate's composition has a row for each steel, and a column for each element.
namespace quvex::delivery {

QStringList elementsOf(const MemoryTable &composition);

/// Opens `table` as templates read a composition: SteelCode, Hardness, and the elements' names and values as Title1 and
/// Text1 up to Title20 and Text20. A steel with more elements goes on in a further row.
void tabulateComposition(const MemoryTable &composition, MemoryTable &table);

} // namespace quvex::delivery
