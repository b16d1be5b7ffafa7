// A change first reads all it needs, and then writes row by row. So no statement sees its own writes, and defaults,
// conversions, checks and triggers work alike for tables and table variables.

#include "server/tsql/interpreter.h"
#include "server/tsql/row_store.h"
#include "server/tsql/text.h"
#include "server/tsql/translator.h"

#include <unordered_set>

namespace quvex::tsql {

namespace {

/// The table that a statement changes, with the rules that its rows must keep.
class Target
{
public:
    // `store` is built from the member `table`, not from the parameter, which has been moved away
    // by then. So `table` must stay declared before `store`.
    Target(Program &program, const ast::TableName &name, ast::TablePtr definition, ast::Change change,
           std::vector<int> updated = {})
        : table(std::move(definition)), store(RowStore::of(program.connection, name, table, std::move(updated))),
          isStored(name.slot == ast::NoSlot)
    {
        for (const ast::ColumnDefinition &column : table->columns)
            m_places.push_back(table->name + "." + column.name);
        for (const ast::Check &check : table->checks) {
            // A deleted row has no new values to test. For the other changes all checks are
            // compiled, in the table's order, so m_checks[i] belongs to table->checks[i], as
            // check() assumes when it names the failed one.
            if (change != ast::Change::Delete)
                m_checks.push_back(Translator(program).rowTest(*table, *check.condition));
        }
        Catalog &catalog = program.connection.catalog;
        // Table variables have no triggers, and their names must not be looked up among those of
        // stored tables.
        for (const std::string &trigger : isStored ? catalog.triggersOf(table->name) : ast::Names()) {
            if (std::ranges::count(catalog.find(trigger)->routine->triggerEvents, change))
                m_triggers.push_back(trigger);
        }
    }

    bool hasTriggers() const { return !m_triggers.empty(); }
    // When this is false, an UPDATE or DELETE gets by with row ids and new values, and
    // Modification saves reading each old row.
    bool needsWholeRows() const { return hasTriggers() || !m_checks.empty(); }

    SqlValue stored(int position, const SqlValue &value, const Type &type) const
    {
        const ast::ColumnDefinition &column = table->columns[position];
        // NULL is refused before the conversion, so a missing value for a required column fails
        // with the name of that column, such as "Orders.Qty".
        if (value.isNull() && !column.nullable)
            fail(m_places[position] + ": 不能为空");
        return convertToStore(value, type, column.type, m_places[position]);
    }

    void check(Frame &frame, const Row &row) const
    {
        const Override current(frame.row, row);
        for (std::size_t i = 0; i < m_checks.size(); ++i) {
            // Only a condition that is definitely false refuses the row. As usual in SQL, CHECK
            // (Qty > 0) lets a NULL in Qty pass, because the comparison is then unknown.
            if (m_checks[i](frame).isFalse())
                fail(table->name + ": 数据不符合约束 " + table->checks[i].name);
        }
    }

    /// Runs `write`, which returns the number of its rows and may fill `inserted` and `deleted`; then the triggers.
    template <typename Write>
    Flow change(Frame &frame, Write &&write) const
    {
        RunState &state = frame.connection.state;
        // The scope stays open across the write and all its triggers, and commit() is reached only
        // when every one of them has returned. An exception from a trigger therefore leaves the
        // whole statement uncommitted. Table variables get no scope.
        std::optional<StatementScope> scope;
        if (isStored)
            scope.emplace(frame.connection);
        // The triggers read the same rows, which none of them can change.
        const auto inserted = std::make_shared<HeldTable>();
        const auto deleted = std::make_shared<HeldTable>();
        const std::int64_t count = write(*inserted, *deleted);
        for (const std::string &trigger : m_triggers) {
            // Statements inside a trigger set rowCount themselves. If an UPDATE changed 3 rows and
            // its first trigger inserts 1, the second trigger must still start with 3; the
            // assignment after the loop restores 3 for the caller too.
            state.rowCount = count;
            fire(frame.connection, trigger, inserted, deleted);
        }
        if (scope)
            scope->commit();
        state.rowCount = count;
        // Only changes made outside triggers add to the total, so the side effects of a trigger
        // are not counted as rows of the statement that fired it.
        if (isStored && state.triggers.empty())
            state.rowsAffected += count;
        return Flow::Next;
    }

    const ast::TablePtr table;
    const std::unique_ptr<RowStore> store;
    const bool isStored;

private:
    static void fire(Connection &connection, const std::string &name, const std::shared_ptr<HeldTable> &inserted,
                     const std::shared_ptr<HeldTable> &deleted)
    {
        const std::shared_ptr<Program> trigger = connection.routine(name, ast::ObjectKind::Trigger);
        std::vector<const Program *> &running = connection.state.triggers;
        // Only the innermost trigger is compared, by the address of its cached Program. If A
        // changes its own table, it is skipped; if A fires B and B changes A's table, the list is
        // A, B and A runs again, until Connection::run() stops the nesting by its depth limit.
        if (!running.empty() && running.back() == trigger.get()) // its own changes do not fire it again
            return;
        Frame frame(*trigger);
        frame.share(ast::Unit::InsertedSlot, inserted);
        frame.share(ast::Unit::DeletedSlot, deleted);
        // Assigning the list to itself changes nothing now, but puts the old list back when the
        // function is left, also by an exception. It must come before the push_back.
        const Override restoreRunning(running, running);
        running.push_back(trigger.get());
        connection.run(frame);
    }

    std::vector<std::string> m_places;
    std::vector<Evaluator> m_checks;
    ast::Names m_triggers;
};

// An INSERT compiled once and run many times. The constructor translates its source (VALUES, a
// query or a procedure call) and plans the defaults; run() gathers all source rows in the order of
// m_given, and write() completes and stores them. What changes from run to run lives in the Frame,
// so run() is const.
class Insertion
{
public:
    Insertion(Program &program, const ast::Insert &statement, int maxRecursion)
        : m_target(program, statement.table, tableOf(program, statement.table), ast::Change::Insert),
          m_identity(m_target.table->identityPosition())
    {
        // This must come first: requireCount() and the DEFAULT lookup below both read m_given.
        chooseColumns(statement);
        for (const ast::Expressions &row : statement.rows) {
            requireCount(row.size());
            std::vector<Scalar> &values = m_values.emplace_back();
            for (const ast::ExpressionPtr &expression : row) {
                // The number of values so far is the index of the next one. For columns (Qty,
                // Price) and VALUES (5, DEFAULT), values.size() is 1 at the second expression, and
                // m_given[1] is the position of Price.
                const bool isDefault = expression->form == ast::Expression::Form::Default;
                values.push_back(isDefault ? defaultOf(program, m_given[values.size()])
                                           : Translator(program).scalar(*expression));
            }
        }
        if (statement.query) {
            Translator translator(program, maxRecursion);
            const TranslatedQuery query = translator.query(*statement.query);
            requireCount(query.columns.size());
            m_query = translator.bind(query.sql);
            m_queryTypes = query.types();
            // The query is compiled even when it can be copied, since the copied rows are
            // converted by its types as well.
            m_copy = plainCopy(program, *statement.query);
        }
        // The columns of a procedure's results are known only after it ran, so rowsOfCall() checks
        // their count, not the constructor.
        if (statement.call)
            m_call = compile(program, *statement.call);
        for (int position = 0; position < std::ssize(m_target.table->columns); ++position) {
            const ast::ColumnDefinition &column = m_target.table->columns[position];
            const bool isFilled = column.computed || column.identity || std::ranges::count(m_given, position);
            // A left-out column that is nullable and has no default simply stays NULL in the new
            // row. One that is required and has no default gets an evaluator of NULL on purpose,
            // so that stored() refuses it by name.
            if (!isFilled && (column.defaultValue || !column.nullable))
                m_defaults.emplace_back(position, defaultOf(program, position));
        }
    }

    Flow run(Frame &frame) const
    {
        // Tested at each run and not while compiling, because the connection's setting can change
        // between two runs of the same compiled statement.
        if (givesIdentity() && !sameName(frame.connection.identityInsertTable, m_target.table->name))
            fail("A value for the IDENTITY column of " + m_target.table->name + " needs SET IDENTITY_INSERT … ON");
        // A procedure has transactions of its own, so it runs before this statement's begins.
        std::vector<Row> rows = m_call ? rowsOfCall(frame) : std::vector<Row>();
        // The query or the VALUES are read inside the callback, so for a stored table the reading
        // and the writing share one StatementScope.
        return m_target.change(frame, [&](HeldTable &inserted, HeldTable &) {
            if (!m_call && m_query)
                rows = converted(m_copy ? copied(frame) : m_query->readAll(frame), m_queryTypes);
            else if (!m_call)
                rows = rowsOfValues(frame);
            write(frame, rows, inserted);
            return std::ssize(rows);
        });
    }

private:
    static ast::TablePtr tableOf(Program &program, const ast::TableName &name)
    {
        return name.slot == ast::NoSlot ? program.connection.catalog.table(name.name) : program.tables[name.slot];
    }

    void chooseColumns(const ast::Insert &statement)
    {
        const ast::Table &table = *m_target.table;
        m_given = table.positions(statement.columns);
        // A first row without any values asks for defaults only. m_given then stays empty,
        // requireCount() accepts the 0 values, and m_defaults fills the row.
        const bool takesOnlyDefaults = !statement.rows.empty() && statement.rows[0].empty();
        if (!statement.columns.empty() || takesOnlyDefaults)
            return;
        // Without a column list, values go to the columns in table order, less those the engine
        // fills. With Id (identity), Qty, Total (computed) and Note, m_given becomes 1, 3.
        for (int position = 0; position < std::ssize(table.columns); ++position) {
            if (!table.columns[position].computed && !table.columns[position].identity)
                m_given.push_back(position);
        }
    }

    void requireCount(std::size_t values) const
    {
        if (values != m_given.size())
            fail("INSERT has " + std::to_string(values) + " values for " + std::to_string(m_given.size()) + " columns");
    }

    Scalar defaultOf(Program &program, int position) const
    {
        const ast::ExpressionPtr &expression = m_target.table->columns[position].defaultValue;
        return expression ? Translator(program).scalar(*expression) : Scalar{{}, [](Frame &) { return SqlValue(); }};
    }

    bool givesIdentity() const { return m_identity && std::ranges::count(m_given, *m_identity); }

    /// Where the values of a query such as "SELECT Qty, @Id FROM @lines" are: the columns of a table variable or of the
    /// host's rows, and variables. Such a query, which saves take to write many rows, is read without SQLite.
    struct Copy
    {
        int table = ast::NoSlot;
        std::vector<std::pair<bool, int>> places; ///< A column of the row, or a variable.
    };

    // Accepts only a query that takes each row of one slot's table as it is; anything that would
    // filter, group, order, limit or join rows gives no Copy, and the query goes through SQLite. A
    // new clause in ast::Query or ast::Select must be refused here too, or it would be silently
    // ignored.
    static std::optional<Copy> plainCopy(const Program &program, const ast::Query &query)
    {
        if (!query.with.empty() || query.selects.size() != 1 || !query.order.empty() || query.offset || query.fetch
            || query.concatenated)
            return {};
        const ast::Select &select = query.selects[0];
        if (select.distinct || select.top || select.from.size() != 1 || select.where || !select.groupBy.empty()
            || select.having)
            return {};
        const ast::Source &source = select.from[0];
        if (source.form != ast::Source::Form::Table || source.table.slot == ast::NoSlot || !source.columnNames.empty())
            return {};
        Copy copy{source.table.slot, {}};
        const ast::TablePtr &table = program.tables.at(copy.table);
        for (const ast::SelectItem &item : select.items) {
            const ast::Expression &value = *item.value;
            const auto isColumn = [&] {
                return value.form == ast::Expression::Form::Column && value.qualifier.empty() && table
                       && !table->columns[table->position(value.name)].computed;
            };
            // With Qty at position 1 and @Id in slot 4, "SELECT Qty, @Id FROM @lines" gives the
            // places (true, 1) and (false, 4). One item of another form rejects the whole copy.
            if (value.form == ast::Expression::Form::Variable && value.slot != ast::NoSlot)
                copy.places.emplace_back(false, value.slot);
            else if (isColumn())
                copy.places.emplace_back(true, table->position(value.name));
            else
                return {};
        }
        return copy;
    }

    std::vector<Row> copied(Frame &frame) const
    {
        std::vector<Row> rows;
        // The rows are copied out completely before write() stores any, so a table variable can be
        // inserted into itself: 3 rows become 6, and the loop does not meet its own output.
        for (const Row &source : frame.table(m_copy->table)->rows()) {
            Row &row = rows.emplace_back();
            row.reserve(m_copy->places.size());
            for (const auto &[isColumn, place] : m_copy->places)
                row.push_back(isColumn ? source[place] : frame.values[place]);
        }
        return rows;
    }

    std::vector<Row> rowsOfValues(Frame &frame) const
    {
        std::vector<Row> rows;
        for (const std::vector<Scalar> &values : m_values) {
            Row &row = rows.emplace_back();
            for (const Scalar &value : values)
                row.push_back(m_target.stored(m_given[row.size()], value.evaluate(frame), value.type));
        }
        return rows;
    }

    std::vector<Row> rowsOfCall(Frame &frame) const
    {
        std::vector<CapturedResult> results;
        // Results are collected only while this object lives, and the previous capture returns
        // even if the procedure fails. An INSERT inside the procedure that captures another call
        // nests in the same way.
        const Override capturing(frame.connection.state.capture, &results);
        m_call(frame);
        std::vector<Row> rows;
        for (CapturedResult &result : results) {
            // Every result set must fit the columns, even one without rows. Those that fit are
            // appended in the order in which they were produced.
            requireCount(result.types.size());
            std::ranges::move(converted(std::move(result.rows), result.types), std::back_inserter(rows));
        }
        return rows;
    }

    std::vector<Row> converted(std::vector<Row> rows, const std::vector<Type> &types) const
    {
        for (Row &row : rows) {
            for (std::size_t i = 0; i < row.size(); ++i)
                row[i] = m_target.stored(m_given[i], row[i], types[i]);
        }
        return rows;
    }

    void write(Frame &frame, std::vector<Row> &rows, HeldTable &inserted) const
    {
        std::optional<std::int64_t> highest = m_identity ? m_target.store->lastIdentity(frame) : std::nullopt;
        SqlValue identity;
        // The store asks for the rows one at a time. Each is built in a fixed order: given values,
        // defaults, identity, checks. The checks and the triggers' copy therefore see the row with
        // all of these filled in.
        m_target.store->insert(frame, rows.size(), [&](std::size_t index) {
            frame.connection.checkTime();
            Row row(m_target.table->columns.size());
            // Moving empties the source values, so each row can be built only once; the number of
            // rows, which run() returns, is not affected.
            for (std::size_t i = 0; i < m_given.size(); ++i)
                row[m_given[i]] = std::move(rows[index][i]);
            // Defaults are evaluated anew for each row, so an expression whose result varies can
            // give every row its own value.
            for (const auto &[position, value] : m_defaults)
                row[position] = m_target.stored(position, value.evaluate(frame), value.type);
            if (m_identity)
                identity = giveIdentity(row[*m_identity], highest);
            m_target.check(frame, row);
            if (m_target.hasTriggers())
                inserted.append(row);
            return row;
        });
        // The counter is saved once, after the last row. `highest` and `identity` can differ: with
        // the counter at 4 and given values 5, 9, 7, the counter becomes 9 while the last identity
        // is 7.
        if (!identity.isNull())
            m_target.store->setLastIdentity(frame, *highest);
        // Zero rows keep the earlier identity. Rows in a stored table without an identity column
        // reset it to NULL, but not inside a trigger, so a trigger that writes a log does not wipe
        // the value its caller wants to read.
        if (!rows.empty() && (m_identity || (m_target.isStored && frame.connection.state.triggers.empty())))
            frame.connection.lastIdentity = frame.scopeIdentity = identity;
    }

    /// Fills `cell` unless the statement has, and moves the table's counter past it.
    SqlValue giveIdentity(SqlValue &cell, std::optional<std::int64_t> &counter) const
    {
        const auto &[seed, step] = *m_target.table->columns[*m_identity].identity;
        const Type type{Kind::BigInt};
        if (cell.isNull()) {
            // With seed 100 and step 10 the first row gets 100 and the next 110. If a statement
            // gives 150 itself, the row after it gets 160.
            const SqlValue next = counter
                                      ? calculate('+', SqlValue::ofInteger(*counter), SqlValue::ofInteger(step), type)
                                      : SqlValue::ofInteger(seed);
            cell = m_target.stored(*m_identity, next, type);
        }
        // The counter moves only in the direction of the step. With a step of -1 and the counter
        // at -5, a given -8 moves it and a given -2 does not.
        if (!counter || (step > 0 ? cell.integer() > *counter : cell.integer() < *counter))
            counter = cell.integer();
        return cell;
    }

    Target m_target;
    std::optional<int> m_identity;
    std::vector<int> m_given;
    std::vector<std::pair<int, Scalar>> m_defaults;
    std::vector<std::vector<Scalar>> m_values;
    std::optional<BoundSql> m_query;
    std::vector<Type> m_queryTypes;
    std::optional<Copy> m_copy;
    Step m_call;
};

/// UPDATE and DELETE.
class Modification
{
public:
    // m_target takes a copy of the positions before m_positions moves them away, which relies on
    // m_target being declared first.
    Modification(Program &program, ast::Change change, TranslatedChange rows, BoundSql sql)
        : m_target(program, rows.target, rows.table, change, rows.positions), m_positions(std::move(rows.positions)),
          m_types(std::move(rows.types)), m_sql(std::move(sql))
    {
        if (const auto identity = m_target.table->identityPosition();
            identity && std::ranges::count(m_positions, *identity))
            fail("The IDENTITY column of " + m_target.table->name + " cannot be updated");
    }

    Flow run(Frame &frame) const
    {
        return m_target.change(frame, [&](HeldTable &inserted, HeldTable &deleted) {
            // A join may find a row several times, or none on its outer side.
            std::vector<Row> changes = m_sql.readAll(frame);
            std::unordered_set<std::int64_t> seen;
            // Each change starts with the id of its row, followed by the new values in the order
            // of m_positions. Ids 4, NULL, 4, 7 leave 4 and 7: the first match of a row wins, and
            // it is counted, checked and shown to triggers once.
            std::erase_if(changes, [&](const Row &change) {
                return change[0].isNull() || !seen.insert(change[0].integer()).second;
            });

            std::vector<std::int64_t> ids;
            for (Row &change : changes) {
                ids.push_back(change[0].integer());
                for (std::size_t i = 0; i < m_positions.size(); ++i)
                    change[i + 1] = m_target.stored(m_positions[i], change[i + 1], m_types[i]);
                // All rows are inspected before the first is written, so read() still gives the
                // old values, and a failed check stops the statement before the store is touched.
                if (m_target.needsWholeRows())
                    inspect(frame, change, inserted, deleted);
            }
            if (isDelete())
                m_target.store->remove(frame, ids);
            else
                m_target.store->update(frame, std::move(changes));
            return std::ssize(ids);
        });
    }

private:
    // An UPDATE sets at least one column, so an empty list of positions marks a DELETE.
    bool isDelete() const { return m_positions.empty(); }

    void inspect(Frame &frame, const Row &change, HeldTable &inserted, HeldTable &deleted) const
    {
        Row row = m_target.store->read(frame, change[0].integer());
        if (m_target.hasTriggers())
            deleted.append(row);
        if (isDelete())
            return;
        // The new values are laid over the old row, because a check or a trigger may use columns
        // that the UPDATE does not set. Value i is at change[i + 1], after the id.
        for (std::size_t i = 0; i < m_positions.size(); ++i)
            row[m_positions[i]] = change[i + 1];
        m_target.check(frame, row);
        if (m_target.hasTriggers())
            inserted.append(std::move(row));
    }

    Target m_target;
    std::vector<int> m_positions;
    std::vector<Type> m_types;
    BoundSql m_sql;
};

} // namespace

Step compile(Program &program, const ast::Insert &statement, int maxRecursion)
{
    // The Step shares ownership of the Insertion, so copies of the Step use the same compiled
    // statement and keep it alive.
    return std::bind_front(&Insertion::run, std::make_shared<Insertion>(program, statement, maxRecursion));
}

Step compile(Program &program, const ast::Modify &statement, int maxRecursion)
{
    Translator translator(program, maxRecursion);
    TranslatedChange rows = translator.change(statement);
    BoundSql sql = translator.bind(rows.sql);
    return std::bind_front(&Modification::run,
                           std::make_shared<Modification>(program, statement.change, std::move(rows), std::move(sql)));
}

} // namespace quvex::tsql
