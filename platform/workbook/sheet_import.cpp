/*
 * Reads a list once when constructed, then collects edits that reach the file only in writeBack().
 * The texts seen through text() stay as they were read, whatever has been noted since.
 */
#include "platform/workbook/sheet_import.h"

#include <QFileInfo>

namespace quvex {

SheetImport::SheetImport(const QString &path) : m_path(path), m_sheet(readFirstSheet(path)) {}

SheetImport::Column SheetImport::column(const QStringList &headings) const
{
    // Searching from the right makes the last of several matching headings win.
    for (int column = m_sheet.columnCount() - 1; column >= 0; --column) {
        if (headings.contains(m_sheet.text(0, column)))
            return column;
    }
    return std::nullopt;
}

void SheetImport::setMessage(int row, Column column, const QString &text)
{
    if (column)
        m_edits.append({.row = row, .column = *column, .text = text});
}

void SheetImport::resetStyle(int row, Column column)
{
    if (column)
        m_edits.append({.row = row, .column = *column, .resetStyle = true});
}

QString SheetImport::writeBack() const
{
    // Clearing messages or resetting styles alone is no reason to put a copy beside an old file.
    const auto isMessage = [](const CellEdit &edit) { return edit.text && !edit.text->isEmpty(); };
    if (isLegacyWorkbook(m_path) && std::ranges::none_of(m_edits, isMessage))
        return {};
    const QString written = editFirstSheet(m_path, m_edits);
    if (written == m_path)
        return {};
    return QString("97-2003表格无法改写，提示消息已写入同一文件夹下的【%1】。").arg(QFileInfo(written).fileName());
}

} // namespace quvex
