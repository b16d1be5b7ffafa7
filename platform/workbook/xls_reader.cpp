#include "platform/workbook/formats.h"

#include <QFile>
#include <QScopeGuard>

#include <freexl.h>

namespace quvex::workbook {

namespace {

QString cellText(const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_NULL:
        return {};
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return plainNumber(cell.value.double_value);
    default:
        return QString::fromUtf8(cell.value.text_value);
    }
}

} // namespace

Sheet readXls(const QString &path)
{
    const auto check = [&](int result) {
        if (result != FREEXL_OK)
            throwUnreadable(path);
    };
    const void *book = nullptr;
    const auto closeBook = qScopeGuard([&] { freexl_close(book); });
    check(freexl_open(QFile::encodeName(path).constData(), &book));

    unsigned protection = 0;
    check(freexl_get_info(book, FREEXL_BIFF_PASSWORD, &protection));
    if (protection == FREEXL_BIFF_OBFUSCATED)
        throwUnreadable(path, "文件已加密");

    unsigned rows = 0;
    unsigned short columns = 0;
    check(freexl_select_active_worksheet(book, 0));
    check(freexl_worksheet_dimensions(book, &rows, &columns));

    Sheet sheet;
    for (unsigned row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue cell;
            check(freexl_get_cell_value(book, row, column, &cell));
            sheet.setText(int(row), column, cellText(cell));
        }
    }
    return sheet;
}

} // namespace quvex::workbook
