#pragma once

#include "platform/data/field.h"

#include <QStringList>

#include <functional>

namespace quvex::sales {

/// Cells copied from a spreadsheet, read as values for the line columns on which they land.
struct PastedBlock
{
    struct Column
    {
        QString field;
        QString caption;
        FieldType type = FieldType::Text;
    };

    /// Whether the line that takes the block's `row` lets `field` be written; `before` is what the row has set so far.
    using CellTest = std::function<bool(int row, const QString &field, const NamedValues &before)>;

    /// Rows end at line breaks and cells at tabs. The first cell of each row is for the first of `columns`.
    static PastedBlock read(const QString &text, const std::vector<Column> &columns, const CellTest &mayWrite);

    std::vector<NamedValues> rows = {};
    QString fault = {}; ///< About the first cell that does not fit. There are no rows then.
};

} // namespace quvex::sales
