// Shows a RowSource to SQLite as a virtual table whose hidden columns are its arguments.

#include "server/tsql/memory_table.h"
#include "server/tsql/sqlite.h"
#include "server/tsql/text.h"

#include <sqlite3.h>

namespace quvex::tsql {

namespace {

constexpr int WholeTable = -1;
/// What the planner is told. Such tables mostly hold the lines of one bill, and should drive a join.
constexpr int AssumedRows = 20;

struct Module
{
    Sqlite &sqlite;
    RowSource source;
};

struct VirtualTable : sqlite3_vtab
{
    Module *module;
};

struct VirtualCursor : sqlite3_vtab_cursor
{
    Row arguments;
    std::shared_ptr<MemoryTable> table;
    const std::vector<std::size_t> *matches = nullptr; ///< Null while all rows are read.
    std::size_t position = 0;

    std::size_t rowIndex() const { return matches ? (*matches)[position] : position; }
};

VirtualCursor &cursorOf(sqlite3_vtab_cursor *cursor)
{
    return *static_cast<VirtualCursor *>(cursor);
}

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

/// Takes the arguments, and after them the value of one column to look rows up by.
int choosePlan(sqlite3_vtab *table, sqlite3_index_info *plan)
{
    const RowSource &source = static_cast<VirtualTable *>(table)->module->source;
    const int columnCount = int(source.columns.size());
    int argumentsFound = 0;
    plan->idxNum = WholeTable;
    for (int i = 0; i < plan->nConstraint; ++i) {
        const auto &constraint = plan->aConstraint[i];
        if (!constraint.usable || constraint.op != SQLITE_INDEX_CONSTRAINT_EQ || constraint.iColumn < 0)
            continue;
        if (constraint.iColumn >= columnCount) {
            plan->aConstraintUsage[i] = {constraint.iColumn - columnCount + 1, true};
            ++argumentsFound;
        } else if (plan->idxNum == WholeTable) {
            plan->idxNum = constraint.iColumn;
            plan->aConstraintUsage[i] = {source.argumentCount + 1, false};
        }
    }
    plan->estimatedRows = plan->idxNum == WholeTable ? AssumedRows : 2;
    plan->estimatedCost = double(plan->estimatedRows);
    return argumentsFound == source.argumentCount ? SQLITE_OK : SQLITE_CONSTRAINT;
}

bool areIdentical(const Value &left, const Value &right)
{
    return left.storage() == right.storage() && left.text() == right.text() && compareValues(left, right) == 0;
}

int startScan(sqlite3_vtab_cursor *base, int lookupColumn, const char *, int, sqlite3_value **values)
{
    VirtualCursor &cursor = cursorOf(base);
    Module &module = *static_cast<VirtualTable *>(base->pVtab)->module;
    const bool started = module.sqlite.shielded([&] {
        Row arguments(module.source.argumentCount);
        std::transform(values, values + arguments.size(), arguments.begin(), fromSqlite);
        // The inner side of a join is scanned again and again with the same arguments.
        if (!cursor.table || !std::ranges::equal(arguments, cursor.arguments, areIdentical)) {
            cursor.table = module.source.produce(arguments);
            cursor.arguments = std::move(arguments);
        }
        cursor.position = 0;
        cursor.matches = lookupColumn == WholeTable
                             ? nullptr
                             : &cursor.table->candidates(lookupColumn, fromSqlite(values[cursor.arguments.size()]));
    });
    return started ? SQLITE_OK : SQLITE_ERROR;
}

sqlite3_module makeModule()
{
    sqlite3_module module{};
    module.xConnect = connect;
    module.xBestIndex = choosePlan;
    module.xFilter = startScan;
    module.xDisconnect = [](sqlite3_vtab *table) {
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
        setResult(context, std::size_t(column) < row.size() ? row[column] : cursor.arguments[column - row.size()]);
        return SQLITE_OK;
    };
    module.xRowid = [](sqlite3_vtab_cursor *cursor, sqlite3_int64 *id) {
        *id = sqlite3_int64(cursorOf(cursor).rowIndex());
        return SQLITE_OK;
    };
    return module;
}

} // namespace

const std::string &Sqlite::rowSource(const std::string &key, const RowSource &source)
{
    static const sqlite3_module module = makeModule();
    return registered(key, [&](const char *name) {
        return sqlite3_create_module_v2(m_handle.get(), name, &module, new Module{*this, source},
                                        [](void *payload) { delete static_cast<Module *>(payload); });
    });
}

} // namespace quvex::tsql
