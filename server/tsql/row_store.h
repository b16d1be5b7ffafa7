#pragma once

// Where a change writes its rows: a table of the file or a table variable, behind one interface.

#include "server/tsql/program.h"

namespace quvex::tsql {

/// Where one statement's rows are written: a table of the database or a table variable. A row has a value for every
/// column of the definition, NULL for the computed ones. The values arrive converted and checked; keys are checked
/// here.
class RowStore
{
public:
    /// `updated` are the positions of the columns that update() will set.
    static std::unique_ptr<RowStore> of(Connection &connection, const ast::TableName &name, ast::TablePtr table,
                                        std::vector<int> updated = {});
    virtual ~RowStore() = default;

    virtual std::optional<std::int64_t> lastIdentity(Frame &frame) = 0;
    virtual void setLastIdentity(Frame &frame, std::int64_t identity) = 0;

    virtual Row read(Frame &frame, std::int64_t id) = 0;
    /// Writes the `count` rows that `makeRow` gives one by one.
    virtual void insert(Frame &frame, std::size_t count, const std::function<Row(std::size_t)> &makeRow) = 0;
    /// Each change is a row id followed by the new values.
    virtual void update(Frame &frame, std::vector<Row> changes) = 0;
    virtual void remove(Frame &frame, const std::vector<std::int64_t> &ids) = 0;
};

} // namespace quvex::tsql
