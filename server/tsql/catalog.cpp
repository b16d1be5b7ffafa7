// The definitions kept in the file (tables, views, routines, triggers), read back when another connection changed them.

#include "server/tsql/catalog.h"

#include "server/tsql/parser.h"
#include "server/tsql/text.h"

namespace quvex::tsql {

namespace {

/// Each ObjectKind as it is stored.
constexpr std::string_view KindNames[] = {"batch",           "table",           "view",           "procedure",
                                          "scalar function", "inline function", "table function", "trigger"};

SqlValue kindName(ast::ObjectKind kind)
{
    // The number of the kind picks its text, so KindNames must keep the order of the enum. The
    // texts are stored in files and compared by names() and kindOf(), so rows written under an old
    // text would no longer match a renamed one.
    return SqlValue::ofText(std::string(KindNames[int(kind)]));
}

ast::Names firstColumn(const std::vector<Row> &rows)
{
    ast::Names names;
    for (const Row &row : rows)
        names.push_back(row[0].text());
    return names;
}

} // namespace

void Catalog::prepareFile(Sqlite &sqlite)
{
    sqlite.run("PRAGMA journal_mode = WAL");
    // The transaction below creates tsql_stamp last, so finding it proves that the other tables
    // exist too, and a prepared file is left alone without taking the write lock.
    if (!sqlite.run("SELECT 1 FROM sqlite_schema WHERE name = 'tsql_stamp'").empty())
        return;
    // Two connections may both have missed the stamp. The second gets the write lock only after
    // the first commits, and IF NOT EXISTS then turns its statements into nothing, so the stamp
    // keeps its single row.
    sqlite.run("BEGIN IMMEDIATE");
    sqlite.run(R"(CREATE TABLE IF NOT EXISTS tsql_objects (
        name TEXT COLLATE NOCASE PRIMARY KEY, kind TEXT, parent TEXT COLLATE NOCASE, source TEXT))");
    sqlite.run("CREATE INDEX IF NOT EXISTS tsql_objects_parent ON tsql_objects (parent)");
    sqlite.run(R"(CREATE TABLE IF NOT EXISTS tsql_identities (
        name TEXT COLLATE NOCASE PRIMARY KEY, last INTEGER) WITHOUT ROWID)");
    sqlite.run("CREATE TABLE IF NOT EXISTS tsql_stamp AS SELECT 0 AS stamp");
    sqlite.run("COMMIT");
}

void Catalog::refresh()
{
    const std::int64_t stamp = m_sqlite.run("SELECT stamp FROM tsql_stamp").at(0)[0].integer();
    // With m_stamp at 0 and 57 in the file, m_stamp becomes 57, the parsed objects go and the
    // generation rises from 1 to 2. A second call finds 57 again and does nothing.
    if (std::exchange(m_stamp, stamp) != stamp) {
        m_objects.clear();
        ++m_generation;
    }
}

void Catalog::announceChange()
{
    // A counter could come back to the same number after a rollback.
    m_sqlite.run("UPDATE tsql_stamp SET stamp = random()");
    refresh();
}

std::optional<Catalog::Object> Catalog::find(const std::string &name)
{
    // SQLite compares this column without regard to case but the map does not, so the keys are in
    // upper case: "Orders" and "ORDERS" share one entry.
    const std::string key = upperCase(name);
    if (const auto known = m_objects.find(key); known != m_objects.end())
        return known->second;
    const std::vector<Row> rows =
        m_sqlite.run("SELECT source FROM tsql_objects WHERE name = ?", {SqlValue::ofText(name)});
    if (rows.empty())
        return {};

    const auto batch = parseBatch(rows[0][0].text());
    const auto &definition = batch->body.at(0).node;
    if (const auto *table = std::get_if<ast::CreateTable>(&definition))
        return m_objects[key] = {ast::ObjectKind::Table, table->table, nullptr};
    const auto &routine = std::get<ast::CreateRoutine>(definition).routine;
    // A table has no `routine` and a routine has no `table`; table() refuses an object by that
    // null pointer.
    return m_objects[key] = {routine->kind, nullptr, routine};
}

std::optional<ast::ObjectKind> Catalog::kindOf(const std::string &name)
{
    const std::vector<Row> rows =
        m_sqlite.run("SELECT kind FROM tsql_objects WHERE name = ?", {SqlValue::ofText(name)});
    if (rows.empty())
        return {};
    return ast::ObjectKind(std::ranges::find(KindNames, rows[0][0].text()) - KindNames);
}

ast::TablePtr Catalog::table(const std::string &name)
{
    const std::optional<Object> object = find(name);
    if (!object || !object->table)
        fail(object ? "'" + name + "' is not a table" : "Invalid object name '" + name + "'");
    return object->table;
}

ast::Names Catalog::names(ast::ObjectKind kind)
{
    return firstColumn(m_sqlite.run("SELECT name FROM tsql_objects WHERE kind = ? ORDER BY name", {kindName(kind)}));
}

ast::Names Catalog::triggersOf(const std::string &table)
{
    return firstColumn(
        m_sqlite.run("SELECT name FROM tsql_objects WHERE parent = ? ORDER BY name", {SqlValue::ofText(table)}));
}

bool Catalog::holdsSource(const std::string &name, const std::string &source)
{
    // The name matches in any case, but the source must be the same character for character; one
    // more space makes it different.
    const std::string sql = "SELECT 1 FROM tsql_objects WHERE name = ? AND source = ?";
    return !m_sqlite.run(sql, {SqlValue::ofText(name), SqlValue::ofText(source)}).empty();
}

void Catalog::store(const std::string &name, ast::ObjectKind kind, const std::string &source, const std::string &parent)
{
    m_sqlite.run("REPLACE INTO tsql_objects VALUES (?, ?, ?, ?)",
                 {SqlValue::ofText(name), kindName(kind), SqlValue::ofText(parent), SqlValue::ofText(source)});
    announceChange();
}

void Catalog::remove(const std::string &name)
{
    m_sqlite.run("DELETE FROM tsql_objects WHERE name = ?1 OR parent = ?1", {SqlValue::ofText(name)});
    // Otherwise a new table of the same name would go on counting where the old one stopped.
    m_sqlite.run("DELETE FROM tsql_identities WHERE name = ?", {SqlValue::ofText(name)});
    announceChange();
}

std::optional<std::int64_t> Catalog::lastIdentity(const std::string &table)
{
    const std::vector<Row> rows =
        m_sqlite.run("SELECT last FROM tsql_identities WHERE name = ?", {SqlValue::ofText(table)});
    return rows.empty() ? std::nullopt : std::optional(rows[0][0].integer());
}

void Catalog::setLastIdentity(const std::string &table, std::int64_t identity)
{
    // A counter is not a definition, so the stamp stays as it is. Announcing it would make
    // sessions drop their parsed objects and compiled programs after an insert.
    m_sqlite.run("REPLACE INTO tsql_identities VALUES (?, ?)",
                 {SqlValue::ofText(table), SqlValue::ofInteger(identity)});
}

} // namespace quvex::tsql
