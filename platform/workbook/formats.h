#pragma once

#include "platform/workbook/sheet.h"

/// The file formats behind sheet.h; not for use outside this library.
namespace quvex::workbook {

Sheet readXls(const QString &path);
Sheet readXlsx(const QString &path);
void editXlsx(const QString &path, const QList<CellEdit> &edits);

/// The 15 digits that a spreadsheet shows, without exponent or trailing zeros.
QString plainNumber(double value);

[[noreturn]] void throwUnreadable(const QString &path, const QString &reason = "文件已损坏或不是电子表格");

} // namespace quvex::workbook
