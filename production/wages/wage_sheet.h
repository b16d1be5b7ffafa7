#pragma once

#include "platform/data/field.h"

namespace quvex {
class SheetImport;
}

namespace quvex::production {

inline constexpr int WageItemColumns = 30;

/// A column of the wage slips, and how a spreadsheet's cells for it are checked.
struct WageItem
{
    QString column; ///< Of HR_Wage_List.
    QString title;
    QString dataType;
    bool isUnchecked = false;
};

/// Reads one slip from each row, by column of HR_Wage_List: the seven that every slip has, and the company's own
/// `items`. Throws Error for a missing column, and for the first bad cell of the leftmost column that has one.
std::vector<NamedValues> readWageSlips(const SheetImport &sheet, const std::vector<WageItem> &items);

} // namespace quvex::production
