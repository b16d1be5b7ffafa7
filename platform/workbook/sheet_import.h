#pragma once

#include "platform/workbook/sheet.h"

#include <QStringList>

#include <ranges>

namespace quvex {

/// A list to import: the first sheet of a workbook, with headings in its first row and one record in each row below.
class SheetImport
{
public:
    /// A column's place in the sheet; false when the sheet does not have it.
    using Column = std::optional<int>;

    /// Reads the file. Throws Error.
    explicit SheetImport(const QString &path);

    /// The rightmost column that is headed by exactly one of the texts.
    Column column(const QStringList &headings) const;
    /// The numbers of the records, from 1, with the empty rows between them.
    auto rows() const { return std::views::iota(1, std::max(1, m_sheet.rowCount())); }
    /// Empty for a column that the sheet does not have.
    QString text(int row, Column column) const { return column ? m_sheet.text(row, *column) : QString(); }

    /// Notes a text for writeBack(); a later one for the same cell wins, and an empty one clears the cell.
    void setMessage(int row, Column column, const QString &text);
    /// Notes for writeBack() that the cell gets the default style.
    void resetStyle(int row, Column column);
    /// Writes what was noted into the file, and returns an empty text. An .xls file cannot be rewritten: when there
    /// are messages they go into an .xlsx beside it, and the result is a sentence that tells the user so.
    [[nodiscard]] QString writeBack() const;

private:
    QString m_path;
    Sheet m_sheet;
    QList<CellEdit> m_edits;
};

} // namespace quvex
