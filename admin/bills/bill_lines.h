#pragma once

#include "platform/data/data_row.h"

#include <QStringList>

namespace quvex {
class DataGrid;
}

namespace quvex::admin {

/// The checks of one line before a save. A failing one says "第n行" and its text as a warning, puts the focus on the
/// cell, and ends the save.
class LineCheck
{
public:
    LineCheck(DataGrid *grid, const DataRow &line, int position) : m_grid(grid), m_line(line), m_position(position) {}

    const DataRow &line() const { return m_line; }
    const DataRow *operator->() const { return &m_line; }

    /// Without a `column` only the line is focused.
    void require(bool holds, const QString &text, const QString &column = {}, const QString &caption = "警告") const;
    /// The same for a message that does not name the line.
    void requirePlainly(bool holds, const QString &text, const QString &column = {},
                        const QString &caption = "提示") const;
    /// The field holds a number, not negative, with at most two decimals.
    void requireSize(const QString &field, const QString &text) const;
    /// The field holds a whole number, not negative.
    void requireCount(const QString &field, const QString &text) const;
    void requireNonZero(const QString &field, const QString &text) const;
    void zeroIfEmpty(const QStringList &fields) const;

private:
    DataGrid *m_grid;
    DataRow m_line;
    int m_position;
};

/// A number, not negative, with at most two decimals: how sizes and sums are typed.
bool isPlainNumber(const QString &text);

/// The named fields of a line as a statement stores them: what is empty becomes 0, false or "" (but no date stays
/// NULL).
NamedValues storedValues(const DataRow &line, const QStringList &fields);

} // namespace quvex::admin
