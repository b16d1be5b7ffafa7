#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace quvex {

/// The texts of one worksheet. Rows and columns count from 0 and end at the last cell that holds something.
class Sheet
{
public:
    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }
    /// Empty for a cell that the sheet does not have.
    QString text(int row, int column) const { return m_cells.value({row, column}); }
    void setText(int row, int column, const QString &text);

private:
    QHash<std::pair<int, int>, QString> m_cells;
    int m_rowCount = 0;
    int m_columnCount = 0;
};

/// Reads the first worksheet of an .xlsx or .xls file, whichever its contents say it is. A number is plain decimal
/// text ("20", not "20.0"), a date "yyyy-MM-dd", a Boolean "True" or "False", a formula its stored result.
/// Throws Error for a file that is missing, damaged or unreasonably large.
Sheet readFirstSheet(const QString &path);

struct CellEdit
{
    int row = 0;
    int column = 0;
    /// Without a text the cell keeps its value.
    std::optional<QString> text{};
    /// Gives the cell the workbook's default style.
    bool resetStyle = false;
};

/// Changes cells of the first worksheet and keeps everything else; on an Error the file is as it was.
/// An .xls file cannot be rewritten: the texts of its first sheet go into a new .xlsx beside it.
/// Returns the path of the file written.
QString editFirstSheet(const QString &path, const QList<CellEdit> &edits);

/// Whether the file has the old binary format, whatever its name.
bool isLegacyWorkbook(const QString &path);

} // namespace quvex
