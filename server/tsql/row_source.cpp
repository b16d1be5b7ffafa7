// Shows a RowSource to SQLite as a virtual table whose hidden columns are its arguments.

#include "server/tsql/held_table.h"
#include "server/tsql/sqlite.h"
#include "server/tsql/text.h"

#include <sqlite3.h>

#include <deque>

namespace quvex::tsql {

namespace {

/// What the planner is told. Such tables mostly hold the lines of one bill, and should drive a join.
constexpr int AssumedRows = 20;

// Belongs to SQLite once registered, and is freed by the destructor passed in Sqlite::rowSource().
// Tables and cursors only point to it.
struct Module
{
    Sqlite &sqlite;
    RowSource source;
    // Nothing is removed from it, because a prepared statement may still hold a plan's number.
    std::deque<std::vector<int>> keys; ///< The columns that plans look rows up by; a plan's number is its key's place.
};

struct VirtualTable : sqlite3_vtab
{
    Module *module;
};

// Lives through many scans of one statement. It holds on to its rows together with the arguments
// that produced them, so that startScan() can use them again.
struct VirtualCursor : sqlite3_vtab_cursor
{
    Row arguments;
    std::shared_ptr<HeldTable> table;
    const std::vector<std::size_t> *matches = nullptr; ///< Null while all rows are read.
    std::size_t position = 0;

    std::size_t rowIndex() const { return matches ? (*matches)[position] : position; }
};

VirtualCursor &cursorOf(sqlite3_vtab_cursor *cursor)
{
    return *static_cast<VirtualCursor *>(cursor);
}

// Declares the columns as c0, c1 and so on, then the arguments as a0, a1. SQLite lets hidden
// columns be given in call form, name(x, y), and turns each into an equality on that column.
int connect(sqlite3 *handle, void *payload, int, const char *const *, sqlite3_vtab **table, char **)
{
    auto *module = static_cast<Module *>(payload);
    std::vector<std::string> columns;
    for (const Type &type : module->source.columns)
        columns.push_back("c" + std::to_string(columns.size()) + " " + storageDeclaration(type));
    for (int i = 0; i < module->source.argumentCount; ++i)
        columns.push_back("a" + std::to_string(i) + " HIDDEN");
    const int status = sqlite3_declare_vtab(handle, ("CREATE TABLE x(" + joined(columns) + ")").c_str());
    if (status == SQLITE_OK)
        *table = new VirtualTable{{}, module};
    return status;
}

/// Takes the arguments, and after them the values of the columns to look rows up by.
int choosePlan(sqlite3_vtab *table, sqlite3_index_info *plan)
{
    Module &module = *static_cast<VirtualTable *>(table)->module;
    const RowSource &source = module.source;
    const int columnCount = int(source.columns.size());
    int argumentsFound = 0;
    std::vector<int> key;
    for (int i = 0; i < plan->nConstraint; ++i) {
        // Only equalities whose value is available at this point of the join can be used; a
        // negative column is the rowid.
        const auto &constraint = plan->aConstraint[i];
        if (!constraint.usable || constraint.op != SQLITE_INDEX_CONSTRAINT_EQ || constraint.iColumn < 0)
            continue;
        if (constraint.iColumn >= columnCount) {
            // Positions count from 1, so argument a0 gets 1. The true tells SQLite that it need
            // not test the equality again.
            plan->aConstraintUsage[i] = {constraint.iColumn - columnCount + 1, true};
            ++argumentsFound;
        } else {
            key.push_back(constraint.iColumn);
            // Key values come after all arguments: with one argument, the first key column gets
            // position 2. SQLite still tests these equalities itself, so the candidates may
            // include rows that do not match.
            plan->aConstraintUsage[i] = {source.argumentCount + int(key.size()), false};
        }
    }
    // If the key is new, the search yields the list's size, which is just the place where the key
    // is then added. Reading all rows is the empty key and has a number too.
    plan->idxNum = int(std::ranges::find(module.keys, key) - module.keys.begin());
    if (plan->idxNum == std::ssize(module.keys))
        module.keys.push_back(key);
    // Gives 20 with no key column, 5 with one and 2 with two, so the planner prefers lookups by
    // more columns.
    plan->estimatedCost = key.empty() ? AssumedRows : 1 + 4.0 / double(key.size() * key.size());
    plan->estimatedRows = sqlite3_int64(plan->estimatedCost);
    // Without all its arguments the source cannot produce rows. SQLITE_CONSTRAINT rejects just
    // this plan, and the planner tries others, such as another join order.
    return argumentsFound == source.argumentCount ? SQLITE_OK : SQLITE_CONSTRAINT;
}

// Stricter than compareValues(), for which texts such as 'a' and 'A ' can be equal though a source
// may give different rows for them.
bool areIdentical(const SqlValue &left, const SqlValue &right)
{
    return left.storage() == right.storage() && left.text() == right.text() && compareValues(left, right) == 0;
}

int startScan(sqlite3_vtab_cursor *base, int plan, const char *, int count, sqlite3_value **values)
{
    VirtualCursor &cursor = cursorOf(base);
    Module &module = *static_cast<VirtualTable *>(base->pVtab)->module;
    // Exceptions must not pass through SQLite's C code, so the work runs shielded and failure is
    // reported as a status.
    const bool started = module.sqlite.shielded([&] {
        Row given(count);
        std::transform(values, values + count, given.begin(), fromSqlite);
        const Arguments arguments = Arguments(given).first(module.source.argumentCount);
        // The inner side of a join is scanned again and again with the same arguments.
        if (!cursor.table || !std::ranges::equal(arguments, cursor.arguments, areIdentical)) {
            // The arguments are saved only after the rows were produced. If that throws, the
            // cursor still holds a matching pair of old rows and old arguments.
            cursor.table = module.source.produce(arguments);
            cursor.arguments.assign(arguments.begin(), arguments.end());
        }
        cursor.position = 0;
        const std::vector<int> &key = module.keys[plan];
        cursor.matches = key.empty() ? nullptr : &cursor.table->candidates(key, Arguments(given).last(key.size()));
    });
    return started ? SQLITE_OK : SQLITE_ERROR;
}

sqlite3_module makeModule()
{
    sqlite3_module module{};
    // With xCreate left null, the table can be used in a query by the module's name alone, without
    // CREATE VIRTUAL TABLE.
    module.xConnect = connect;
    module.xBestIndex = choosePlan;
    module.xFilter = startScan;
    module.xDisconnect = [](sqlite3_vtab *table) {
        // The SQLite base has no virtual destructor, so it must be cast back to the type that was
        // allocated.
        delete static_cast<VirtualTable *>(table);
        return SQLITE_OK;
    };
    module.xOpen = [](sqlite3_vtab *, sqlite3_vtab_cursor **cursor) {
        *cursor = new VirtualCursor{};
        return SQLITE_OK;
    };
    module.xClose = [](sqlite3_vtab_cursor *cursor) {
        delete &cursorOf(cursor);
        return SQLITE_OK;
    };
    module.xNext = [](sqlite3_vtab_cursor *cursor) {
        ++cursorOf(cursor).position;
        return SQLITE_OK;
    };
    module.xEof = [](sqlite3_vtab_cursor *base) {
        const VirtualCursor &cursor = cursorOf(base);
        return int(cursor.position >= (cursor.matches ? cursor.matches->size() : cursor.table->rows().size()));
    };
    module.xColumn = [](sqlite3_vtab_cursor *base, sqlite3_context *context, int column) {
        const VirtualCursor &cursor = cursorOf(base);
        const Row &row = cursor.table->rows()[cursor.rowIndex()];
        // Columns beyond the row are the hidden arguments: in a row of 3, column 4 is argument 1.
        setResult(context, std::size_t(column) < row.size() ? row[column] : cursor.arguments[column - row.size()]);
        return SQLITE_OK;
    };
    // The row's place in the whole table, not among the matches, so a row has the same id under
    // every plan.
    module.xRowid = [](sqlite3_vtab_cursor *cursor, sqlite3_int64 *id) {
        *id = sqlite3_int64(cursorOf(cursor).rowIndex());
        return SQLITE_OK;
    };
    return module;
}

} // namespace

const std::string &Sqlite::rowSource(const std::string &key, const RowSource &source)
{
    // SQLite keeps the pointer to this structure, so it has to outlive every connection that uses
    // it.
    static const sqlite3_module module = makeModule();
    return registered(key, [&](const char *name) {
        // SQLite calls the destructor even when registration fails, so the Module must not be
        // freed here as well.
        return sqlite3_create_module_v2(m_handle.get(), name, &module, new Module{*this, source},
                                        [](void *payload) { delete static_cast<Module *>(payload); });
    });
}

} // namespace quvex::tsql
