/*
 * Writes grids and tables into workbooks and asks for the paths of such files. A grid export goes
 * from the save dialog through the writing to the offer to open the result. A table export is
 * split in two: SaveTableAsExcel() owns the file and the error handling, and ExportTableToExcel()
 * fills the sheet.
 */
#include "shell/helpers/exports.h"

#include "platform/core/errors.h"
#include "platform/data/memory_table.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/workbook/workbook_writer.h"
#include "shell/session/status.h"

namespace quvex {

void ExportGridToXlsx(const DataGrid *grid, const QString &defaultName)
{
    const QString path = chooseWorkbookToSave(defaultName);
    if (path.isEmpty())
        return;
    {
        // The inner block ends the busy state before the question appears.
        const Busy busy("正在导出 ...");
        grid->exportToXlsx(path);
    }
    offerToOpenExport(path);
}

bool ExportTableToExcel(const MemoryTable &table, WorkbookWriter &sheet, bool hintColumn)
{
    if (!table.isOpen())
        return false;
    // "@" is the workbook format for text; it keeps a number such as "00123" from losing its
    // zeros.
    const auto asText = sheet.addStyle({.numberFormat = "@"});
    QList<int> exported;
    const auto addHeading = [&](const QString &heading, int width) {
        // The next free column is the count of fields exported so far, so skipped fields leave no
        // gap.
        sheet.setColumnWidth(int(exported.size()), width);
        sheet.write(0, int(exported.size()), heading);
    };
    for (int index = 0; index < table.fieldCount(); ++index) {
        if (const Field &field = table.field(index); field.tag > 0) {
            addHeading(field.displayLabel(), field.tag);
            exported.append(index);
        }
    }
    constexpr int hintWidth = 8;
    if (hintColumn)
        addHeading("提示消息", hintWidth);

    // Row 0 holds the headings, so the data starts at 1.
    for (int sheetRow = 1; const DataRow &row : table) {
        for (int column = 0; const int field : std::as_const(exported)) {
            const FieldType type = table.field(field).type;
            // Integer fields go the text way as well, which suits ids and codes.
            if (type == FieldType::Float || type == FieldType::Decimal)
                sheet.write(sheetRow, column++, row.value(field));
            else
                sheet.write(sheetRow, column++, row.text(field), asText);
        }
        ++sheetRow;
    }
    return true;
}

bool SaveTableAsExcel(const MemoryTable &table, const QString &fileName, bool hintColumn)
{
    if (!table.isOpen())
        return false;
    try {
        const Busy busy("正在导出 ...");
        WorkbookWriter book(fileName);
        ExportTableToExcel(table, book, hintColumn);
        book.save();
        return true;
    } catch (const Error &error) {
        // Nothing is thrown on to the caller for an Error; the user has already seen the message,
        // and false is the sign to stop.
        showError(error.message());
        return false;
    }
}

QString chooseWorkbookToOpen(const QString &defaultName)
{
    const QString filter = "Excel电子表格(*.xlsx)|*.xlsx|97-2003表格(*.xls)|*.xls";
    return Desktop::current().chooseFile({FileRequest::Kind::Open, filter, defaultName, {}});
}

QString chooseWorkbookToSave(const QString &defaultName)
{
    // Only letters make an extension: "2026.12对账" is a name.
    static const QRegularExpression extension(R"(\.[A-Za-z]{0,4}$)");
    QString path = chooseFileToSave("Excel电子表格(*.xlsx)|*.xlsx", defaultName);
    // Whatever short ending was typed is replaced: "对账.xls" and "对账" both become "对账.xlsx".
    return path.isEmpty() ? path : path.remove(extension) + ".xlsx";
}

void offerToOpenExport(const QString &path)
{
    if (confirm("数据已成功导出,是否现在打开?请选择..."))
        openWithDesktop(path);
}

} // namespace quvex
