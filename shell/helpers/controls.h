#pragma once

#include "shell/helpers/sql_text.h"

#include <functional>

class QWidget;

namespace quvex {

class Combo;

/// Fills a drop-down list with the first field of every row; a list that has items is left alone unless `force` is
/// set. A failing query leaves the items as they were.
void FillComboFromSql(Combo *combo, const Sql &sql, bool force = false, bool addEmptyFirst = false);
/// The items that FillComboFromSql() would give, asked for only when they are needed: `combo->itemsFrom(itemsOf(...))`.
std::function<QStringList()> itemsOf(const Sql &sql, bool addEmptyFirst = false);

/// Lets the user operate, or not, everything inside `container`.
void SetChildControlsEnabled(QWidget *container, bool enabled);

} // namespace quvex
