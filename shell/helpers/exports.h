#pragma once

#include <QString>

namespace quvex {

class DataGrid;
class MemoryTable;
class WorkbookWriter;

/// Asks for a file, writes the grid into it as it is shown, and offers to open it.
void ExportGridToXlsx(const DataGrid *grid, const QString &defaultName);

/// Writes the fields whose tag is above 0 under their labels, the tag being the column's width. Real numbers stay
/// numbers and all else is text. `hintColumn` adds the empty column "提示消息". False when the table is not open.
bool ExportTableToExcel(const MemoryTable &table, WorkbookWriter &sheet, bool hintColumn);
/// The same into a new file. A failure is shown, and the result is false.
bool SaveTableAsExcel(const MemoryTable &table, const QString &fileName, bool hintColumn);

/// The save dialog of every export. The path ends in ".xlsx"; it is empty when the user cancels.
QString chooseWorkbookToSave(const QString &defaultName);
/// The open dialog of an import; empty when the user cancels.
QString chooseWorkbookToOpen(const QString &defaultName);
/// The question that ends every export.
void offerToOpenExport(const QString &path);

} // namespace quvex
