#pragma once

#include "sales/import/line_sheet.h"

class QWidget;

namespace quvex::sales {

/// Asks in which order a workbook's size texts are written. However the dialog is closed, the choice shown holds.
SizeOrder ShowSizeImportType(QWidget *owner);

} // namespace quvex::sales
