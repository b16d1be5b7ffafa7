/*
 * Holds a sheet's texts and sends each file to the reader or editor for its format, chosen by the
 * first bytes and not by the name. An .xlsx is edited in place. For an old workbook the texts are
 * read, changed in memory and written to a new file whose name is still free.
 */
#include "platform/workbook/sheet.h"

#include "platform/workbook/formats.h"
#include "platform/workbook/workbook_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quvex {

namespace {

QString unusedXlsxBeside(const QString &path)
{
    const QFileInfo file(path);
    const QString stem = file.dir().filePath(file.completeBaseName());
    QString candidate = stem + ".xlsx";
    // With a.xlsx taken, a.xls leads to a(2).xlsx, then a(3).xlsx.
    for (int number = 2; QFile::exists(candidate); ++number)
        candidate = stem + QString("(%1).xlsx").arg(number);
    return candidate;
}

void writeTexts(const Sheet &sheet, const QString &path)
{
    WorkbookWriter writer(path);
    for (int column = 0; column < sheet.columnCount(); ++column)
        writer.setColumnWidth(column, 16);
    for (int row = 0; row < sheet.rowCount(); ++row) {
        for (int column = 0; column < sheet.columnCount(); ++column)
            writer.write(row, column, sheet.text(row, column));
    }
    writer.save();
}

} // namespace

void Sheet::setText(int row, int column, const QString &text)
{
    if (text.isEmpty()) {
        m_cells.remove({row, column});
        return;
    }
    m_cells.insert({row, column}, text);
    m_rowCount = std::max(m_rowCount, row + 1);
    m_columnCount = std::max(m_columnCount, column + 1);
}

bool isLegacyWorkbook(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened counts as not legacy, so readXlsx() is the one to report it.
    return file.open(QIODevice::ReadOnly) && file.read(4) == "\xD0\xCF\x11\xE0";
}

Sheet readFirstSheet(const QString &path)
{
    return isLegacyWorkbook(path) ? workbook::readXls(path) : workbook::readXlsx(path);
}

QString editFirstSheet(const QString &path, const QList<CellEdit> &edits)
{
    if (!isLegacyWorkbook(path)) {
        workbook::editXlsx(path, edits);
        return path;
    }
    Sheet sheet = workbook::readXls(path);
    for (const CellEdit &edit : edits) {
        // The copy carries texts alone, so an edit that only resets a style has nothing to change.
        if (edit.text)
            sheet.setText(edit.row, edit.column, *edit.text);
    }
    const QString copy = unusedXlsxBeside(path);
    writeTexts(sheet, copy);
    return copy;
}

} // namespace quvex
