#pragma once

#include "platform/core/errors.h"
#include "platform/workbook/sheet.h"
#include "platform/workbook/workbook_writer.h"

#include <QProcess>
#include <QStringList>

namespace quvex::test {

/// Writes a workbook from rows whose cells are separated by "|", and returns its path.
inline QString writeSheet(const QString &path, const QStringList &rows)
{
    WorkbookWriter writer(path);
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; const QString &cell : rows[row].split(u'|'))
            writer.write(row, column++, cell);
    }
    writer.save();
    return path;
}

/// The same in the old binary format, written by another program, which stores what looks like a number as one.
inline QString writeLegacySheet(const QString &path, const QStringList &rows)
{
    const char *const script = R"(
import re, sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet('1')
for r, row in enumerate(sys.argv[2:]):
    for c, cell in enumerate(row.split('|')):
        sheet.write(r, c, float(cell) if re.fullmatch(r'\d+(\.\d+)?', cell) else cell or None)
book.save(sys.argv[1]))";
    if (QProcess::execute("/usr/bin/python3", QStringList{"-X", "utf8", "-c", script, path} + rows) != 0)
        throw Error("Cannot write " + path);
    return path;
}

/// The first cell of each row below the headings, where the tests keep the column of messages.
inline QStringList messagesIn(const QString &path)
{
    const Sheet sheet = readFirstSheet(path);
    QStringList messages;
    for (int row = 1; row < sheet.rowCount(); ++row)
        messages << sheet.text(row, 0);
    return messages;
}

} // namespace quvex::test
