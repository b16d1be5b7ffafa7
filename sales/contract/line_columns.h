#pragma once

#include "platform/ui/grid/grid_column.h"

namespace quvex::basedata {
class SteelCatalogue;
}

/// The line tables of the two contract editors and their grids, as declarations.
namespace quvex::sales {

class SalesTypes;

/// A field's tag is its width in an exported workbook; those without one are not exported.
Fields salesLineFields();
/// The lists of processes and tolerances follow `salesTypes`, which must outlive the columns.
GridColumns salesLineColumns(const basedata::SteelCatalogue &steels, const SalesTypes &salesTypes,
                             const QStringList &origins);

Fields heatLineFields();
GridColumns heatLineColumns(const basedata::SteelCatalogue &steels);

} // namespace quvex::sales
