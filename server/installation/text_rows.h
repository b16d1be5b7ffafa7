/*
 * Turns the cells of a result set into display texts and passes them row by row to a callback,
 * after the column names if a second callback wants them. The columns kept from beginResult()
 * decide how each cell is written, so that call must come before the rows.
 */
#pragma once

#include "server/tsql/engine.h"

namespace quvex::server {

/// Hands result sets on as texts, written the way "quvex-server sql" prints them.
class TextRows final : public tsql::ResultSink
{
public:
    using Line = std::function<void(const QStringList &texts)>;

    explicit TextRows(Line onRow, Line onHeader = {}) : m_onRow(std::move(onRow)), m_onHeader(std::move(onHeader)) {}

    void beginResult(const std::vector<tsql::Column> &columns) override
    {
        // Copied, because row() needs them after this call has returned.
        m_columns = columns;
        QStringList names;
        for (const tsql::Column &column : columns)
            names << column.name;
        // The header callback may be left empty. The one for rows is called unchecked and must be
        // set.
        if (m_onHeader)
            m_onHeader(names);
    }

    void row(std::span<const tsql::Cell> cells) override
    {
        QStringList texts;
        for (size_t index = 0; index < cells.size(); ++index)
            texts << tsql::toDisplayText(cells[index], m_columns[index]);
        m_onRow(texts);
    }

private:
    Line m_onRow;
    Line m_onHeader;
    std::vector<tsql::Column> m_columns;
};

} // namespace quvex::server
