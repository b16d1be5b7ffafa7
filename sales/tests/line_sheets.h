#pragma once

#include "platform/workbook/sheet.h"
#include "platform/workbook/workbook_writer.h"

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
