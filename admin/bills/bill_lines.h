#pragma once

#include "platform/data/data_row.h"
#include "platform/data/dataset_stream.h"

#include <QStringList>

namespace quvex {
class DataGrid;
}

namespace quvex::admin {

/// What a check says when it fails. A literal stays as it is until then: a save checks every line many times over.
class CheckText
{
public:
    CheckText() = default;
    CheckText(const char *literal) : m_literal(literal) {}
    CheckText(const QString &text) : m_text(text) {}

    QString text() const { return m_literal ? QString::fromUtf8(m_literal) : m_text; }

private:
    const char *m_literal = nullptr;
    QString m_text;
};

/// The checks of one line before a save. A failing one says "第n行" and its text as a warning, puts the focus on the
/// cell, and ends the save.
class LineCheck
{
public:
    LineCheck(DataGrid *grid, const DataRow &line, int position) : m_grid(grid), m_line(line), m_position(position) {}

    const DataRow &line() const { return m_line; }
    const DataRow *operator->() const { return &m_line; }

    /// Without a `column` only the line is focused.
    void require(bool holds, const CheckText &text, const CheckText &column = {},
                 const CheckText &caption = "警告") const;
    /// The same for a message that does not name the line.
    void requirePlainly(bool holds, const CheckText &text, const CheckText &column = {},
                        const CheckText &caption = "提示") const;
    /// The field holds a number, not negative, with at most two decimals.
    void requireSize(const QString &field, const CheckText &text) const;
    /// The field holds a whole number, not negative.
    void requireCount(const QString &field, const CheckText &text) const;
    void requireNonZero(const QString &field, const CheckText &text) const;
    void zeroIfEmpty(const QStringList &fields) const;

private:
    DataGrid *m_grid;
    DataRow m_line;
    int m_position;
};

/// A number, not negative, with at most two decimals: how sizes and sums are typed.
bool isPlainNumber(const QString &text);
/// A whole number, not negative.
bool isCount(const QString &text);

/// The named fields of a line as a statement stores them: what is empty becomes 0, false or "" (but no date stays
/// NULL).
NamedValues storedValues(const DataRow &line, const QStringList &fields);
/// The same for the cell of `column`, written into a row set.
void writeStored(DatasetWriter &cells, const DataColumn &column, RowId id);
/// What stands for nothing in a column of that type that takes no NULL: "" or 0.
QVariant emptyValue(FieldType type);

} // namespace quvex::admin
