// Writes rows to a table of the file or to a table variable alike: defaults, conversions, checks, keys and triggers.

#include "server/tsql/row_store.h"

#include "server/tsql/connection.h"
#include "server/tsql/failure.h"
#include "server/tsql/text.h"

#include <numeric>

namespace quvex::tsql {

namespace {

// Carries out the row changes of one statement, either as SQL on a table of the database or
// directly on the rows of a table variable held in the frame. RowStore::of() picks the class by
// the slot of the table's name. The SQL side prepares its statement at the first write and reuses
// it for the rest, and SQLite reports broken keys; the variable side compares keys itself and
// undoes its own changes on an error. In both, an update takes rows of an id followed by values in
// the order of `m_updated`.
class StoredRows final : public RowStore
{
public:
    StoredRows(Sqlite &sqlite, ast::TablePtr table, std::vector<int> updated)
        : m_sqlite(sqlite), m_table(std::move(table)), m_name(quotedName(m_table->name)), m_updated(std::move(updated))
    {
    }

    std::optional<std::int64_t> lastIdentity(Frame &frame) override
    {
        const std::optional<std::int64_t> stored = frame.connection.catalog.lastIdentity(m_table->name);
        const auto issued = frame.connection.shared.issuedIdentities.find(m_table->name);
        if (issued == frame.connection.shared.issuedIdentities.end())
            return stored;
        // Of the stored and the issued number, the one further along in the direction of the step
        // wins. With step 1, stored 7 and issued 9 give 9; with step -1, stored -3 and issued -5
        // give -5. Where nothing is stored, the issued number stands for both.
        const auto [lower, higher] = std::minmax({issued->second, stored.value_or(issued->second)});
        return m_table->columns[*m_table->identityPosition()].identity->step > 0 ? higher : lower;
    }

    void setLastIdentity(Frame &frame, std::int64_t identity) override
    {
        frame.connection.catalog.setLastIdentity(m_table->name, identity);
        frame.connection.shared.issuedIdentities[m_table->name] = identity;
    }

    Row read(Frame &, std::int64_t id) override
    {
        if (!m_read) {
            std::vector<std::string> columns;
            // A computed column is read as NULL instead of being left out, so that a value's index
            // in the row stays its column's position in the definition.
            for (const ast::ColumnDefinition &column : m_table->columns)
                columns.push_back(column.computed ? "NULL" : quotedName(column.name));
            m_read.emplace(m_sqlite, "SELECT " + joined(columns) + " FROM " + m_name + " WHERE _rowid_ = ?");
        }
        Cursor cursor(*m_read, Row{SqlValue::ofInteger(id)});
        cursor.next();
        return cursor.row();
    }

    void insert(Frame &, std::size_t count, const std::function<Row(std::size_t)> &makeRow) override
    {
        if (!m_write) {
            std::vector<std::string> parameters;
            for (std::size_t i = 0; i < m_table->columns.size(); ++i) {
                // A computed column gets no parameter, but the others keep the number of their
                // position. With the second of three columns computed this gives VALUES (?1, ?3),
                // and a full row can be bound as it is.
                if (!m_table->columns[i].computed)
                    parameters.push_back("?" + std::to_string(i + 1));
            }
            m_write.emplace(m_sqlite, "INSERT INTO " + m_name + " VALUES (" + joined(parameters) + ")");
        }
        // Each row is made just before it is written, so `makeRow` runs for a row when those
        // before it are already in the table.
        for (std::size_t i = 0; i < count; ++i)
            m_write->run(makeRow(i));
    }

    void update(Frame &, std::vector<Row> changes) override
    {
        if (!m_write) {
            std::vector<std::string> assignments;
            // ?1 is the row id, so the first assigned column takes ?2. With `m_updated` {4, 2},
            // column 4 is set from ?2 and column 2 from ?3, which fits a change of id, new 4, new
            // 2.
            for (const int position : m_updated)
                assignments.push_back(quotedName(m_table->columns[position].name) + " = ?"
                                      + std::to_string(assignments.size() + 2));
            m_write.emplace(m_sqlite, "UPDATE " + m_name + " SET " + joined(assignments) + " WHERE _rowid_ = ?1");
        }
        for (const Row &change : changes)
            m_write->run(change);
    }

    void remove(Frame &, const std::vector<std::int64_t> &ids) override
    {
        if (!m_write)
            m_write.emplace(m_sqlite, "DELETE FROM " + m_name + " WHERE _rowid_ = ?");
        for (const std::int64_t id : ids)
            m_write->run(Row{SqlValue::ofInteger(id)});
    }

private:
    Sqlite &m_sqlite;
    ast::TablePtr m_table;
    std::string m_name;
    std::vector<int> m_updated;
    std::optional<PreparedSql> m_read;
    std::optional<PreparedSql> m_write; ///< A store serves one statement, so it writes in one way only.
};

/// No transaction covers a table variable, so a statement that fails takes its own changes back.
class VariableRows final : public RowStore
{
public:
    VariableRows(int slot, ast::TablePtr table, std::vector<int> updated)
        : m_slot(slot), m_table(std::move(table)), m_updated(std::move(updated))
    {
        const auto isUpdated = [this](int position) { return std::ranges::count(m_updated, position); };
        // An insert has no updated columns and must check every unique index. An update can only
        // break an index that has one of its columns: with column 2 updated, a key on columns 1
        // and 3 is left out.
        for (const ast::Index &index : m_table->indexes) {
            const std::vector<int> key = m_table->positions(index.columns);
            if (index.unique && (m_updated.empty() || std::ranges::any_of(key, isUpdated)))
                m_keys.push_back(key);
        }
    }

    std::optional<std::int64_t> lastIdentity(Frame &frame) override { return rows(frame).lastIdentity; }
    void setLastIdentity(Frame &frame, std::int64_t identity) override { rows(frame).lastIdentity = identity; }
    // The id of a row here is its index among the held rows, which is also what insert() and
    // update() hand to checkKeys().
    Row read(Frame &frame, std::int64_t id) override { return rows(frame).rows()[id]; }

    void insert(Frame &frame, std::size_t count, const std::function<Row(std::size_t)> &makeRow) override
    {
        HeldTable &table = rows(frame);
        const std::size_t before = table.rows().size();
        try {
            for (std::size_t i = 0; i < count; ++i) {
                table.append(makeRow(i));
                // The row is compared once it is in the table, so a duplicate of a row added
                // earlier by the same statement is found too.
                checkKeys(table, before + i);
            }
        } catch (const SqlError &) {
            // What was appended lies from `before` to the end. If the table had 10 rows and the
            // third new one is a duplicate, rows 10, 11 and 12 are removed. If makeRow() failed
            // for the first row, the list is empty.
            std::vector<std::int64_t> added(table.rows().size() - before);
            std::iota(added.begin(), added.end(), before);
            table.remove(added);
            throw;
        }
    }

    void update(Frame &frame, std::vector<Row> changes) override
    {
        HeldTable &table = rows(frame);
        // All new values go in before any key is checked, so a statement may swap the keys of two
        // rows or shift a whole run of them by one. Afterwards `changes` holds the old values.
        exchangeValues(table, changes);
        try {
            for (const Row &change : changes)
                checkKeys(table, change[0].integer());
        } catch (const SqlError &) {
            // The second exchange puts the old values back, which relies on each row being in
            // `changes` only once.
            exchangeValues(table, changes);
            throw;
        }
    }

    void remove(Frame &frame, const std::vector<std::int64_t> &ids) override { rows(frame).remove(ids); }

private:
    HeldTable &rows(Frame &frame) const { return *frame.table(m_slot); }

    void exchangeValues(HeldTable &table, std::vector<Row> &changes) const
    {
        for (Row &change : changes) {
            // Index 0 of a change is the row id, so the value for the i-th updated column is at i
            // + 1. The value that was replaced takes its place.
            for (std::size_t i = 0; i < m_updated.size(); ++i)
                change[i + 1] = table.exchange(change[0].integer(), m_updated[i], std::move(change[i + 1]));
        }
    }

    void checkKeys(HeldTable &table, std::size_t row) const
    {
        for (const std::vector<int> &key : m_keys) {
            // The message names just the first column of the key, however many the key has.
            if (table.hasTwin(row, key))
                fail("不能有重复的值: " + m_table->name + "." + m_table->columns[key[0]].name);
        }
    }

    int m_slot;
    ast::TablePtr m_table;
    std::vector<int> m_updated;
    // The column positions of each unique index that this statement could break.
    std::vector<std::vector<int>> m_keys;
};

} // namespace

std::unique_ptr<RowStore> RowStore::of(Connection &connection, const ast::TableName &name, ast::TablePtr table,
                                       std::vector<int> updated)
{
    if (name.slot == ast::NoSlot)
        return std::make_unique<StoredRows>(connection.sqlite, std::move(table), std::move(updated));
    // A name that has a slot but does not begin with '@' is no table variable, and writing to it
    // is refused before a store exists.
    if (!name.name.starts_with('@'))
        fail("A trigger cannot change '" + name.name + "'");
    return std::make_unique<VariableRows>(name.slot, std::move(table), std::move(updated));
}

} // namespace quvex::tsql
